// Keeps the game for offline play. A version's files are cached on install under its own name;
// a file whose content (its SHA-256, which the build writes beside its name) is the same as in an
// older version's cache is taken from there, so an update downloads only what changed, and what
// it downloads is checked against its hash before it is kept: the worker runs it offline later.
// The new version takes over once it holds every file; until then the old one stays in use.
"use strict";

const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "tessera-" + VERSION;
const ours = (name) => name.startsWith("tessera-");

self.addEventListener("install", (event) => {
  event.waitUntil(install().then(() => self.skipWaiting()));
});

async function install() {
  const cache = await caches.open(CACHE);
  try {
    const names = (await caches.keys()).filter(ours);
    await Promise.all(Object.entries(FILES).map(async ([name, hash]) => {
      const url = new URL(name, self.location).href;
      for (const cacheName of names) {
        const kept = await ofHash(await caches.match(url, { cacheName }), hash);
        if (kept) return cache.put(url, kept);
      }
      // Asked of the server even where the browser holds a copy it thinks fresh: a host that
      // lets files be cached for a while would otherwise hand over the old version's.
      const response = await fetch(url, { cache: "no-cache" });
      if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
      const fetched = await ofHash(response, hash);
      if (!fetched) throw new Error(`${name} is not this version's (is the site being updated?)`);
      await cache.put(url, fetched);
    }));
  } catch (e) {
    console.warn(`Tessera: version ${VERSION} not installed, the current one stays:`, String(e));
    await caches.delete(CACHE);
    throw e;
  }
}

// A copy of `response` if its body has the SHA-256 `hash` (hex), else null.
async function ofHash(response, hash) {
  if (!response) return null;
  const copy = response.clone();
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", await response.arrayBuffer()));
  const hex = Array.from(digest, (b) => b.toString(16).padStart(2, "0")).join("");
  return hex === hash ? copy : null;
}

// Pages already open when this version took over run an older one: they are answered from that
// version's cache (a running page must never be handed a file newer than its code), kept until
// they have closed. Held in memory only: a worker restarted after its idle time forgets them,
// long after such a page has read its files.
let older = { cache: null, pages: new Set() };

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    const pages = await self.clients.matchAll({ includeUncontrolled: true });
    older = { cache: (await madeBefore()).at(-1) ?? null, pages: new Set(pages.map((p) => p.id)) };
    await tidy();
    await self.clients.claim();
  })());
});

// The caches of older versions, oldest first: those made before this version's. A cache made
// after it belongs to a newer version that may be installing.
async function madeBefore() {
  const names = await caches.keys();
  const at = names.indexOf(CACHE);
  return at < 0 ? [] : names.slice(0, at).filter(ours);
}

// Deletes the older versions' caches that no open page reads.
async function tidy() {
  for (const id of older.pages) {
    if (!(await self.clients.get(id))) older.pages.delete(id);
  }
  if (!older.pages.size) older.cache = null;
  await Promise.all((await madeBefore()).filter((name) => name !== older.cache).map((name) => caches.delete(name)));
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === "navigate") event.waitUntil(tidy());
  const own = older.pages.has(event.clientId) ? [older.cache, CACHE] : [CACHE];
  event.respondWith((async () => {
    for (const cacheName of own) {
      const hit = cacheName && await caches.match(request, { cacheName, ignoreSearch: true });
      if (hit) return hit;
    }
    return fetch(request);
  })());
});
