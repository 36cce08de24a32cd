// Shared steps of the browser tests: the page served on 127.0.0.1, Debian's Chromium driven by
// playwright-core, and the game's driver commands through `tessera.command` in the page.
import { spawn } from "node:child_process";
import { mkdirSync } from "node:fs";
import { after, before } from "node:test";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, "../..");
export const site = process.env.TESSERA_SITE || path.join(root, "build/web/site");
export const outputDir = process.env.TESSERA_WEB_OUTPUT || path.join(root, "build/web/test-output");
mkdirSync(outputDir, { recursive: true });

// Starts scripts/web-serve.py on a free port (with `maxAge`, the browser may keep files that many
// seconds); resolves to { url, stop }.
export function serve(dir = site, maxAge = 0) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(root, "scripts/web-serve.py"), "--port", "0", "--dir", dir,
      "--max-age", String(maxAge)],
      { stdio: ["ignore", "pipe", "inherit"] });
    server.on("error", reject);
    server.on("exit", (code) => reject(new Error(`web-serve exited with ${code}`)));
    server.stdout.setEncoding("utf8");
    server.stdout.once("data", (line) => resolve({
      url: line.trim(),
      stop: () => new Promise((done) => { server.removeAllListeners("exit"); server.once("exit", done); server.kill(); }),
    }));
  });
}

export async function launch() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
  });
}

// For a test file: the site (or the one in `dir`, as serve() serves it) served and a browser
// started before its tests, both closed after them; `url` is the site's address, `phone` opens a
// context as phone() does.
export function servedSite(dir = site, maxAge = 0) {
  let server, browser;
  before(async () => {
    server = await serve(dir, maxAge);
    browser = await launch();
  });
  after(async () => {
    await browser?.close();
    await server?.stop();
  });
  return { get url() { return server.url; }, phone: (options) => phone(browser, options) };
}

// A phone-sized touch context (portrait, device pixel ratio 2 unless told).
export async function phone(browser, { width = 390, height = 844, scale = 2, ...rest } = {}) {
  return browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale, hasTouch: true,
    isMobile: true, ...rest });
}

// Headless Chromium lets any page play sound; a phone waits for the first touch. This makes every
// new audio context start suspended, as a phone's would, so the page must resume it on a touch.
export async function suspendNewAudio(context) {
  await context.addInitScript(() => {
    const Original = window.AudioContext;
    window.AudioContext = window.webkitAudioContext = class extends Original {
      constructor(...args) { super(...args); this.suspend(); }
    };
  });
}

// Opens the game; collects console errors and page errors in `page.problems`.
export async function open(context, url) {
  const page = await context.newPage();
  page.problems = [];
  page.on("console", (m) => { if (m.type() === "error") page.problems.push(m.text()); });
  page.on("pageerror", (e) => page.problems.push(String(e)));
  await page.goto(url);
  await page.waitForFunction(() => window.tessera, null, { timeout: 15000 });
  await page.evaluate(() => window.tessera.ready);
  return page;
}

export function command(page, line) {
  return page.evaluate((l) => window.tessera.command(l), line);
}

// Polls `state` while the page runs its own frames, until `test(state)` holds.
export async function waitForState(page, test, timeout = 15000, interval = 100) {
  const end = Date.now() + timeout;
  let state;
  while (Date.now() < end) {
    state = await command(page, "state");
    if (test(state)) return state;
    await page.waitForTimeout(interval);
  }
  throw new Error(`state not reached in ${timeout} ms; last: ${JSON.stringify(state && state.state)}`);
}

// The main menu on screen and taking presses: during its show transition a press is ignored.
export const mainMenu = (s) => s.state === "MainMenu" && !s.loading &&
  s.buttons.some((b) => b.name === "playBtn" && b.interactable);

// From the main menu into a level in play with a free tile; resolves to its state.
export async function startLevel(page) {
  await waitForState(page, mainMenu);
  const pressed = await command(page, "press playBtn");
  if (!pressed.ok) throw new Error(`press playBtn: ${pressed.error}`);
  return waitForState(page, (s) => s.state === "Play" && s.board.length > 0 && s.board.some((t) => !t.isLock));
}

// Renderer pixels (what `state` reports) to CSS pixels of the page.
export async function toPage(page, x, y) {
  const k = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    const r = c.getBoundingClientRect();
    return { sx: r.width / c.width, sy: r.height / c.height, left: r.left, top: r.top };
  });
  return { x: k.left + x * k.sx, y: k.top + y * k.sy };
}

// A real touch on the centre of a rectangle given in renderer pixels.
export async function touchRect(page, rect) {
  const p = await toPage(page, rect[0] + rect[2] / 2, rect[1] + rect[3] / 2);
  await page.touchscreen.tap(p.x, p.y);
}

function hasTriple(tray) {
  const counts = {};
  return tray.some((t) => (counts[t.id] = (counts[t.id] || 0) + 1) >= 3);
}

// Plays the level on screen to its end by touching free tiles, completing the tray's pictures
// first, as a player would. Resolves to the last state.
export async function playLevel(page) {
  let state = await command(page, "state");
  for (let guard = 0; state.state === "Play" && guard < 400; guard++) {
    const counts = {};
    for (const t of state.tray) counts[t.id] = (counts[t.id] || 0) + 1;
    const free = state.board.filter((t) => !t.isLock);
    if (!free.length) break;
    free.sort((a, b) => (counts[b.id] || 0) - (counts[a.id] || 0));
    const before = state.board.length;
    await touchRect(page, free[0].rect);
    // The pick is at once; a triple clears only after its flight has landed.
    state = await waitForState(page, (s) => s.state !== "Play" ||
      (s.board.length < before && !hasTriple(s.tray)), 5000);
  }
  return state;
}
