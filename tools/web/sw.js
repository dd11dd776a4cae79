// Keeps the page's files so the game starts offline once it was loaded.
// The cache is named after the build; a new build's worker drops the old one.
const CACHE = "mergekeep-@MERGEKEEP_BUILD@";
const FILES = ["./", "index.html", "index.js", "index.wasm", "index.data", "raster.js", "raster.wasm",
  "manifest.webmanifest", "icons/icon-192.png", "icons/icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((names) =>
    Promise.all(names.filter((n) => n.startsWith("mergekeep-") && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The game's own files come from the cache; anything else (a test's script)
// from the network. The address's query (?seed=) does not change the page.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const url = new URL(event.request.url);
  if (url.origin !== location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});

// A tap on a chest's notification brings the game's page back (or opens it).
self.addEventListener("notificationclick", (event) => {
  event.notification.close();
  event.waitUntil(self.clients.matchAll({ type: "window", includeUncontrolled: true }).then((pages) => {
    const game = pages.find((p) => new URL(p.url).pathname === new URL(self.registration.scope).pathname);
    return game ? game.focus() : self.clients.openWindow("./");
  }));
});
