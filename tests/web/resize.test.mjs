// A phone turned and a browser window resized in the middle of a level: the canvas takes the new
// size, the board and the tray are fitted to it at once, the banner stays at the bottom (clear of
// a phone's home indicator, from the page's safe-area insets) with the boosters just above it and
// the top bar below the notch, and a touch on a free tile at the place `state` now gives sends
// that very tile to the tray.
import assert from "node:assert/strict";
import { test } from "node:test";
import path from "node:path";
import { command, mainMenu, open, outputDir, servedSite, startLevel, touchRect, waitForState } from "./harness.mjs";

const served = servedSite();

const samePlace = (a, b) => a.boardIndex === b.boardIndex && a.pos.every((v, i) => v === b.pos[i]);

// A free tile whose picture the tray does not hold yet, so no triple clears.
function freshFreeTile(state) {
  const held = new Set(state.tray.map((t) => t.id));
  return state.board.find((t) => !t.isLock && !held.has(t.id));
}

function expectInside(state, name, topInset, bottomInset) {
  const [width, height] = state.screen;
  for (const t of [...state.board, ...state.tray]) {
    const [x, y, w, h] = t.rect;
    assert.ok(x >= -0.5 && y >= -0.5 && x + w <= width + 0.5 && y + h <= height + 0.5,
      `${name}: a tile outside the ${width}x${height} screen: ${t.rect}`);
  }
  const banner = state.buttons.find((b) => b.name === "adBanner");
  assert.ok(banner, `${name}: no banner`);
  assert.ok(Math.abs(banner.rect[1] + banner.rect[3] - (height - bottomInset)) < 0.5, `${name}: the banner is not at the bottom: ${banner.rect}`);
  // The top bar keeps just below the notch and the boosters just above the banner, on a phone
  // taller than 9:16 as on the design screen.
  const ui = Math.min(width / 1080, height / 1920);
  if (height - topInset - bottomInset >= 1920 * ui) {
    const rect = (n) => state.buttons.find((b) => b.name === n).rect;
    assert.ok(Math.abs(rect("pauseBtn")[1] - (topInset + 64 * ui)) < 0.5, `${name}: the top bar is not at the top: ${rect("pauseBtn")}`);
    const undo = rect("undoBtn");
    assert.ok(Math.abs(undo[1] + undo[3] - (banner.rect[1] - 290 * ui)) < 0.5, `${name}: the boosters are not above the banner: ${undo}`);
  }
}

test("the board and the tray are refitted when the viewport changes mid-level, and touches land on the right tiles", async () => {
  const scale = 2;
  const context = await served.phone({ width: 390, height: 844, scale });
  const page = await open(context, served.url);
  await waitForState(page, mainMenu);
  assert.equal((await command(page, "prefs set cfs-level- int 40")).ok, true);
  let state = await startLevel(page);
  // The HUD's bars settle from the overshoot of their slide in.
  assert.equal((await command(page, "wait 0.5")).ok, true);
  const cdp = await context.newCDPSession(page);
  // The tall phone has a notch and a home indicator, CSS pixels.
  for (const [name, width, height, top, bottom] of [["portrait", 390, 844, 0, 0], ["landscape", 844, 390, 0, 0], ["tall", 360, 840, 47, 34]]) {
    await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: { top, bottom } });
    await page.setViewportSize({ width, height });
    state = await waitForState(page, (s) => s.screen[0] === width * scale && s.screen[1] === height * scale);
    expectInside(state, name, top * scale, bottom * scale);
    const target = freshFreeTile(state);
    assert.ok(target, `${name}: no free tile left to touch`);
    const held = state.tray.length;
    await touchRect(page, target.rect);
    state = await waitForState(page, (s) => s.tray.length > held, 5000);
    assert.ok(state.tray.some((t) => samePlace(t, target)), `${name}: another tile went to the tray`);
    assert.ok(!state.board.some((t) => samePlace(t, target)), `${name}: the touched tile is still on the board`);
    await page.screenshot({ path: path.join(outputDir, `resized-level-${name}.png`) });
  }
  assert.deepEqual(page.problems, []);
  await context.close();
});
