// The browser build's figures, as the README quotes them: download sizes (raw, gzip, brotli),
// first frame and first playable level on a cold and a warm load, the page's memory, the CPU of
// a still page, and frame times while tiles fly on the largest board. Run by scripts/web-measure.sh.
import { readdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";
import { command, launch, outputDir, phone, root, serve, site, touchRect, waitForState } from "./harness.mjs";
import { probeStart, recordStarts, table } from "./startup.mjs";

const runs = Number(process.env.RUNS || 3);
const kb = (n) => `${(n / 1024 / 1024).toFixed(2)} MB`;

function sizes() {
  let raw = 0, gz = 0, br = 0;
  const rows = [];
  for (const name of readdirSync(site).sort()) {
    const bytes = readFileSync(path.join(site, name));
    const g = gzipSync(bytes, { level: 9 }).length;
    const b = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    rows.push(`  ${name.padEnd(24)} ${kb(bytes.length).padStart(9)} raw ${kb(g).padStart(9)} gzip ${kb(b).padStart(9)} brotli`);
    raw += bytes.length; gz += g; br += b;
  }
  rows.push(`  ${"everything".padEnd(24)} ${kb(raw).padStart(9)} raw ${kb(gz).padStart(9)} gzip ${kb(br).padStart(9)} brotli`);
  return rows;
}

// RUNS rounds of a cold start (a new browser profile) then a warm one (a reload: the service
// worker's copy) of each address, interleaved round by round so that the machine's load falls
// on each alike.
async function startRounds(browser, urls) {
  const starts = urls.map(() => ({ cold: [], warm: [] }));
  for (let i = 0; i < runs; i++) {
    for (const [n, url] of urls.entries()) {
      const context = await phone(browser);
      await recordStarts(context);
      const page = await context.newPage();
      starts[n].cold.push(await probeStart(page, url, false));
      starts[n].warm.push(await probeStart(page, url, true));
      await context.close();
    }
  }
  return { starts };
}

// --startup SITE...: only the start-up steps, of each built site (default build/web/site).
async function compareStarts(sites) {
  const servers = await Promise.all(sites.map((dir) => serve(dir)));
  const browser = await launch();
  const { starts } = await startRounds(browser, servers.map((s) => s.url));
  for (const [kind, label] of [["cold", "cold (empty cache)"], ["warm", "warm (reload, service worker)"]]) {
    console.log(`Start, ${label}, headless Chromium, phone 390x844 at pixel ratio 2, medians:`);
    console.log(table(Object.fromEntries(sites.map((dir, n) => [dir, starts[n][kind]]))));
  }
  await browser.close();
  await Promise.all(servers.map((s) => s.stop()));
}

// --profile SITE: where a cold start's main thread spends its time until the first frame (a
// CDP CPU profile, sampled every 0.1 ms), in a browser that has shown the page once before in
// another profile, as --startup's rounds after the first do. Function names need a build linked with
// --profiling-funcs. Writes first-frame.cpuprofile to the test output (DevTools opens it).
async function profileStart(dir) {
  const server = await serve(dir);
  const browser = await launch();
  // A first visit in another profile starts the browser's GPU process, as a running browser has.
  const before = await phone(browser);
  const warmUp = await before.newPage();
  const shown = warmUp.waitForEvent("console", { predicate: (m) => m.text().includes("First frame painted"), timeout: 30000 });
  await warmUp.goto(server.url);
  await shown;
  await before.close();
  const context = await phone(browser);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Profiler.enable");
  await cdp.send("Profiler.setSamplingInterval", { interval: 100 });
  const first = page.waitForEvent("console", { predicate: (m) => m.text().includes("First frame painted"), timeout: 30000 });
  await cdp.send("Profiler.start");
  await page.goto(server.url);
  await first;
  const { profile } = await cdp.send("Profiler.stop");
  writeFileSync(path.join(outputDir, "first-frame.cpuprofile"), JSON.stringify(profile));
  const self = new Map(profile.nodes.map((n) => [n.id, 0]));
  profile.samples.forEach((id, i) => self.set(id, self.get(id) + (profile.timeDeltas[i + 1] || 0) / 1000));
  const byName = new Map();
  for (const node of profile.nodes) {
    const { functionName, url } = node.callFrame;
    const where = url.startsWith("wasm") ? "wasm" : url ? path.basename(url.split("?")[0]) : "";
    const name = `${functionName || "(anonymous)"}${where ? ` [${where}]` : ""}`;
    byName.set(name, (byName.get(name) || 0) + self.get(node.id));
  }
  const total = (profile.endTime - profile.startTime) / 1000;
  console.log(`Cold start to the first frame: ${total.toFixed(0)} ms profiled; self time by function:`);
  for (const [name, ms] of [...byName].sort((a, b) => b[1] - a[1]).slice(0, 40))
    console.log(`  ${ms.toFixed(1).padStart(8)} ms  ${name}`);
  await browser.close();
  await server.stop();
}

// The largest board (level N plays layout N up to the last layout).
function largestLevel() {
  const layouts = path.join(root, "assets", "LevelConfigs");
  const tileCount = (n) => JSON.parse(readFileSync(path.join(layouts, `${n}.json`), "utf8")).l.reduce((sum, l) => sum + l.t.length, 0);
  const numbers = readdirSync(layouts).map((f) => Number.parseInt(f, 10)).filter(Number.isInteger);
  return numbers.reduce((best, n) => (tileCount(n) > tileCount(best) ? n : best), numbers[0]);
}

// Tiles in flight on the largest board: six taps 120 ms apart on tiles free from the start (so
// no state is asked for meanwhile, which would take the main thread too), the page's animation
// frame intervals from the first tap until half a second after the last, and how busy the main
// thread was over that time (CDP TaskDuration).
async function flightFrames(page) {
  const level = largestLevel();
  await command(page, `prefs set cfs-level- int ${level}`);
  await page.reload();
  await waitForState(page, (s) => s.state === "MainMenu" && !s.loading && s.popups.some((p) => p.name === "MainMenu" && p.state === "ShowComplete"), 20000);
  await command(page, "press playBtn");
  const state = await waitForState(page, (s) => s.state === "Play" && s.board.some((t) => !t.isLock), 20000);
  await page.waitForTimeout(1000);
  const free = state.board.filter((t) => !t.isLock).slice(0, 6);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  const busy = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  await page.evaluate(() => {
    window.__gaps = [];
    let last = performance.now();
    const tick = (t) => { window.__gaps.push(t - last); last = t; if (window.__gaps.length < 2000) requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  const began = Date.now();
  const busy0 = await busy();
  for (const tile of free) {
    await touchRect(page, tile.rect);
    await page.waitForTimeout(120);
  }
  await page.waitForTimeout(500);
  const busyMs = ((await busy()) - busy0) * 1000;
  const elapsed = Date.now() - began;
  const gaps = await page.evaluate(() => { const g = window.__gaps.slice(2); window.__gaps.length = 5000; return g; });
  await cdp.detach();
  gaps.sort((a, b) => a - b);
  const q = (x) => gaps[Math.min(gaps.length - 1, Math.floor(gaps.length * x))];
  return { level, tiles: state.board.length, median: q(0.5), p95: q(0.95), worst: q(1), frames: gaps.length, busy: (busyMs * 100) / elapsed };
}

// --flights SITE...: the flight figure of each built site, RUNS rounds interleaved; medians, and
// the lowest and highest round in brackets.
async function compareFlights(sites) {
  const servers = await Promise.all(sites.map((dir) => serve(dir)));
  const browser = await launch();
  const rounds = sites.map(() => []);
  for (let i = 0; i < runs; i++) {
    for (const [n, server] of servers.entries()) {
      const context = await phone(browser);
      const page = await context.newPage();
      await page.goto(server.url);
      rounds[n].push(await flightFrames(page));
      await context.close();
    }
  }
  const median = (v) => v.slice().sort((a, b) => a - b)[Math.floor(v.length / 2)];
  console.log(`Tiles flying on level ${rounds[0][0].level} (${rounds[0][0].tiles} tiles), 6 taps 120 ms apart, medians of ${runs} rounds (lowest-highest):`);
  for (const [n, dir] of sites.entries()) {
    const r = rounds[n];
    const m = (k) => {
      const v = r.map((x) => x[k]);
      return `${median(v).toFixed(1)} (${Math.min(...v).toFixed(1)}-${Math.max(...v).toFixed(1)})`;
    };
    console.log(`  ${dir}: frame interval median ${m("median")} ms, 95th percentile ${m("p95")} ms, worst ${m("worst")} ms, ${m("frames")} frames, main thread busy ${m("busy")} %`);
  }
  await browser.close();
  await Promise.all(servers.map((s) => s.stop()));
}

async function main() {
  console.log("Download (build/web/site):");
  for (const row of sizes()) console.log(row);
  const server = await serve();
  const browser = await launch();
  const { starts } = await startRounds(browser, [server.url]);
  console.log("Start in headless Chromium, phone 390x844 at pixel ratio 2:");
  console.log(table(starts[0]));
  const context = await phone(browser);
  const page = await context.newPage();
  await page.goto(server.url);

  // A still main menu: the page's main-thread busy time over five seconds.
  await page.reload();
  await waitForState(page, (s) => s.state === "MainMenu" && !s.loading && (s.nextWork === null || s.nextWork > 1), 20000);
  await page.waitForTimeout(1500);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable");
  const metric = async (name) => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === name).value;
  const busy0 = await metric("TaskDuration");
  await page.waitForTimeout(5000);
  const busy = (await metric("TaskDuration")) - busy0;
  console.log(`Still main menu: main thread busy ${(busy / 5 * 100).toFixed(2)} % of 5 s (CDP TaskDuration)`);
  const memory = await page.evaluate(() => ({ wasm: window.Module.HEAP8.length, js: performance.memory ? performance.memory.usedJSHeapSize : 0 }));
  console.log(`Memory on the main menu: wasm heap ${kb(memory.wasm)}, JS heap ${kb(memory.js)}`);

  const flight = await flightFrames(page);
  console.log(`Tiles flying on level ${flight.level} (${flight.tiles} tiles), 6 taps 120 ms apart: frame interval median ${flight.median.toFixed(1)} ms, 95th percentile ${flight.p95.toFixed(1)} ms, worst ${flight.worst.toFixed(1)} ms over ${flight.frames} frames; main thread busy ${flight.busy.toFixed(0)} %`);
  await browser.close();
  await server.stop();
}

const at = process.argv.indexOf("--startup");
const profiled = process.argv.indexOf("--profile");
const flights = process.argv.indexOf("--flights");
if (at >= 0) await compareStarts(process.argv.length > at + 1 ? process.argv.slice(at + 1) : [site]);
else if (flights >= 0) await compareFlights(process.argv.length > flights + 1 ? process.argv.slice(flights + 1) : [site]);
else if (profiled >= 0) await profileStart(process.argv[profiled + 1] || site);
else await main();
