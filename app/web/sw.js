// The site's files, kept for visits without a network, one version at a
// time. A version is named for its files' content, so that any change to
// them installs a new worker; it is fetched whole at install, or not at
// all; it answers only from its own copy; and it takes over once no page
// of the version before is open, so that a visit never mixes two versions.
'use strict';
var CACHE = 'frustum-@FRUSTUM_SITE_DIGEST@';
var FILES = [@FRUSTUM_SITE_FILES@];

self.addEventListener('install', function (event) {
  // Past the browser's HTTP cache: a file kept there may be of the version
  // before.
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (file) { return new Request(file, {cache: 'reload'}); }));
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
