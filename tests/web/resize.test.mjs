// A phone turned and a browser window resized in the middle of a level: the canvas takes the new
// size, the board and the tray are fitted to it at once, the banner stays at the bottom (clear of
// a phone's home indicator, from the page's safe-area insets) with the boosters just above it and
// the top bar below the notch, no control lies under a covered edge, and a touch on a free tile
// at the place `state` now gives sends that very tile to the tray.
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

function expectInside(state, name, insets) {
  const [width, height] = state.screen;
  const { top, right, bottom, left } = insets;
  for (const t of [...state.board, ...state.tray]) {
    const [x, y, w, h] = t.rect;
    assert.ok(x >= left - 0.5 && y >= top - 0.5 && x + w <= width - right + 0.5 && y + h <= height - bottom + 0.5,
      `${name}: a tile outside the safe area of the ${width}x${height} screen: ${t.rect}`);
  }
  const rect = (n) => state.buttons.find((b) => b.name === n)?.rect;
  const banner = rect("adBanner");
  assert.ok(banner, `${name}: no banner`);
  assert.ok(Math.abs(banner[1] + banner[3] - (height - bottom)) < 0.5, `${name}: the banner is not at the bottom: ${banner}`);
  // The design screen fits in the safe area: the top bar keeps just below the notch and the
  // boosters just above the banner, and no control lies under a covered edge.
  const ui = Math.min(width / 1080, height / 1920, (width - left - right) / 1080, (height - top - bottom) / 1920);
  assert.ok(Math.abs(rect("pauseBtn")[1] - (top + 64 * ui)) < 0.5, `${name}: the top bar is not at the top: ${rect("pauseBtn")}`);
  const undo = rect("undoBtn");
  assert.ok(Math.abs(undo[1] + undo[3] - (banner[1] - 290 * ui)) < 0.5, `${name}: the boosters are not above the banner: ${undo}`);
  for (const b of state.buttons.filter((b) => b.interactable)) {
    const [x, y, w, h] = b.rect;
    assert.ok(x >= left - 0.5 && y >= top - 0.5 && x + w <= width - right + 0.5 && y + h <= height - bottom + 0.5,
      `${name}: ${b.name} lies under a covered edge: ${b.rect}`);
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
  // The tall phone has a notch and a home indicator, the turned one its notch on the left, the
  // 9:16 one a status bar over the page; CSS pixels. The page reads its insets when its size
  // changes, so each shape has a size of its own.
  const shapes = [
    ["portrait", 390, 844, {}],
    ["landscape", 844, 390, {}],
    ["tall", 360, 840, { top: 47, bottom: 34 }],
    ["turned", 844, 390, { left: 47, bottom: 21 }],
    ["notched", 360, 640, { top: 24 }],
  ];
  for (const [name, width, height, css] of shapes) {
    const insets = { top: 0, right: 0, bottom: 0, left: 0, ...css };
    await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets });
    await page.setViewportSize({ width, height });
    const pixels = Object.fromEntries(Object.entries(insets).map(([k, v]) => [k, v * scale]));
    // The insets may reach the game a frame after the size: wait for the top bar below the notch.
    const settled = (s) => {
      const pause = s.buttons.find((b) => b.name === "pauseBtn");
      return s.screen[0] === width * scale && s.screen[1] === height * scale && pause && pause.rect[1] >= pixels.top;
    };
    state = await waitForState(page, settled);
    expectInside(state, name, pixels);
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
