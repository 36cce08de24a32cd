// The layouts come after the first frame, in their own package: a level asked for before they
// arrive waits for them, and one whose download fails sends the player back to the menu with
// the level kept, to be fetched again on the next try.
import assert from "node:assert/strict";
import { test } from "node:test";
import { command, mainMenu, servedSite, waitForState } from "./harness.mjs";

const served = servedSite();

const LAYOUTS = "**/LevelConfigs.data";
const menu = (s) => mainMenu(s) && !s.notice;

// A phone without the service worker, so that every download of the page meets `context.route`.
async function openHeld(onLayouts) {
  const context = await served.phone({ serviceWorkers: "block" });
  await context.route(LAYOUTS, onLayouts);
  const page = await context.newPage();
  page.lines = [];
  page.on("console", (m) => page.lines.push({ at: Date.now(), text: m.text(), type: m.type() }));
  page.requested = [];
  page.on("request", (r) => { if (r.url().endsWith("/LevelConfigs.data")) page.requested.push(Date.now()); });
  await page.goto(served.url);
  await page.waitForFunction(() => window.tessera, null, { timeout: 15000 });
  await page.evaluate(() => window.tessera.ready);
  return { context, page };
}

const at = (page, part) => page.lines.find((l) => l.text.includes(part))?.at;

test("the layouts are asked for after the first frame and a level started before they arrive waits for them", async () => {
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  const { context, page } = await openHeld(async (route) => { await held; await route.continue(); });
  await waitForState(page, menu, 20000);
  assert.equal(page.requested.length, 1);
  assert.ok(page.requested[0] >= at(page, "First frame painted"), "asked for before the first frame");
  assert.equal((await command(page, "prefs set cfs-level- int 40")).ok, true);
  assert.equal((await command(page, "press playBtn")).ok, true);
  await page.waitForTimeout(1000);
  assert.equal((await command(page, "state")).state, "InitLevel");
  release();
  const play = await waitForState(page, (s) => s.state === "Play" && s.board.length > 0);
  assert.equal(play.layout, 40);
  assert.ok(at(page, "Level: waiting for the layouts to arrive"));
  assert.deepEqual(page.lines.filter((l) => l.type === "error").map((l) => l.text), []);
  await context.close();
});

test("a level whose layouts cannot be downloaded goes back to the menu, and the next try fetches them again", async () => {
  let failing = true;
  const { context, page } = await openHeld((route) => (failing ? route.abort() : route.continue()));
  await waitForState(page, menu, 20000);
  assert.ok(at(page, "\"LevelConfigs\" could not be downloaded"));
  assert.equal((await command(page, "prefs set cfs-level- int 40")).ok, true);
  assert.equal((await command(page, "press playBtn")).ok, true);
  // The notice takes its button's press once it has shown.
  const back = await waitForState(page, (s) => s.state === "MainMenu" && s.notice?.state === "ShowComplete");
  assert.equal(back.notice.title, "Sorry!");
  assert.equal(back.level, 40);
  assert.equal(page.requested.length, 2, "the level asked for the layouts once more");
  assert.ok(at(page, "Level: the layouts could not be downloaded; back to the main menu"));

  failing = false;
  assert.equal((await command(page, "press yesBtn")).ok, true);
  await waitForState(page, menu);
  assert.equal((await command(page, "press playBtn")).ok, true);
  const play = await waitForState(page, (s) => s.state === "Play" && s.board.length > 0);
  assert.equal(play.layout, 40);
  assert.equal(page.requested.length, 3);
  await context.close();
});
