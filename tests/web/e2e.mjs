// The web build end to end, in a real headless Chromium: the page is served from 127.0.0.1, the
// title shows, the stage-1 input script drives a run to the goal, and a reload keeps the money it
// earned. Usage: node tests/web/e2e.mjs [web build folder] — scripts/test-web.sh sets it up.
// Screenshots and the console of each page go to <build>/e2e/.
import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";
import { createServer } from "node:http";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, extname, join, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const buildDir = resolve(process.argv[2] ?? join(root, "build/web"));
const outDir = join(buildDir, "e2e");
const scriptsDir = join(root, "tests/app");
const TimeoutMs = 120_000;
mkdirSync(outDir, { recursive: true });

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".txt": "text/plain" };

// Files under one folder only: /scripts/ from the test scripts, everything else from the build.
function servedFile(urlPath) {
  const [base, rest] = urlPath.startsWith("/scripts/") ? [scriptsDir, urlPath.slice(9)] : [buildDir, urlPath.slice(1)];
  const file = resolve(base, decodeURIComponent(rest || "index.html"));
  return file.startsWith(base + sep) ? file : null;
}

// The README's stage-1 run, then Next on the result screen, which saves the money and the stage
// reached, as a player moving on does (the README's script quits on the result screen instead).
const NextScriptPath = "/generated/stage1-goal-next.txt";
const nextScript = readFileSync(join(scriptsDir, "stage1-goal.txt"), "utf8")
  .split("\n").filter((line) => !/^\S+\s+quit\b/.test(line)).join("\n") +
  "\n19.50 click ButtonNext\n21.00 dump next.json\n21.50 quit\n";

const server = createServer((request, response) => {
  const path = new URL(request.url, "http://127.0.0.1").pathname;
  if (path === NextScriptPath) {
    response.writeHead(200, { "Content-Type": "text/plain" });
    response.end(nextScript);
    return;
  }
  const file = servedFile(path);
  try {
    if (file === null || !statSync(file).isFile()) {
      throw new Error("not found");
    }
    response.writeHead(200, { "Content-Type": types[extname(file)] ?? "application/octet-stream" });
    response.end(readFileSync(file));
  } catch {
    response.writeHead(404);
    response.end();
  }
});
await new Promise((done) => server.listen(0, "127.0.0.1", done));
const origin = `http://127.0.0.1:${server.address().port}`;

function findChromium() {
  if (process.env.FR_CHROMIUM) {
    return process.env.FR_CHROMIUM;
  }
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("which", [name], { encoding: "utf8" }).trim();
    } catch {
      // not on the PATH; try the next name
    }
  }
  throw new Error("no Chromium on the PATH (set FR_CHROMIUM to its path)");
}

// WebGL 2 on the CPU (SwiftShader), and none of the browser's own network traffic.
const browserArgs = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync"];
const profile = mkdtempSync(join(tmpdir(), "fr-web-e2e-"));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: findChromium(),
  headless: true,
  args: browserArgs,
  viewport: { width: 540, height: 960 },
  deviceScaleFactor: 1,
  hasTouch: true,
  isMobile: true,
});

let failures = 0;
function check(isTrue, what) {
  console.log(`${isTrue ? "ok" : "FAILED"}: ${what}`);
  failures += isTrue ? 0 : 1;
}

// Opens the page with a query and collects its console until a line matches `until`.
async function visit(page, name, query, until) {
  const lines = [];
  const onLine = (message) => lines.push(message.text());
  page.on("console", onLine);
  page.on("pageerror", (error) => lines.push("page error: " + error.message));
  const started = Date.now();
  await page.goto(`${origin}/index.html${query}`);
  try {
    await page.waitForEvent("console", { predicate: (m) => until.test(m.text()), timeout: TimeoutMs });
  } catch (error) {
    lines.push("waited in vain for " + until + ": " + error.message);
  }
  const ms = Date.now() - started;
  page.off("console", onLine);
  writeFileSync(join(outDir, `${name}.console.txt`), lines.join("\n") + "\n");
  return { lines, ms };
}

// The desktop game (scripts/build-web.sh builds it for its media) headless on an input script,
// in a folder of its own: the state dump the script writes, parsed.
function desktopDump(script, file) {
  const game = join(root, "build/release/fingertip-rally");
  const folder = mkdtempSync(join(tmpdir(), "fr-web-e2e-desktop-"));
  try {
    execFileSync(game, ["--headless", "--fixed-dt", "0.02", "--data-dir", join(folder, "data"), "--input-script", script],
      { cwd: folder, stdio: "ignore", timeout: 60_000 });
    return JSON.parse(readFileSync(join(folder, file), "utf8"));
  } catch (error) {
    console.log(`the desktop game ${game} did not play ${script}: ${error.message}`);
    return null;
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

function dumpOf(lines, file) {
  const prefix = `fingertip-rally: dump ${file} `;
  const line = lines.find((l) => l.startsWith(prefix));
  return line ? JSON.parse(line.slice(prefix.length)) : null;
}

try {
  const page = context.pages()[0] ?? (await context.newPage());
  // Keeps the page's audio contexts in sight, to see whether the first touch lets sound start.
  await context.addInitScript(() => {
    const Original = window.AudioContext;
    window.frAudioContexts = [];
    window.AudioContext = class extends Original {
      constructor(...args) {
        super(...args);
        window.frAudioContexts.push(this);
      }
    };
  });
  const audioStates = () => page.evaluate(() => window.frAudioContexts.map((c) => c.state));

  const title = await visit(page, "title", "", /title menu up after \d+ ms/);
  const shown = title.lines.find((l) => /title menu up after \d+ ms/.test(l) && !l.startsWith("waited"));
  check(shown !== undefined, `the title menu shows (${shown ?? "never"}; page load to title ${title.ms} ms)`);
  await page.screenshot({ path: join(outDir, "title.png") });
  check(!title.lines.some((l) => /page error|the game stopped/.test(l)), "no page errors on the title");

  // A finger on START, as on a phone: the touch is the primary pointer and starts the run.
  const touched = visit(page, "touch", "?frames=240&dump=1", /run ended with status/);
  await page.waitForEvent("console", { predicate: (m) => /title menu up after/.test(m.text()), timeout: TimeoutMs });
  const audioBefore = await audioStates();
  await page.touchscreen.tap(270, 1000 - 540); // START's centre, 460 px from the top
  await page.waitForTimeout(500);
  const audioAfter = await audioStates();
  check(audioBefore.length > 0 && audioBefore.every((s) => s === "suspended") &&
    audioAfter.length > 0 && audioAfter.every((s) => s === "running"),
    `sound waits for the first touch (audio ${audioBefore.join(",") || "none"} before, ${audioAfter.join(",") || "none"} after)`);
  const afterTouch = dumpOf((await touched).lines, "state.json");
  check(afterTouch?.screen === "play", `a tap on START opens the stage (screen ${afterTouch?.screen})`);

  const running = visit(page, "stage1", "?fixed-dt=0.02&script=/scripts/stage1-goal.txt", /run ended with status/);
  await page.waitForEvent("console", { predicate: (m) => /title menu up after/.test(m.text()), timeout: TimeoutMs });
  await page.waitForTimeout(6000); // well into the drive; the picture is for people to look at
  await page.screenshot({ path: join(outDir, "stage1-driving.png") });
  const run = await running;
  const goal = dumpOf(run.lines, "goal.json");
  check(run.lines.some((l) => l.includes("run ended with status 0, progress saved")), "the stage-1 script ends with status 0");
  check(goal?.isGoal === true, `the dump at the goal reads isGoal true (${JSON.stringify(goal)})`);
  check(goal !== null && goal.score > 0, `the run collected coins (${goal?.score})`);

  // The same sources on the desktop play the same script to the same state.
  const desktopGoal = desktopDump(join(scriptsDir, "stage1-goal.txt"), "goal.json");
  const fields = ["screen", "isGoal", "score", "frame", "raceTime", "playerPosition"];
  const same = desktopGoal !== null && goal !== null &&
    fields.every((f) => JSON.stringify(goal[f]) === JSON.stringify(desktopGoal[f]));
  check(same, `the desktop build reaches the same state (${fields.map((f) => `${f} ${JSON.stringify(desktopGoal?.[f])}`).join(", ")})`);

  const next = await visit(page, "stage1-next", `?fixed-dt=0.02&script=${NextScriptPath}`, /run ended with status/);
  const moved = dumpOf(next.lines, "next.json");
  check(moved?.level === 2 && moved?.money > 0, `Next saves the money and stage 2 (${JSON.stringify(moved)})`);

  // A new visit to the page, as after closing the tab: the progress is read back from IndexedDB.
  await page.goto("about:blank");
  const again = await visit(page, "reload", "?fixed-dt=0.02&frames=20&dump=1", /run ended with status/);
  const state = dumpOf(again.lines, "state.json");
  check(state !== null && moved !== null && state.money === moved.money && state.level === 2,
    `a reload keeps the saved money (${state?.money} after, ${moved?.money} before) and stage (${state?.level})`);

  // A phone in portrait (390x844 points at 3 pixels a point): the canvas fills the screen at
  // the display's full resolution. A browser of its own, for the pixel ratio.
  const phoneBrowser = await chromium.launch({ executablePath: findChromium(), headless: true, args: browserArgs });
  try {
    const phone = await phoneBrowser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
      isMobile: true, hasTouch: true });
    const phonePage = await phone.newPage();
    const canvasSize = () => phonePage.evaluate(() => {
      const canvas = document.getElementById("canvas");
      return { width: canvas.width, height: canvas.height, cssWidth: canvas.clientWidth, cssHeight: canvas.clientHeight };
    });
    await visit(phonePage, "phone-whole", "?render-scale=1", /title menu up after \d+ ms/);
    const size = await canvasSize();
    check(size.cssWidth === 390 && size.cssHeight === 844 && size.width === 1170 && size.height === 2532,
      `the canvas fills a phone's portrait screen at 3 pixels a point (${JSON.stringify(size)})`);
    // By default the game draws it at two pixels a point, and the browser stretches that over it.
    await visit(phonePage, "phone", "", /title menu up after \d+ ms/);
    const scaled = await canvasSize();
    await phonePage.screenshot({ path: join(outDir, "phone-title.png") });
    check(scaled.cssWidth === 390 && scaled.cssHeight === 844 && scaled.width === 780 && scaled.height === 1688,
      `the canvas fills the screen drawn at two pixels a point (${JSON.stringify(scaled)})`);
  } finally {
    await phoneBrowser.close();
  }
} finally {
  await context.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
console.log(failures === 0 ? "web e2e: all passed" : `web e2e: ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
