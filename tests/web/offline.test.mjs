// The installed web app: its manifest and icons, and a game that starts and plays offline after
// the first visit, served by the service worker.
import assert from "node:assert/strict";
import { test } from "node:test";
import { open, servedSite, startLevel, touchRect, waitForState } from "./harness.mjs";

const served = servedSite();

test("the manifest names the game, its portrait orientation and icons that exist", async () => {
  const manifest = await (await fetch(new URL("manifest.webmanifest", served.url))).json();
  assert.equal(manifest.name, "Tessera");
  assert.equal(manifest.orientation, "portrait");
  assert.ok(manifest.theme_color);
  for (const icon of manifest.icons) {
    const response = await fetch(new URL(icon.src, served.url));
    assert.equal(response.status, 200, icon.src);
    assert.equal(response.headers.get("content-type"), "image/png");
  }
  const wasm = await fetch(new URL("tessera.wasm", served.url));
  assert.equal(wasm.headers.get("content-type"), "application/wasm");
});

test("after the first visit the game starts and plays with the network cut", async () => {
  const context = await served.phone();
  let page = await open(context, served.url);
  await waitForState(page, (s) => s.state === "MainMenu");
  // The worker has cached every file once it is active.
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
  });
  await page.waitForFunction(async () => {
    const keys = await caches.keys();
    if (!keys.length) return false;
    const cache = await caches.open(keys[0]);
    return (await cache.keys()).length >= 10;
  }, null, { timeout: 20000, polling: 250 });
  await page.close();

  await context.setOffline(true);
  page = await open(context, served.url);
  // Play is pressed once the menu shows its button: the menu fades in after the loading screen
  // goes, and a press before that reaches nothing.
  const state = await startLevel(page);
  await touchRect(page, state.board.find((t) => !t.isLock).rect);
  await waitForState(page, (s) => s.tray.length === 1);
  await context.close();
});
