// Run under node, the runner sees the process's environment (XDG_CONFIG_HOME, HOME, the store
// settings) as a native program does, and finds no gamepads API, as on a machine without one.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  for (var name in process.env) ENV[name] = process.env[name];
});
if (typeof navigator === 'undefined') globalThis.navigator = {};
