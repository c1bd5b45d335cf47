// Publisher.
