// The adventure framework stand-in.
