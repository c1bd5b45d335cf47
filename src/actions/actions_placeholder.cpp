// Action steps.
