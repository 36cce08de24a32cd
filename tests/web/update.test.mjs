// A new version of the page served where the old one was: the service worker downloads only the
// files that changed, each checked against the hash the build listed for it; a version whose
// served files do not match is not installed, and the old one plays on until the site is whole.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, test } from "node:test";
import { mainMenu, open, root, servedSite, site, startLevel, touchRect, waitForState } from "./harness.mjs";

const copy = path.join(mkdtempSync(path.join(os.tmpdir(), "tessera-update-")), "site");
cpSync(site, copy, { recursive: true });
after(() => rmSync(path.dirname(copy), { recursive: true, force: true }));
// Served as a host that lets the browser keep files for an hour: what the worker downloads must
// still be what the server has now.
const served = servedSite(copy, 3600);

const pageScript = path.join(copy, "page.js");
const original = readFileSync(pageScript, "utf8");
const marked = (mark) => `${original}\nwindow.siteMark = ${JSON.stringify(mark)};\n`;

// A release with one file changed: page.js marked, the worker written again by the build's script.
// Resolves to the new version's cache name.
function release(mark) {
  writeFileSync(pageScript, marked(mark));
  execFileSync("python3", [path.join(root, "scripts/web-worker.py"), copy]);
  return "tessera-" + readFileSync(path.join(copy, "sw.js"), "utf8").match(/VERSION = "(\w+)"/)[1];
}

// The version the first visit installed: resolves to the cache names once it is active.
function installed(page) {
  return page.evaluate(() => navigator.serviceWorker.ready.then(() => caches.keys()));
}

async function reload(page) {
  await page.reload();
  await page.waitForFunction(() => window.tessera, null, { timeout: 15000 });
  await page.evaluate(() => window.tessera.ready);
}

// Reloads the page; the browser then looks for a new version by itself (once the page's own
// downloads are over). Resolves to how that ended, "activated" or "redundant" (not installed),
// or "none", and the cache names. The check is left to the browser: a worker asked to update
// while the old one still serves the page's downloads takes over only once the old one has been
// idle, up to minutes later while DevTools watches it.
async function reloadForUpdate(page) {
  await reload(page);
  const ended = await page.evaluate(() => new Promise((done) => {
    navigator.serviceWorker.ready.then((registration) => {
      const follow = (worker) => {
        const check = () => {
          if (worker.state === "activated" || worker.state === "redundant") done(worker.state);
        };
        worker.addEventListener("statechange", check);
        check();
      };
      const newer = registration.installing || registration.waiting;
      if (newer) follow(newer);
      else registration.addEventListener("updatefound", () => follow(registration.installing), { once: true });
      setTimeout(() => done("none"), 30000);
    });
  }));
  return { ended, caches: await page.evaluate(() => caches.keys()) };
}

const mark = (page) => page.evaluate(() => window.siteMark ?? null);

// The files the worker itself downloads (not the browser's own check of sw.js).
function workerDownloads(context) {
  const names = [];
  context.on("request", (r) => {
    const name = new URL(r.url()).pathname.slice(1);
    if (r.serviceWorker() && name !== "sw.js") names.push(name);
  });
  return names;
}

test("an update downloads only the changed file, a page already open keeps its version, and the new one plays offline", async () => {
  const context = await served.phone();
  const downloads = workerDownloads(context);
  const page = await open(context, served.url);
  await waitForState(page, mainMenu);
  const first = await installed(page);
  assert.equal(first.length, 1);
  assert.ok(downloads.includes("tessera.wasm") && downloads.includes("LevelConfigs.data"), `first visit: ${downloads}`);

  downloads.length = 0;
  const second = release("two");
  assert.deepEqual(await reloadForUpdate(page), { ended: "activated", caches: [...first, second] });
  assert.deepEqual(downloads, ["page.js"]);
  // This page started on the old version: it is still answered with the old files.
  assert.equal(await mark(page), null);
  const answered = await page.evaluate(() => fetch("page.js").then((r) => r.text()));
  assert.ok(answered === original, "a page of the old version was handed the new page.js");

  await reload(page);
  assert.equal(await mark(page), "two");
  await page.close();
  await context.setOffline(true);
  const offline = await open(context, served.url);
  assert.equal(await mark(offline), "two");
  const state = await startLevel(offline);
  await touchRect(offline, state.board.find((t) => !t.isLock).rect);
  await waitForState(offline, (s) => s.tray.length === 1);
  // The old version's cache went once no page read it.
  assert.deepEqual(await offline.evaluate(() => caches.keys()), [second]);
  assert.deepEqual(downloads, ["page.js"]);
  assert.deepEqual(offline.problems, []);
  await context.close();
});

test("a version whose served file does not match its hash is not installed until the site is whole", async () => {
  const context = await served.phone();
  const warnings = [];
  context.on("console", (m) => { if (m.type() === "warning") warnings.push(m.text()); });
  const page = await open(context, served.url);
  await waitForState(page, mainMenu);
  const [current] = await installed(page);
  const before = await mark(page);

  // Half a release: the new worker is served, page.js is still the old one.
  const next = release("three");
  writeFileSync(pageScript, before === null ? original : marked(before));
  assert.deepEqual(await reloadForUpdate(page), { ended: "redundant", caches: [current] });
  assert.ok(warnings.some((w) => w.includes("not installed") && w.includes("page.js")), `warnings: ${warnings}`);
  // The next visit tries again and, the site still half updated, plays on the old version.
  assert.deepEqual(await reloadForUpdate(page), { ended: "redundant", caches: [current] });
  assert.equal(await mark(page), before);
  await waitForState(page, mainMenu);

  // The rest of the release arrives: the next visit installs it.
  writeFileSync(pageScript, marked("three"));
  const whole = await reloadForUpdate(page);
  assert.equal(whole.ended, "activated");
  assert.ok(whole.caches.includes(next));
  await reload(page);
  assert.equal(await mark(page), "three");
  await context.close();
});

test("a game left open looks for a new version when it comes back to the screen", async () => {
  const context = await served.phone();
  const page = await open(context, served.url);
  await waitForState(page, mainMenu);
  await installed(page);
  const before = await mark(page);
  const next = release("four");
  // The new version takes over while the page goes on with the one it started.
  const taken = await page.evaluate(() => new Promise((done) => {
    navigator.serviceWorker.addEventListener("controllerchange", () => done(caches.keys()), { once: true });
    setTimeout(() => done([]), 20000);
    document.dispatchEvent(new Event("visibilitychange"));
  }));
  assert.ok(taken.includes(next), `no new version taken up: ${taken}`);
  assert.equal(await mark(page), before);
  await reload(page);
  assert.equal(await mark(page), "four");
  await context.close();
});
