// Starts the program where the browser can run it, and says in one line
// where it cannot, or where its files do not load or it stops as it starts.
// After the first visit the site's files come from the service worker's
// cache, so that it also starts offline.
(function () {
  'use strict';
  // The page's one failure line, in place of the form; the first said stays.
  var say = function (text) {
    var line = document.getElementById('failure');
    if (!line.hidden) return;
    document.querySelectorAll('.form').forEach(function (form) { form.remove(); });
    line.textContent = text;
    line.hidden = false;
  };
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    return say('frustum needs WebAssembly, which this browser does not run.');
  }
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(function (why) {
      console.warn('frustum: works without its offline copy: ' + why);
    });
  }
  // The program's own fetch of frustum.wasm, so that a failure can say its
  // HTTP status; the program starts as the instance is handed over.
  self.Module = {
    instantiateWasm: function (imports, start) {
      var said = 'load frustum.wasm';
      fetch('frustum.wasm').then(function (answer) {
        if (!answer.ok) throw (said += ' (' + answer.status + ')');
        return answer.arrayBuffer();
      }).then(function (bytes) {
        said += ' (it does not compile)';
        return WebAssembly.instantiate(bytes, imports);
      }).then(function (made) {
        said = 'start frustum.wasm (it aborted)';
        start(made.instance);
      }).catch(function () {
        say('frustum could not ' + said);
      });
      return {};
    },
  };
  var script = document.createElement('script');
  script.src = 'frustum.js';
  script.onerror = function () {
    say('frustum could not load frustum.js');
  };
  document.head.appendChild(script);
})();
