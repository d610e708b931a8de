// How long a first visit takes to reach the title on a slow line, and how many bytes cross it
// first: the build served by the tests' server to a fresh headless Chromium whose network is
// throttled (CDP Network.emulateNetworkConditions), cache off. A measurement, not a test.
// Usage: node tests/web/measure-load.mjs [web build folder] [--mbit 9] [--runs 3] [--plain]
// --plain serves no compressed copies, as a server that knows nothing of them.
import { chromium } from "playwright-core";
import { existsSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { browserArgs, findChromium } from "./browser.mjs";
import { startServer } from "./server.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
let buildDir = join(root, "build/web");
let mbit = 9;
let runs = 3;
let isPlain = false;
const args = process.argv.slice(2);
for (let i = 0; i < args.length; ++i) {
  if (args[i] === "--mbit") {
    mbit = Number(args[++i]);
  } else if (args[i] === "--runs") {
    runs = Number(args[++i]);
  } else if (args[i] === "--plain") {
    isPlain = true;
  } else {
    buildDir = resolve(args[i]);
  }
}
// The page says when the files the title does without are in (web/loading.js); older builds load
// everything before the title and say nothing.
const hasLateFiles = existsSync(join(buildDir, "fingertip-rally-files.json"));
const TitleLine = /title menu up after \d+ ms/;
const LateLine = /fingertip-rally: the files after the title are in/;
const TimeoutMs = 600_000;

const server = await startServer({ folders: { "/": buildDir }, isPlain });
const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args: browserArgs });

// One visit: the bytes received (as sent, headers included) and the time since the navigation
// began, when the title shows and when the late files are in; and each request's bytes.
async function visit() {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
  const throughput = mbit * 1e6 / 8;
  await cdp.send("Network.emulateNetworkConditions",
    { offline: false, latency: 0, downloadThroughput: throughput, uploadThroughput: throughput });
  const requests = new Map();
  const request = (id) => requests.get(id) ?? requests.set(id, { url: "", encoding: "", bytes: 0 }).get(id);
  cdp.on("Network.responseReceived", ({ requestId, response }) => {
    const entry = request(requestId);
    entry.url = response.url.replace(server.origin + "/", "");
    entry.encoding = response.headers["content-encoding"] ?? response.headers["Content-Encoding"] ?? "";
  });
  cdp.on("Network.dataReceived", ({ requestId, encodedDataLength }) => {
    request(requestId).bytes += encodedDataLength;
  });
  cdp.on("Network.loadingFinished", ({ requestId, encodedDataLength }) => {
    request(requestId).bytes = encodedDataLength;
  });
  const received = () => [...requests.values()].reduce((sum, r) => sum + r.bytes, 0);
  const moments = {};
  const started = Date.now();
  page.on("console", (message) => {
    for (const [name, line] of [["title", TitleLine], ["late", LateLine]]) {
      if (moments[name] === undefined && line.test(message.text())) {
        moments[name] = { ms: Date.now() - started, bytes: received() };
      }
    }
  });
  await page.goto(`${server.origin}/index.html`);
  const waitFor = (name) => page.waitForEvent("console",
    { predicate: () => moments[name] !== undefined, timeout: TimeoutMs }).catch(() => {});
  if (moments.title === undefined) {
    await waitFor("title");
  }
  if (hasLateFiles && moments.late === undefined) {
    await waitFor("late");
  }
  const files = [...requests.values()].filter((r) => r.url !== "");
  await context.close();
  return { ...moments, files };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const mb = (bytes) => (bytes / 1e6).toFixed(2) + " MB";
const visits = [];
for (let i = 0; i < runs; ++i) {
  visits.push(await visit());
}
await browser.close();
server.close();

console.log(`${buildDir}, ${isPlain ? "no compressed copies" : "compressed copies where the build has them"}, ${mbit} Mbit/s, ${runs} fresh visits`);
for (const file of visits[0].files) {
  console.log(`  ${file.url.padEnd(48)} ${(file.encoding || "identity").padEnd(8)} ${mb(file.bytes).padStart(9)}`);
}
for (const [name, what] of [["title", "to the title"], ["late", "to the late files"]]) {
  const reached = visits.filter((v) => v[name] !== undefined);
  if (reached.length > 0) {
    console.log(`${what}: ${mb(median(reached.map((v) => v[name].bytes)))} received, ` +
      `median ${(median(reached.map((v) => v[name].ms)) / 1000).toFixed(1)} s ` +
      `(${reached.map((v) => (v[name].ms / 1000).toFixed(1)).join(", ")} s)`);
  } else if (name === "title" || hasLateFiles) {
    console.log(`${what}: never reached`);
  }
}
