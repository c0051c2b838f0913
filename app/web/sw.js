// The site's files, kept for visits without a network, one version at a
// time. A version is named for its files' content, so that any change to
// them installs a new worker; it is fetched whole at install, each file
// kept only if its bytes are this version's, or not at all; it answers only
// from its own copy; and it takes over once no page of the version before
// is open, so that a visit never mixes two versions.
'use strict';
var CACHE = 'frustum-@FRUSTUM_SITE_DIGEST@';
// Where a page of the first visit hands over the copies it fetched itself.
var HANDED = 'frustum-visit';
// Each file with the SHA-256 of its bytes.
var FILES = {@FRUSTUM_SITE_FILES@};

var hex = function (bytes) {
  return Array.from(new Uint8Array(bytes), function (b) { return (b + 256).toString(16).slice(1); }).join('');
};

// One file's answer, read whole and kept as its bytes, if they are this
// version's. A failure kept in a cache is no answer; the server's own fails
// the install.
var checked = function (file, answer, last) {
  if (!answer.ok) {
    if (last) throw new Error(file + ': ' + answer.status);
    return answer.arrayBuffer().then(function () { return null; });
  }
  return answer.arrayBuffer().then(function (bytes) {
    return crypto.subtle.digest('SHA-256', bytes).then(function (digest) {
      return hex(digest) !== FILES[file] ? null :
        new Response(bytes, {status: answer.status, statusText: answer.statusText, headers: answer.headers});
    });
  });
};

self.addEventListener('install', function (event) {
  // Each file once: the copy the page handed over or the one the browser's
  // HTTP cache holds from the visit, where it is this version's, and else
  // from the server past the cache.
  // A server that is partway through a deploy may give a file of another
  // version: the install then fails, and the version before stays. Names of
  // the same bytes ('./' and index.html) share one fetch.
  var names = Object.keys(FILES), first = {};
  names.forEach(function (file) { if (!first[FILES[file]]) first[FILES[file]] = file; });
  event.waitUntil(Promise.all(names.filter(function (file) { return first[FILES[file]] === file; }).map(function (file) {
    return caches.open(HANDED).then(function (handed) { return handed.match(file); }).then(function (answer) {
      return answer ? checked(file, answer) : null;
    }).then(function (kept) {
      return kept || fetch(new Request(file, {cache: 'force-cache'})).then(function (answer) {
        return checked(file, answer);
      });
    }).then(function (kept) {
      return kept || fetch(new Request(file, {cache: 'reload'})).then(function (answer) {
        return checked(file, answer, true);
      });
    }).then(function (kept) {
      if (!kept) throw new Error(file + ' is not of this version');
      return [file, kept];
    });
  })).then(function (fetched) {
    return caches.open(CACHE).then(function (cache) {
      return Promise.all(names.map(function (file) {
        var kept = fetched.filter(function (f) { return FILES[f[0]] === FILES[file]; })[0][1];
        return cache.put(file, kept.clone());
      }));
    });
  }).then(function () {
    return caches.delete(HANDED);
  }, function (why) {
    return Promise.all([caches.delete(CACHE), caches.delete(HANDED)]).then(function () { throw why; });
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('frustum-') === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }));
});

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(event.request, {ignoreSearch: true});
  }).then(function (kept) { return kept || fetch(event.request); }));
});
