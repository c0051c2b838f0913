// Starts the program where the browser can run it, and says in one line
// where it cannot. After the first visit the site's files come from the
// service worker's cache, so that it also starts offline.
(function () {
  'use strict';
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    var said = document.getElementById('failure');
    said.textContent = 'frustum needs WebAssembly, which this browser does not run.';
    said.hidden = false;
    return;
  }
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(function (why) {
      console.warn('frustum: works without its offline copy: ' + why);
    });
  }
  var script = document.createElement('script');
  script.src = 'frustum.js';
  document.head.appendChild(script);
})();
