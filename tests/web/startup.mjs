// One start of the page, step by step, in milliseconds from navigation: the downloads (resource
// timing), the wasm compiled and instantiated, the game's own log lines (its main, the platform,
// engine and scene set-up, the first frame, the states), the browser's animation frames while the
// loading screen showed, the time each of its 100 steps took on average from the first frame
// until the catalogues were loaded, and how busy the main thread was meanwhile (CDP TaskDuration).
import { command, waitForState } from "./harness.mjs";

// Runs in the page before its scripts: a clock on every console line, on the wasm's
// instantiation and on every animation frame.
function record() {
  const probe = (window.__startup = { lines: [], frames: [] });
  for (const kind of ["log", "warn", "error"]) {
    const original = console[kind].bind(console);
    console[kind] = (...args) => {
      probe.lines.push([performance.now(), args.join(" ")]);
      original(...args);
    };
  }
  for (const name of ["instantiateStreaming", "instantiate"]) {
    const original = WebAssembly[name];
    WebAssembly[name] = function (...args) {
      probe.lines.push([performance.now(), `wasm ${name} begins`]);
      return original.apply(this, args).then((result) => {
        probe.lines.push([performance.now(), "wasm instantiated"]);
        return result;
      });
    };
  }
  const frame = (t) => {
    probe.frames.push(t);
    if (probe.frames.length < 3000) requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
}

export async function recordStarts(context) {
  await context.addInitScript(record);
}

// The steps of one start (goto, or reload for a warm start) until the first level is playable;
// the Play button is pressed as soon as the main menu shows.
export async function probeStart(page, url, reload) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  const busy = async () =>
    (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const marks = {};
  const menu = new Promise((resolve) => {
    page.on("console", async function listen(m) {
      const text = m.text();
      if (text.includes("First frame painted")) marks.busyAtFirstFrame = await busy();
      if (text.includes("Game state: MainMenu")) {
        page.off("console", listen);
        marks.busyAtMenu = await busy();
        resolve();
      }
    });
  });
  if (reload) await page.reload();
  else await page.goto(url);
  await menu;
  // Pressed again until it takes: the menu's buttons listen only once it has shown.
  for (let tries = 0; tries < 1500 && (await command(page, "state")).state === "MainMenu"; tries++) {
    await command(page, "press playBtn");
    await page.waitForTimeout(20);
  }
  await waitForState(page, (s) => s.state === "Play" && s.board.some((t) => !t.isLock), 30000, 20);
  const seen = await page.evaluate(() => ({
    lines: window.__startup.lines,
    frames: window.__startup.frames,
    play: performance.now(),
    resources: performance.getEntriesByType("resource").map((e) => ({
      name: new URL(e.name).pathname.split("/").pop(),
      end: e.responseEnd,
    })),
  }));
  await cdp.detach();
  return steps(seen, marks);
}

function steps(seen, marks) {
  const at = (pattern) => {
    const line = seen.lines.find(([, text]) => pattern.test(text));
    return line ? line[0] : null;
  };
  const downloaded = (name) => {
    const entry = seen.resources.find((r) => r.name === name);
    return entry ? entry.end : null;
  };
  const setUp = seen.lines.map(([, t]) => t.match(/Start-up: platform (\d+) ms, engine (\d+) ms, scene (\d+) ms/)).find(Boolean);
  const firstFrame = at(/First frame painted/);
  const loaded = at(/Load: \d+ Level/);
  const menu = at(/Game state: MainMenu/);
  const loadingFrames = seen.frames.filter((t) => t > firstFrame && t <= loaded).length;
  return {
    "tessera.js": downloaded("tessera.js"),
    "tessera.wasm": downloaded("tessera.wasm"),
    "tessera.data": downloaded("tessera.data"),
    "LevelConfigs.data": downloaded("LevelConfigs.data"),
    "wasm ready": at(/wasm instantiated/),
    "game starts": at(/Tessera starting/),
    "platform (ms)": setUp ? Number(setUp[1]) : null,
    "engine (ms)": setUp ? Number(setUp[2]) : null,
    "scene (ms)": setUp ? Number(setUp[3]) : null,
    "first frame": firstFrame,
    "layouts in": at(/"LevelConfigs" arrived/),
    "progress at 100": loaded,
    "loading frames": loadingFrames,
    "ms a loading step": loaded != null && firstFrame != null ? (loaded - firstFrame) / 100 : null,
    "main thread busy while loading (%)":
      marks.busyAtMenu != null && marks.busyAtFirstFrame != null
        ? ((marks.busyAtMenu - marks.busyAtFirstFrame) * 1000 * 100) / (menu - firstFrame)
        : null,
    "main menu": menu,
    "level starts": at(/Game state: InitLevel/),
    "first level playable": seen.play,
  };
}

const median = (values) => {
  const v = values.filter((x) => x != null).sort((a, b) => a - b);
  return v.length ? v[Math.floor(v.length / 2)] : null;
};

// A table of the medians of each step, one column per named list of starts.
export function table(columns) {
  const names = Object.keys(columns);
  const steps = Object.keys(Object.values(columns)[0][0]);
  const cell = (v) => (v == null ? "-" : Number.isInteger(v) || Math.abs(v) >= 100 ? String(Math.round(v)) : v.toFixed(1));
  const rows = [["step (ms from navigation)", ...names.map((n) => `${n} (${columns[n].length})`)]];
  for (const step of steps) rows.push([step, ...names.map((n) => cell(median(columns[n].map((r) => r[step]))))]);
  const widths = rows[0].map((_, i) => Math.max(...rows.map((r) => r[i].length)));
  return rows.map((r) => "  " + r.map((c, i) => (i ? c.padStart(widths[i]) : c.padEnd(widths[i]))).join("  ")).join("\n");
}
