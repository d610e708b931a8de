// How fast the web build draws on a phone-sized page in headless Chromium (software WebGL 2):
// frames a second while stage 1 drives, on a 390x844 point screen at 3 pixels a point, in
// portrait and landscape. A measurement, not a test: it prints figures and checks nothing.
//
//   node tests/web/fps.mjs [web build folder ...] [--runs N] [--seconds S] [--query "render-scale=1"]
//                          [--trace] [--stats]
//
// Each orientation is measured RUNS times (default 3) for each build, every run in a browser of
// its own, the builds' runs interleaved so that a machine whose load drifts spreads it over all of
// them; the medians are printed. Beside the frame rate (wall time, which a busy machine lowers)
// it gives the CPU time a frame costs the browser's GPU process, where the software WebGL draws,
// and the page's renderer process, where the game runs. --trace records Chromium's trace of the
// first run into <build>/fps/<orientation>.trace.json and prints each thread's busiest events
// per frame; --stats shows the game's F3 statistics and keeps a picture of them in <build>/fps/.
import { chromium } from "playwright-core";
import { mkdirSync, readdirSync, readFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { browserArgs, findChromium } from "./browser.mjs";
import { startServer } from "./server.mjs";

const WebRoot = resolve(dirname(fileURLToPath(import.meta.url)), "../..");

const options = { builds: [], runs: 3, seconds: 5, query: "", isTrace: false, isStats: false };
for (let i = 2; i < process.argv.length; ++i) {
  const argument = process.argv[i];
  if (argument === "--runs") {
    options.runs = Number(process.argv[++i]);
  } else if (argument === "--seconds") {
    options.seconds = Number(process.argv[++i]);
  } else if (argument === "--query") {
    options.query = process.argv[++i];
  } else if (argument === "--trace") {
    options.isTrace = true;
  } else if (argument === "--stats") {
    options.isStats = true;
  } else {
    options.builds.push(argument);
  }
}
if (options.builds.length === 0) {
  options.builds.push(join(WebRoot, "build/web"));
}

const Orientations = [
  { name: "portrait", viewport: { width: 390, height: 844 } },
  { name: "landscape", viewport: { width: 844, height: 390 } },
];
// In real time, as a player drives: START and GO pressed with time to spare however slowly the
// first frames come, then the finger held where it went down, so the car runs straight down the
// first stretch of stage 1. The frames are counted from DriveStartMs after the title.
const DriveScriptPath = "/generated/fps-drive.txt";
const DriveScript = "1.00 click StartButton\n2.00 click GameStartButton\n2.20 press 270 288\n60.00 quit\n";
const DriveStartMs = 4000;
const TimeoutMs = 120_000;
const ClockTicksPerSecond = 100;

// Every frame's time stamp, from the browser's own frame callbacks.
function countFrames() {
  window.frFrameTimes = [];
  const tick = (time) => {
    window.frFrameTimes.push(time);
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// The CPU milliseconds so far of the browser's processes, by kind ("gpu-process", "renderer"),
// read from /proc for the descendants of the browser's own process.
function processCpu(browserPid) {
  const parents = new Map();
  const cpu = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) {
      continue;
    }
    try {
      const stat = readFileSync(`/proc/${name}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parents.set(Number(name), Number(fields[1]));
      cpu.set(Number(name), (Number(fields[11]) + Number(fields[12])) * 1000 / ClockTicksPerSecond);
    } catch {
      // the process ended while being read
    }
  }
  const isDescendant = (pid) => {
    for (let at = pid; at > 1; at = parents.get(at) ?? 0) {
      if (at === browserPid) {
        return true;
      }
    }
    return false;
  };
  const byKind = {};
  for (const [pid, ms] of cpu) {
    if (pid === browserPid || !isDescendant(pid)) {
      continue;
    }
    try {
      const kind = /--type=([\w-]+)/.exec(readFileSync(`/proc/${pid}/cmdline`, "utf8"))?.[1] ?? "other";
      byKind[kind] = (byKind[kind] ?? 0) + ms;
    } catch {
      // the process ended while being read
    }
  }
  return byKind;
}

// Complete events per thread, summed by name, over the frames measured: what the frame goes to.
function summariseTrace(file, frames) {
  const events = JSON.parse(readFileSync(file, "utf8")).traceEvents ?? [];
  const threadNames = new Map();
  for (const event of events) {
    if (event.ph === "M" && event.name === "thread_name") {
      threadNames.set(`${event.pid}:${event.tid}`, event.args.name);
    }
  }
  const totals = new Map();
  for (const event of events) {
    if (event.ph !== "X" || !event.dur) {
      continue;
    }
    const thread = threadNames.get(`${event.pid}:${event.tid}`) ?? `${event.pid}:${event.tid}`;
    const byName = totals.get(thread) ?? new Map();
    byName.set(event.name, (byName.get(event.name) ?? 0) + event.dur);
    totals.set(thread, byName);
  }
  const lines = [];
  for (const [thread, byName] of totals) {
    const top = [...byName].sort((a, b) => b[1] - a[1]).slice(0, 6);
    if (top.length === 0 || top[0][1] / frames < 500) {
      continue; // threads that spend under half a millisecond a frame
    }
    lines.push(`  ${thread}: ` + top.map(([name, us]) => `${name} ${(us / frames / 1000).toFixed(2)}`).join(", "));
  }
  return lines.join("\n");
}

async function measure(build, orientation, isTraced) {
  // A browser server, for the browser's process id.
  const server = await chromium.launchServer({ executablePath: findChromium(), headless: true, args: browserArgs });
  const browser = await chromium.connect(server.wsEndpoint());
  try {
    const browserPid = server.process().pid;
    const context = await browser.newContext({ viewport: orientation.viewport, deviceScaleFactor: 3,
      isMobile: true, hasTouch: true });
    await context.addInitScript(countFrames);
    const page = await context.newPage();
    const scaleLines = [];
    page.on("console", (message) => {
      if (message.text().includes("renderer: drawing")) {
        scaleLines.push(message.text().replace(/^.*renderer: /, ""));
      }
    });
    const query = [`script=${DriveScriptPath}`, options.query].filter((q) => q).join("&");
    const titleShown = page.waitForEvent("console",
      { predicate: (m) => /title menu up after/.test(m.text()), timeout: TimeoutMs });
    await page.goto(`${build.server.origin}/index.html?${query}`);
    await titleShown;
    await page.waitForTimeout(DriveStartMs);
    const traceFile = join(build.outDir, `${orientation.name}.trace.json`);
    if (isTraced) {
      await browser.startTracing(page, { path: traceFile,
        categories: ["devtools.timeline", "toplevel", "gpu", "cc", "viz", "benchmark"] });
    }
    if (options.isStats) {
      await page.keyboard.press("F3");
    }
    const first = await page.evaluate(() => window.frFrameTimes.length);
    const cpuBefore = processCpu(browserPid);
    await page.waitForTimeout(options.seconds * 1000);
    const cpuAfter = processCpu(browserPid);
    const times = await page.evaluate((from) => window.frFrameTimes.slice(from), first);
    if (options.isStats) {
      await page.screenshot({ path: join(build.outDir, `${orientation.name}-stats.png`) });
    }
    if (isTraced) {
      await browser.stopTracing();
    }
    const canvas = await page.evaluate(() => {
      const c = document.getElementById("canvas");
      return `${c.width}x${c.height}`;
    });
    const frames = times.length - 1;
    const cpuPerFrame = (kind) => ((cpuAfter[kind] ?? 0) - (cpuBefore[kind] ?? 0)) / Math.max(frames, 1);
    return { fps: frames / ((times.at(-1) - times[0]) / 1000), gpuMs: cpuPerFrame("gpu-process"),
      pageMs: cpuPerFrame("renderer"), canvas, scaleLines,
      trace: isTraced ? summariseTrace(traceFile, times.length) : "" };
  } finally {
    await browser.close();
    await server.close();
  }
}

const builds = [];
try {
  for (const folder of options.builds) {
    const outDir = join(folder, "fps");
    mkdirSync(outDir, { recursive: true });
    builds.push({ folder, outDir, server: await startServer({ folders: { "/": folder, "/scripts/": join(WebRoot, "tests/app") },
      texts: { [DriveScriptPath]: DriveScript } }) });
  }
  console.log(`web fps: ${options.seconds} s of stage 1's drive on a 390x844 point screen at 3 pixels a point, ` +
    `median of ${options.runs}` + (options.query ? `, query ${options.query}` : ""));
  for (const orientation of Orientations) {
    const results = builds.map(() => []);
    for (let run = 0; run < options.runs; ++run) {
      for (const [index, build] of builds.entries()) {
        results[index].push(await measure(build, orientation, options.isTrace && run === 0));
      }
    }
    for (const [index, build] of builds.entries()) {
      const runs = results[index];
      console.log(`${orientation.name}, ${build.folder} (canvas ${runs.at(-1).canvas}): ` +
        `${median(runs.map((r) => r.fps)).toFixed(1)} fps; CPU a frame: GPU process ` +
        `${median(runs.map((r) => r.gpuMs)).toFixed(1)} ms, page ${median(runs.map((r) => r.pageMs)).toFixed(1)} ms ` +
        `(fps of the runs: ${runs.map((r) => r.fps.toFixed(1)).join(" ")})`);
      for (const [run, result] of runs.entries()) {
        if (result.scaleLines.length > 0) {
          console.log(`  run ${run + 1}: ${result.scaleLines.join("; then ")}`);
        }
      }
      if (runs[0].trace) {
        console.log(`milliseconds a frame by thread and event:\n${runs[0].trace}`);
      }
    }
  }
} finally {
  for (const build of builds) {
    build.server.close();
  }
}
