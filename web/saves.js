// The player's files in the browser, joined to the game's code (emcc --pre-js). /data, where the
// game keeps its preference store, consent and analytics log, is an IndexedDB file system
// (IDBFS): read back before the game's main runs, so a reload or a closed tab finds every save,
// and written out after each save of the store and whenever the page is hidden or left.

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('saved files');
  FS.syncfs(true, function (error) {
    // Without the browser's storage (a private window that refuses it) the game still plays,
    // from a fresh store, as it does on a disk it cannot read.
    if (error) console.error('Saved files could not be read from the browser: ' + error);
    removeRunDependency('saved files');
  });
});

// Writes /data out to IndexedDB. A write asked for while one runs follows it, so the last
// state always reaches the browser and two writes never overlap.
(function () {
  var writing = false, again = false;
  function write() {
    if (writing) { again = true; return; }
    writing = true;
    FS.syncfs(false, function (error) {
      if (error) console.error('Saved files could not be written to the browser: ' + error);
      writing = false;
      if (again) { again = false; write(); }
    });
  }
  Module.saveFilesToBrowser = write;
  Module.savingFiles = function () { return writing; };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') write();
  });
  window.addEventListener('pagehide', write);
})();
