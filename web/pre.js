// Before the program starts: its environment and a fresh current directory, as the page asks.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  Object.assign(ENV, Module.pageEnvironment || {});
  FS.mkdir('/run');
  FS.chdir('/run');
});
