// Starts the program where the browser can run it, and says in one line
// where it cannot, or where its files do not load or it stops as it starts.
// After the first visit the site's files come from the service worker's
// cache, so that it also starts offline.
(function () {
  'use strict';
  var place = document.querySelector('main'), loading = document.getElementById('loading');
  // The form's place is busy until the program has shown its form or the
  // page has said why it will not; the word that it is loading, shown where
  // the form will be if the program is slow to come, goes at that moment,
  // before the form is drawn, so that nothing moves.
  var done = function () {
    if (!place.hasAttribute('aria-busy')) return;
    place.removeAttribute('aria-busy');
    loading.remove();
    watch.disconnect();
  };
  var watch = new MutationObserver(function () {
    if (place.querySelector('.form:not([hidden]), #failure:not([hidden])')) done();
  });
  watch.observe(place, {subtree: true, childList: true, attributes: true, attributeFilter: ['hidden']});
  place.setAttribute('aria-busy', 'true');
  setTimeout(function () {
    if (!place.hasAttribute('aria-busy')) return;
    loading.hidden = false;
    performance.mark('frustum-loading');
  }, Math.max(0, 300 - performance.now()));
  // The page's one failure line, in place of the form; the first said stays.
  // A failure that may pass (the server's own trouble, a network that
  // failed) offers to try again.
  var say = function (text, passing) {
    var line = document.getElementById('failure');
    if (!line.hidden) return;
    document.querySelectorAll('.form').forEach(function (form) { form.remove(); });
    line.textContent = text;
    line.hidden = false;
    if (!passing) return;
    var again = document.createElement('button');
    again.type = 'button';
    again.textContent = 'Try again';
    again.addEventListener('click', function () { location.reload(); });
    line.append('; this may pass. ', again);
    again.focus();
  };
  // The program's own failure report, once it runs, says itself here too.
  self.frustumSay = say;
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    return say('frustum needs WebAssembly, which this browser does not run.');
  }
  // Answers that a later try may well not meet again: the server's own
  // failures (5xx), its timeout (408) and its limit on requests (429).
  var passes = function (status) { return status >= 500 || status === 408 || status === 429; };
  // The offline copy, once the program runs. The worker's install takes the
  // page's own copy of frustum.wasm, handed over here, and each other file
  // from the browser's cache as the visit fetched it, wherever it is of
  // its version.
  // Only where no worker has the site yet: after that its worker answers
  // the page's fetch from its own copy.
  var handing = 'serviceWorker' in navigator && !navigator.serviceWorker.controller && !!self.caches;
  var keep = function (wasm) {
    if (!('serviceWorker' in navigator)) return;
    var register = function () {
      navigator.serviceWorker.register('sw.js').catch(function (why) {
        console.warn('frustum: works without its offline copy: ' + why);
      });
    };
    if (!wasm) return register();
    caches.open('frustum-visit').then(function (cache) {
      return cache.put('frustum.wasm', wasm);
    }).then(register, register);
  };
  // The program's own fetch of frustum.wasm, begun at once beside
  // frustum.js, so that a failure can say its HTTP status; the program
  // starts as the instance is handed over.
  var said = 'load frustum.wasm', passing = true;
  var wasm = fetch('frustum.wasm').then(function (answer) {
    if (!answer.ok) {
      passing = passes(answer.status);
      throw (said += ' (' + answer.status + ')');
    }
    passing = false;
    return answer;
  }, function () {
    throw (said += ' (no answer from the server)');
  });
  // Said where the program takes it, if frustum.js comes.
  wasm.catch(function () {});
  self.Module = {
    instantiateWasm: function (imports, start) {
      var copy = null;
      wasm.then(function (answer) {
        if (handing) copy = answer.clone();
        // A download broken off may end in an error, or, in some engines,
        // in fewer bytes than the answer said it held.
        var broken = function () {
          passing = true;
          throw (said += ' (its download broke off)');
        };
        return answer.arrayBuffer().then(function (bytes) {
          var length = answer.headers.get('Content-Length');
          if (length !== null && !answer.headers.get('Content-Encoding') && bytes.byteLength < Number(length)) broken();
          return bytes;
        }, broken);
      }).then(function (bytes) {
        said += ' (it does not compile)';
        return WebAssembly.instantiate(bytes, imports);
      }).then(function (made) {
        said = 'start frustum.wasm (it aborted)';
        start(made.instance);
        keep(copy);
      }).catch(function () {
        say('frustum could not ' + said, passing);
      });
      return {};
    },
  };
  // A script's failure tells no status: it is asked for again to learn it.
  var script = document.createElement('script');
  script.src = 'frustum.js';
  script.onerror = function () {
    fetch('frustum.js', {cache: 'no-store'}).then(function (answer) {
      say('frustum could not load frustum.js' + (answer.ok ? '' : ' (' + answer.status + ')'),
          answer.ok || passes(answer.status));
    }, function () {
      say('frustum could not load frustum.js (no answer from the server)', true);
    });
  };
  document.head.appendChild(script);
})();
