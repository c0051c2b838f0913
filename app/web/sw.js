// The site's files, kept for visits without a network: each is taken from
// the cache first, and the network refreshes the cache when it answers.
'use strict';
var CACHE = 'frustum-@PROJECT_VERSION@';
var FILES = ['./', 'index.html', 'start.js', 'frustum.js', 'frustum.wasm', 'frustum.css', 'manifest.webmanifest',
             'icon-32.png', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); }));
  self.skipWaiting();
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name !== CACHE; }).map(function (name) {
      return caches.delete(name);
    }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(event.request, {ignoreSearch: true}).then(function (kept) {
      var fresh = fetch(event.request).then(function (answer) {
        if (answer.ok) cache.put(event.request, answer.clone());
        return answer;
      });
      if (kept) {
        fresh.catch(function () {});
        return kept;
      }
      return fresh;
    });
  }));
});
