// Full screen is a switch on the game's options page, not a button of the page over the game: a
// real touch on it takes the page full screen, leaving full screen from the browser's side turns
// it off, and a choice left on at the end of a visit comes back at the next visit's first tap.
import assert from "node:assert/strict";
import { test } from "node:test";
import path from "node:path";
import { command, mainMenu, open, outputDir, servedSite, startLevel, toPage, touchRect, waitForState } from "./harness.mjs";

const served = servedSite();

const button = (s, name) => s.buttons.find((b) => b.name === name && b.interactable);
const control = (s, name) => s.controls.find((c) => c.name === name);
const fullElement = (page) => page.evaluate(() => document.fullscreenElement?.tagName ?? null);

// Every button the game shows is the canvas's at its centre: no element of the page over it.
async function expectNothingOverTheGame(page, state, where) {
  assert.ok(state.buttons.length > 0, `${where}: no buttons`);
  for (const b of state.buttons) {
    const p = await toPage(page, b.rect[0] + b.rect[2] / 2, b.rect[1] + b.rect[3] / 2);
    const top = await page.evaluate(([x, y]) => document.elementFromPoint(x, y)?.id ?? null, [p.x, p.y]);
    assert.equal(top, "canvas", `${where}: ${b.name} lies under #${top}`);
  }
}

async function press(page, name) {
  const state = await waitForState(page, (s) => button(s, name));
  await touchRect(page, button(state, name).rect);
}

// From the main menu through the settings to the options page; resolves to its state.
async function openOptions(page) {
  await press(page, "settingBtn");
  await press(page, "optionsBtn");
  return waitForState(page, (s) => s.ui.Options === "ShowComplete" && control(s, "fullScreen"));
}

test("the options page's switch goes full screen on a touch and follows the browser leaving it", async () => {
  const context = await served.phone();
  const page = await open(context, served.url);
  assert.equal(await page.evaluate(() => document.fullscreenEnabled), true);
  assert.equal(await page.evaluate(() => document.querySelectorAll("body > :not(canvas, script, #message)").length), 0,
    "the page shows nothing of its own beside the canvas");
  await expectNothingOverTheGame(page, await waitForState(page, mainMenu), "main menu");

  let state = await openOptions(page);
  assert.equal(control(state, "fullScreen").value, false);
  assert.equal(state.options.fullScreen, false);
  await touchRect(page, control(state, "fullScreen").rect);
  await page.waitForFunction(() => document.fullscreenElement === document.documentElement, null, { timeout: 5000 });
  state = await waitForState(page, (s) => control(s, "fullScreen")?.value === true && s.options.fullScreen);
  await page.screenshot({ path: path.join(outputDir, "fullscreen-options-on.png") });

  // The browser's Esc or back gesture: the page leaves full screen, the switch goes off on the
  // open page and the choice is stored off.
  await page.evaluate(() => document.exitFullscreen());
  state = await waitForState(page, (s) => control(s, "fullScreen")?.value === false && !s.options.fullScreen);
  assert.equal(await fullElement(page), null);
  assert.equal((await command(page, "prefs")).prefs["window-fullscreen-"], 0);
  await page.screenshot({ path: path.join(outputDir, "fullscreen-options-off.png") });

  // On again and left on: the next visit starts in the page, then goes full screen at the
  // player's first tap, whatever it lands on.
  await touchRect(page, control(state, "fullScreen").rect);
  await page.waitForFunction(() => !!document.fullscreenElement, null, { timeout: 5000 });
  await waitForState(page, (s) => s.options.fullScreen);
  assert.equal((await command(page, "prefs")).prefs["window-fullscreen-"], 1);
  await page.reload();
  await page.waitForFunction(() => window.tessera, null, { timeout: 15000 });
  await page.evaluate(() => window.tessera.ready);
  state = await waitForState(page, mainMenu);
  assert.equal(await fullElement(page), null, "full screen needs the player's gesture");
  assert.equal(state.options.fullScreen, true, "the kept choice waits for the first tap");
  await page.touchscreen.tap(20, 400);
  await page.waitForFunction(() => !!document.fullscreenElement, null, { timeout: 5000 });

  // In a level the HUD's corner buttons (the gift, the pause) are the game's alone too.
  state = await startLevel(page);
  await expectNothingOverTheGame(page, state, "level");
  await page.screenshot({ path: path.join(outputDir, "fullscreen-level.png") });
  assert.deepEqual(page.problems, []);
  await context.close();
});
