// The site's files, kept for visits without a network, one version at a
// time. A version is named for its files' content, so that any change to
// them installs a new worker; it is fetched whole at install, each file
// kept only if its bytes are this version's, or not at all; it answers only
// from its own copy; and it takes over once no page of the version before
// is open, so that a visit never mixes two versions.
'use strict';
var CACHE = 'frustum-@FRUSTUM_SITE_DIGEST@';
// Each file with the SHA-256 of its bytes.
var FILES = {@FRUSTUM_SITE_FILES@};

var hex = function (bytes) {
  return Array.from(new Uint8Array(bytes), function (b) { return (b + 256).toString(16).slice(1); }).join('');
};

self.addEventListener('install', function (event) {
  // Past the browser's HTTP cache: a file kept there may be of the version
  // before. A server that is partway through a deploy may give a file of
  // another version: the install then fails, and the version before stays.
  event.waitUntil(Promise.all(Object.keys(FILES).map(function (file) {
    return fetch(new Request(file, {cache: 'reload'})).then(function (answer) {
      if (!answer.ok) throw new Error(file + ': ' + answer.status);
      return answer.clone().arrayBuffer().then(function (bytes) {
        return crypto.subtle.digest('SHA-256', bytes);
      }).then(function (digest) {
        if (hex(digest) !== FILES[file]) throw new Error(file + ' is not of this version');
        return [file, answer];
      });
    });
  })).then(function (checked) {
    return caches.open(CACHE).then(function (cache) {
      return Promise.all(checked.map(function (kept) { return cache.put(kept[0], kept[1]); }));
    });
  }).catch(function (why) {
    return caches.delete(CACHE).then(function () { throw why; });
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
