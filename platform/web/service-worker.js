// The page's copy for a phone without a connection. The first visit caches the
// page, its code and its content under this build's version; from then on every
// file of the page comes from that cache, with or without a network. A new
// build is a new version of this file: the browser installs it beside the old
// one, it caches the new build's files, takes over, and the old cache goes.
// The build fills in VERSION (build number and a hash of the files) and the
// list of files (the second content package, when there is one).
const kCache = 'pogwump-VERSION';
const kFiles = ['./', 'index.html', 'index.js', 'index.wasm', 'index.data', 'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  const old = (name) => name.startsWith('pogwump-') && name !== kCache;
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter(old).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's own files only; the query (the page's options) does not pick a file.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(request)));
});
