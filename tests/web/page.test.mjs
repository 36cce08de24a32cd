// The browser build in Debian's Chromium: start-up, a level won by real touches, saves across
// reloads, one tab per save, and taps landing at any pixel ratio and shape.
import assert from "node:assert/strict";
import { test } from "node:test";
import path from "node:path";
import { command, mainMenu, open, outputDir, playLevel, servedSite, startLevel, suspendNewAudio, touchRect, waitForState } from "./harness.mjs";

const served = servedSite();

test("loads without console errors, reaches the main menu, and the first touch starts the sound", async () => {
  const context = await served.phone();
  await suspendNewAudio(context);
  const page = await context.newPage();
  const problems = [];
  page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
  page.on("pageerror", (e) => problems.push(String(e)));
  const menu = page.waitForEvent("console", { predicate: (m) => m.text().includes("Game state: MainMenu"), timeout: 20000 });
  await page.goto(served.url);
  await menu;
  const audioBefore = await page.evaluate(() => window.Module.SDL2?.audioContext?.state);
  assert.equal(audioBefore, "suspended", "sound must wait for the player's first touch");
  await page.touchscreen.tap(20, 400);
  await page.waitForFunction(() => window.Module.SDL2?.audioContext?.state === "running", null, { timeout: 5000 });
  const heard = await command(page, "state");
  assert.ok(heard.sounds.includes("music_bg"), `sounds since the start: ${heard.sounds}`);
  assert.deepEqual(heard.music, { clip: "music_bg", playing: true });
  const state = await waitForState(page, mainMenu);
  assert.equal(state.level, 1);
  const webgl = await page.evaluate(() => !!document.getElementById("canvas").getContext("webgl"));
  assert.equal(webgl, true, "the game draws with WebGL");
  await page.screenshot({ path: path.join(outputDir, "menu-phone.png") });
  assert.deepEqual(problems, []);
  await context.close();
});

// Each of the loading screen's 100 steps waits a few milliseconds of real time, less than a
// display frame: the frames come when those waits end, between the browser's animation frames,
// and the count still goes up step by step to 100 before the menu shows.
test("the loading screen counts up to 100 % and gives way to the main menu", async () => {
  const context = await served.phone();
  const page = await open(context, served.url);
  const seen = [];
  let state = await command(page, "state");
  for (const end = Date.now() + 20000; !mainMenu(state) && Date.now() < end; state = await command(page, "state"))
    if (state.loading) seen.push(state.loading);
  assert.ok(mainMenu(state), `the menu did not come: ${state.state}`);
  const progress = seen.map((l) => Math.round(l.progress * 100));
  assert.ok(progress.every((p, i) => i === 0 || p >= progress[i - 1]), `the count went back: ${progress}`);
  assert.ok(new Set(progress.filter((p) => p > 0 && p < 100)).size >= 10, `too few steps seen: ${progress}`);
  assert.equal(progress.at(-1), 100);
  for (const [i, l] of seen.entries()) assert.equal(l.text, `Loading...${String(progress[i]).padStart(2, "0")} %`);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test("level 1 is won by touches and level 2 is kept across a reload with the chosen skin", async () => {
  const context = await served.phone();
  let page = await open(context, served.url);
  await startLevel(page);
  await page.screenshot({ path: path.join(outputDir, "level-phone.png") });
  const end = await playLevel(page);
  assert.ok(["WaitTo", "GameComplete"].includes(end.state), `ended in ${end.state}`);
  const complete = await waitForState(page, (s) => s.state === "GameComplete");
  assert.equal(complete.board.length, 0);
  await waitForState(page, (s) => s.level === 2, 5000);

  // A skin kept through the real store. (Volumes are the sound manager's to write: it stores
  // its own on every loss of focus, the page's hiding included.)
  assert.equal((await command(page, "prefs set skin_current string 1")).ok, true);
  // The reload comes right after the last write: the write must have reached IndexedDB.
  await page.waitForTimeout(900);
  await page.reload();
  await page.waitForFunction(() => window.tessera, null, { timeout: 15000 });
  await page.evaluate(() => window.tessera.ready);
  const again = await waitForState(page, mainMenu);
  assert.equal(again.level, 2);
  assert.equal(again.skin, "1");
  assert.deepEqual(page.problems, []);
  await context.close();
});

test("a reload right after a write keeps it", async () => {
  const context = await served.phone();
  const page = await open(context, served.url);
  await waitForState(page, mainMenu);
  assert.equal((await command(page, "prefs set cfs-hint- int 7")).ok, true);
  await page.reload();
  await page.waitForFunction(() => window.tessera, null, { timeout: 15000 });
  const state = await waitForState(page, mainMenu);
  assert.equal(state.stocks.hint, 7);
  await context.close();
});

test("the page around the game wears the chosen theme, from the first paint of the next start", async () => {
  const context = await served.phone();
  const page = await open(context, served.url);
  await waitForState(page, mainMenu);
  const backdrop = () => page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue("--backdrop").trim());
  await page.waitForFunction(() => getComputedStyle(document.documentElement).getPropertyValue("--backdrop").trim() !== "");
  const first = await backdrop();
  assert.equal((await command(page, "prefs set theme_current string 2")).ok, true);
  await page.waitForTimeout(900);
  await page.reload();
  await page.waitForFunction(() => window.tessera, null, { timeout: 15000 });
  assert.equal((await waitForState(page, mainMenu)).theme, "2");
  await page.waitForFunction((old) => getComputedStyle(document.documentElement).getPropertyValue("--backdrop").trim() !== old, first);
  const chosen = await backdrop();
  assert.match(chosen, /^linear-gradient\(#[0-9a-f]{6}, #[0-9a-f]{6}\)$/);
  const bar = await page.evaluate(() => document.querySelector('meta[name="theme-color"]').content);
  assert.equal(bar, chosen.match(/#[0-9a-f]{6}/)[0], "the browser's bar wears the theme's top colour");
  // The next start paints the kept colours at once, before the game has loaded.
  await page.reload({ waitUntil: "domcontentloaded" });
  assert.equal(await backdrop(), chosen);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test("protected values are saved as the desktop build saves them", async () => {
  // The desktop build, started at the same device time, stores this text for the calendar's
  // day after the first reward is collected: the page's cipher must agree to the byte.
  const context = await served.phone();
  const page = await open(context, `${served.url}?arg=--now&arg=${encodeURIComponent("2026-01-02T10:00:00+00:00")}`);
  await waitForState(page, mainMenu);
  assert.equal((await command(page, "press dailyBtn")).ok, true);
  await waitForState(page, (s) => s.buttons.some((b) => b.name === "collectBtn" && b.interactable));
  assert.equal((await command(page, "press collectBtn")).ok, true);
  const stored = async () => (await command(page, "prefs")).prefs;
  const end = Date.now() + 5000;
  while (!(await stored())["daily-dayIndex-"] && Date.now() < end) await page.waitForTimeout(100);
  assert.equal((await stored())["daily-dayIndex-"], "uVXxPVDNpvkcEIo0rAQA6r16kAPTyI7AahtbR1vofPo=");
  assert.deepEqual(page.problems, []);
  await context.close();
});

test("a second tab on the same save is refused with a message and the first plays on", async () => {
  const context = await served.phone();
  const first = await open(context, served.url);
  await waitForState(first, mainMenu);
  const second = await context.newPage();
  await second.goto(served.url);
  await second.waitForSelector("#message", { state: "visible", timeout: 10000 });
  assert.match(await second.textContent("#message"), /already open in another tab/);
  assert.equal(await second.evaluate(() => typeof window.Module.FS), "undefined", "the game must not start");
  assert.equal((await command(first, "state")).state, "MainMenu");
  await context.close();
});

// The canvas keeps its picture and each frame draws only what changed: after a popup came and
// went, what shows must be what a frame drawn whole shows.
test("a picture drawn by its changes is the picture drawn whole", async () => {
  const context = await served.phone();
  const page = await open(context, served.url);
  const still = (s) => mainMenu(s) && s.popups.length === 1 && s.popups[0].state === "ShowComplete" &&
    (s.nextWork === null || s.nextWork > 1);
  await waitForState(page, still);
  assert.equal((await command(page, "press settingBtn")).ok, true);
  await waitForState(page, (s) => s.buttons.some((b) => b.name === "settingCloseBtn"));
  await page.waitForTimeout(600);
  assert.equal((await command(page, "press settingCloseBtn")).ok, true);
  await waitForState(page, still);
  await page.waitForTimeout(600);
  assert.equal((await command(page, "screenshot /tmp/changes.png")).ok, true);
  // A new canvas size loses the picture: the frames after it are drawn whole.
  await page.setViewportSize({ width: 400, height: 844 });
  await page.waitForTimeout(300);
  await page.setViewportSize({ width: 390, height: 844 });
  await waitForState(page, still);
  await page.waitForTimeout(600);
  assert.equal((await command(page, "screenshot /tmp/whole.png")).ok, true);
  const differing = await page.evaluate(async () => {
    const pixels = async (file) => {
      const bitmap = await createImageBitmap(new Blob([Module.FS.readFile(file)], { type: "image/png" }));
      const g = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
      g.drawImage(bitmap, 0, 0);
      return g.getImageData(0, 0, bitmap.width, bitmap.height).data;
    };
    const [a, b] = [await pixels("/tmp/changes.png"), await pixels("/tmp/whole.png")];
    if (a.length !== b.length) return -1;
    let count = 0;
    for (let i = 0; i < a.length; i += 4)
      if (Math.abs(a[i] - b[i]) > 12 || Math.abs(a[i + 1] - b[i + 1]) > 12 || Math.abs(a[i + 2] - b[i + 2]) > 12) count++;
    return count / (a.length / 4);
  });
  assert.ok(differing >= 0 && differing < 0.001, `${(differing * 100).toFixed(2)} % of the pixels differ`);
  const log = await page.evaluate(() => Module.FS.readFile("/save/tessera.log", { encoding: "utf8" }));
  assert.match(log, /Renderer: .*drawing what changed/, "the canvas does not keep its picture");
  assert.deepEqual(page.problems, []);
  await context.close();
});

// Every tile inside the canvas and a touch on a free tile sends that very tile to the tray.
async function touchLandsOnTile(page, name) {
  const state = await startLevel(page);
  const size = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  for (const t of state.board) {
    const [x, y, w, h] = t.rect;
    assert.ok(x >= 0 && y >= 0 && x + w <= size[0] + 0.5 && y + h <= size[1] + 0.5, `${name}: tile outside the canvas: ${t.rect}`);
  }
  const target = state.board.find((t) => !t.isLock);
  await touchRect(page, target.rect);
  const after = await waitForState(page, (s) => s.tray.length > 0);
  const same = (a) => a.boardIndex === target.boardIndex && a.pos.every((v, i) => v === target.pos[i]);
  assert.ok(!after.board.some(same), `${name}: the touched tile is still on the board`);
  assert.equal(after.tray.length, 1, `${name}: exactly one tile went to the tray`);
  assert.equal(after.tray[0].id, target.id, `${name}: another picture went to the tray`);
  assert.ok(after.sounds.includes("move"), `${name}: the pick was not heard: ${after.sounds}`);
  await page.screenshot({ path: path.join(outputDir, `level-${name}.png`) });
}

for (const [name, options] of [
  ["dpr2", { scale: 2 }],
  ["dpr3", { scale: 3 }],
  ["landscape", { width: 1280, height: 720, scale: 1, isMobile: false }],
]) {
  test(`touches land on the right tile and nothing is clipped: ${name}`, async () => {
    const context = await served.phone(options);
    const page = await open(context, served.url);
    await touchLandsOnTile(page, name);
    assert.deepEqual(page.problems, []);
    await context.close();
  });
}
