// Starts Tessera in the page: one tab at a time on the save, the save folder loaded from
// IndexedDB before the game starts and written back after each change, and `tessera.command`
// for scripts (the same commands and JSON answers as the desktop's headless driver).
"use strict";

(function () {
  const SAVE_DIR = "/save";
  const canvas = document.getElementById("canvas");
  const message = document.getElementById("message");
  let resolveReady;
  const ready = new Promise((resolve) => { resolveReady = resolve; });

  function show(text) {
    message.textContent = text;
    message.style.display = "flex";
    canvas.style.display = "none";
  }

  // Extra options for the game from the address: ?arg=--seed&arg=7
  const args = ["--data-dir", SAVE_DIR].concat(new URLSearchParams(location.search).getAll("arg"));

  // Writes the save folder back to IndexedDB at once (the game asks at most once a frame); never
  // two at the same time: a change during a write is written right after it.
  let writing = false, again = false, changes = 0, written = 0;
  function writeBack() {
    changes++;
    flush();
  }
  function flush() {
    if (writing) { again = true; return; }
    writing = true;
    const covers = changes;
    Module.FS.syncfs(false, (error) => {
      writing = false;
      if (error) console.warn("Tessera: the save could not be written:", error);
      else { written = covers; if (written === changes) dropStash(); }
      if (again) { again = false; flush(); }
    });
  }

  // IndexedDB writes are asynchronous, and a page that is closing may not finish one. So when
  // the page is hidden with a write still open, the store's files also go to localStorage, which
  // writes at once; the next start puts them back before the game reads them.
  const STASH = "tessera-save-stash";
  const STORE_FILES = ["prefs.sqlite", "prefs.sqlite-wal"];
  function toBase64(bytes) {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  function stash() {
    if (written === changes || !window.localStorage) return;
    const files = {};
    for (const name of STORE_FILES) {
      try { files[name] = toBase64(Module.FS.readFile(SAVE_DIR + "/" + name)); } catch (e) { /* absent */ }
    }
    try { localStorage.setItem(STASH, JSON.stringify(files)); } catch (e) {
      console.warn("Tessera: the last changes could not be kept for the next start:", e);
    }
  }
  function dropStash() {
    try { if (window.localStorage) localStorage.removeItem(STASH); } catch (e) { /* unavailable */ }
  }
  function restoreStash() {
    let files = null;
    try { files = window.localStorage && JSON.parse(localStorage.getItem(STASH) || "null"); } catch (e) { files = null; }
    if (!files) return false;
    for (const [name, data] of Object.entries(files)) {
      if (!STORE_FILES.includes(name)) continue;
      const text = atob(data);
      const bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
      Module.FS.writeFile(SAVE_DIR + "/" + name, bytes);
    }
    return true;
  }

  // The page's own background and the browser's bar wear the current theme's colours: its
  // picture's top and bottom edges. They are kept for the next start, which paints them before
  // the game has loaded.
  const BACKDROP = "tessera-backdrop";
  function paintBackdrop(colours) {
    document.documentElement.style.setProperty("--backdrop", `linear-gradient(${colours[0]}, ${colours[1]})`);
    const bar = document.querySelector('meta[name="theme-color"]');
    if (bar) bar.content = colours[0];
  }
  try {
    const kept = window.localStorage && JSON.parse(localStorage.getItem(BACKDROP) || "null");
    if (Array.isArray(kept) && kept.length === 2) paintBackdrop(kept);
  } catch (e) { /* nothing kept */ }
  async function backdropOf(picture) {
    const bitmap = await createImageBitmap(new Blob([Module.FS.readFile(picture)], { type: "image/png" }));
    const strip = Math.max(1, Math.round(bitmap.height / 8));
    const canvas = document.createElement("canvas");
    canvas.width = 1;
    canvas.height = 2;
    // Read back at once: a canvas kept on the CPU, not one the GPU draws and must hand back.
    const g = canvas.getContext("2d", { willReadFrequently: true });
    g.imageSmoothingQuality = "high";
    g.drawImage(bitmap, 0, 0, bitmap.width, strip, 0, 0, 1, 1);
    g.drawImage(bitmap, 0, bitmap.height - strip, bitmap.width, strip, 0, 1, 1, 1);
    const p = g.getImageData(0, 0, 1, 2).data;
    const hex = (i) => "#" + [p[i], p[i + 1], p[i + 2]].map((v) => v.toString(16).padStart(2, "0")).join("");
    return [hex(0), hex(4)];
  }
  function themeBackdrop(picture) {
    backdropOf(picture).then((colours) => {
      paintBackdrop(colours);
      try { if (window.localStorage) localStorage.setItem(BACKDROP, JSON.stringify(colours)); } catch (e) { /* not kept */ }
    }).catch((e) => console.warn("Tessera: no colours for the page from", picture, e));
  }

  // The game's WebGL context, with only what it draws with: no depth or stencil buffer, no
  // multisampling, no alpha (it paints every pixel). The canvas keeps its picture between
  // frames, so a frame draws again only what changed: where the browser draws WebGL on the CPU,
  // a whole screen every frame is what holds the frame rate down. Making it takes a while the
  // first time, so it is made as soon as the page has painted, while the game downloads; at
  // the latest before the game starts.
  function makeContext() {
    if (Module.preinitializedWebGLContext) return;
    // Until the game draws its first frame the context's empty buffer would show as black: the
    // page's own background shows instead.
    canvas.style.visibility = "hidden";
    Module.preinitializedWebGLContext = canvas.getContext("webgl", {
      alpha: false, depth: false, stencil: false, antialias: false,
      preserveDrawingBuffer: true, powerPreference: "low-power",
    });
  }
  requestAnimationFrame(() => setTimeout(makeContext));

  // A folder of the game's assets that comes after the first frame (the layouts): the site's
  // <folder>.data, a 32-bit little-endian length, that many bytes of a JSON index of
  // [file name, size], then the files' bytes. The game is told when its files are in place, or
  // that the download failed (it asks again when it needs them).
  const FETCH_TIMEOUT_MS = 60000;
  async function fetchFolder(folder, dir) {
    let ok = false;
    try {
      const signal = AbortSignal.timeout ? AbortSignal.timeout(FETCH_TIMEOUT_MS) : undefined;
      const response = await fetch(folder + ".data", { signal });
      if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
      const bytes = new Uint8Array(await response.arrayBuffer());
      const length = bytes.length >= 4 ? new DataView(bytes.buffer).getUint32(0, true) : -1;
      const index = length >= 0 && 4 + length <= bytes.length
        ? JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + length))) : null;
      const expected = Array.isArray(index) ? index.reduce((sum, entry) => sum + entry[1], 4 + length) : -1;
      if (expected !== bytes.length) throw new Error(`the package is damaged (${bytes.length} bytes)`);
      const FS = Module.FS;
      const again = FS.analyzePath(dir).exists;
      FS.mkdirTree(dir);
      let at = 4 + length;
      for (const [name, size] of index) {
        // A file a previous, broken attempt left in place is replaced.
        if (again && FS.analyzePath(dir + "/" + name).exists) FS.unlink(dir + "/" + name);
        FS.createDataFile(dir, name, bytes.subarray(at, at + size), true, false, true);
        at += size;
      }
      ok = true;
    } catch (e) {
      console.warn(`Tessera: ${folder} could not be downloaded:`, String(e));
    }
    Module.ccall("tessera_folder_delivered", null, ["string", "number"], [folder, ok ? 1 : 0]);
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => (/^\[error\]/i.test(text) ? console.error : console.log)(text),
    preRun: [function () {
      const FS = Module.FS;
      FS.mkdir(SAVE_DIR);
      FS.mount(FS.filesystems.IDBFS, {}, SAVE_DIR);
      Module.addRunDependency("save");
      FS.syncfs(true, (error) => {
        if (error) console.warn("Tessera: the save could not be read:", error);
        if (restoreStash()) writeBack();
        Module.removeRunDependency("save");
      });
      makeContext();  // while the save is read
    }],
    tesseraSave: writeBack,
    tesseraBackdrop: themeBackdrop,
    tesseraFetchFolder: fetchFolder,
    // Called as the game's frames begin: the first one is drawn before the page next paints.
    tesseraStarted: function () {
      canvas.style.visibility = "";
      resolveReady();
    },
  };

  window.tessera = {
    ready: ready,
    // One driver command line; resolves to its JSON answer as an object.
    command: async function (line) {
      await ready;
      return JSON.parse(Module.ccall("tessera_command", "string", ["string"], [String(line)]));
    },
  };

  function hidden() {
    if (!Module._tessera_page_hidden) return;
    Module._tessera_page_hidden();
    stash();
  }
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") hidden();
    else if (Module._tessera_page_shown) Module._tessera_page_shown();
  });
  window.addEventListener("pagehide", hidden);

  // Double taps and pinches must not zoom the page, nor drags scroll it.
  for (const type of ["touchstart", "touchmove", "gesturestart", "dblclick"]) {
    document.addEventListener(type, (e) => { if (e.cancelable) e.preventDefault(); }, { passive: false });
  }

  // Full screen is a switch of the game's options page; the page does what the game asks and
  // tells it what the browser did, including the player leaving by Esc or a back gesture. A
  // browser grants it only during a gesture: the game asks from the frame that handled the tap,
  // still inside the tap's grace, and a request without a gesture (the choice kept from the last
  // visit) waits for the player's next tap or key.
  const root = document.documentElement;
  const requestFull = root.requestFullscreen || root.webkitRequestFullscreen;
  const exitFull = document.exitFullscreen || document.webkitExitFullscreen;
  const fullElement = () => document.fullscreenElement || document.webkitFullscreenElement || null;
  let waiting = false;  // a request waits for the player's next gesture
  function tellFullScreen() {
    if (Module._tessera_fullscreen_changed) Module._tessera_fullscreen_changed(fullElement() ? 1 : 0);
  }
  function enterFullScreen() {
    waiting = false;
    const p = requestFull.call(root, { navigationUI: "hide" });
    // A refusal also comes as a fullscreenerror event, which tells the game.
    if (p && p.catch) p.catch((e) => console.warn("Tessera: full screen refused:", String(e)));
  }
  const gestureActive = () => !navigator.userActivation || navigator.userActivation.isActive;
  Module.tesseraFullScreen = {
    enabled: !!(requestFull && exitFull && (document.fullscreenEnabled || document.webkitFullscreenEnabled)),
    on: () => !!fullElement() || waiting,
    set: (on, atNextGesture) => {
      if (on && fullElement()) return tellFullScreen();
      if (on && !atNextGesture && gestureActive()) return enterFullScreen();
      waiting = on;
      if (!on && fullElement()) {
        const p = exitFull.call(document);
        if (p && p.catch) p.catch(() => {});
      } else if (!on) {
        tellFullScreen();
      }
    },
  };
  function onGesture(e) {
    if (waiting && e.key !== "Escape" && gestureActive()) enterFullScreen();
  }
  for (const type of ["touchend", "pointerup", "keydown"]) document.addEventListener(type, onGesture, true);
  for (const type of ["fullscreenchange", "webkitfullscreenchange", "fullscreenerror", "webkitfullscreenerror"]) {
    document.addEventListener(type, () => {
      // The old button's portrait lock, where the browser has it (phones, in full screen).
      if (fullElement() && screen.orientation && screen.orientation.lock) screen.orientation.lock("portrait").catch(() => {});
      tellFullScreen();
    });
  }

  // Offline play and updates: the worker caches this version's files (see sw.js). The browser
  // looks for a new version whenever the page is opened; a game left open (a phone keeps it in
  // the background for days) also looks when it comes back to the screen, so that the next start
  // has the new version ready.
  if ("serviceWorker" in navigator) {
    window.addEventListener("load", () => {
      navigator.serviceWorker.register("sw.js").then((registration) => {
        document.addEventListener("visibilitychange", () => {
          if (document.visibilityState === "visible") registration.update().catch(() => {});
        });
      }).catch((e) => console.warn("Tessera: no offline copy:", e));
    });
  }

  function start() {
    const script = document.createElement("script");
    script.src = "tessera.js";
    script.onerror = () => show("Tessera could not be loaded. Check the connection and reload.");
    document.body.appendChild(script);
  }

  // Two tabs on one save would each overwrite the other's progress: the second one waits.
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request("tessera-save", { ifAvailable: true }, (lock) => {
      if (!lock) {
        show("Tessera is already open in another tab or window. Close it there, then reload this page to play here.");
        return;
      }
      start();
      return new Promise(() => {});  // held for the life of the page
    });
  } else {
    start();
  }
})();
