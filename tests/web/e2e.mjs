// The web build end to end, in a real headless Chromium: the page is served from 127.0.0.1 with
// its compressed copies, the title shows after the progress bar has counted its files, the music
// that comes after the title starts when it has come (or is reported when it cannot), the stage-1
// input script drives a run to the goal, and a reload keeps the money it earned.
// Usage: node tests/web/e2e.mjs [web build folder] — scripts/test-web.sh sets it up.
// Screenshots and the console of each page go to <build>/e2e/.
import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { brotliDecompressSync, gunzipSync } from "node:zlib";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { browserArgs, findChromium } from "./browser.mjs";
import { startServer } from "./server.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const buildDir = resolve(process.argv[2] ?? join(root, "build/web"));
const outDir = join(buildDir, "e2e");
const scriptsDir = join(root, "tests/app");
const TimeoutMs = 120_000;
mkdirSync(outDir, { recursive: true });

// The README's stage-1 run, then Next on the result screen, which saves the money and the stage
// reached, as a player moving on does (the README's script quits on the result screen instead).
const NextScriptPath = "/generated/stage1-goal-next.txt";
const nextScript = readFileSync(join(scriptsDir, "stage1-goal.txt"), "utf8")
  .split("\n").filter((line) => !/^\S+\s+quit\b/.test(line)).join("\n") +
  "\n19.50 click ButtonNext\n21.00 dump next.json\n21.50 quit\n";

// The files the page loads (cmake/WebLoadFiles.cmake writes the list), and the lines it and the
// game write as the files after the title come.
const files = JSON.parse(readFileSync(join(buildDir, "fingertip-rally-files.json"), "utf8"));
const MenuTrackPath = "/" + files.late.url + "media/audio/bgm/Menu.ogg";
const TitleLine = /title menu up after \d+ ms/;
const LateLine = /fingertip-rally: the files after the title are in/;

// Every request waits on gate(path) before it is answered: a visit holds back or refuses a file.
let gate = async () => null;
const server = await startServer({ folders: { "/": buildDir, "/scripts/": scriptsDir },
  texts: { [NextScriptPath]: nextScript }, gate: (path) => gate(path) });
const origin = server.origin;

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

  // The loading caption's texts as they change (it is empty before the first count), and how
  // each file came.
  await context.addInitScript(() => {
    window.frLoadingCaptions = [];
    new MutationObserver(() => {
      const caption = document.getElementById("loading-bytes");
      if (caption !== null && caption.textContent !== "" && caption.textContent !== window.frLoadingCaptions.at(-1)) {
        window.frLoadingCaptions.push(caption.textContent);
      }
    }).observe(document, { subtree: true, childList: true, characterData: true });
  });
  const encodings = {};
  page.on("response", async (response) => {
    encodings[new URL(response.url()).pathname] = (await response.allHeaders())["content-encoding"] ?? "identity";
  });
  const playingSources = () => page.evaluate(() => typeof AL === "undefined" || !AL.currentCtx ? 0 :
    Object.values(AL.currentCtx.sources).filter((source) => source.state === 0x1012 /* AL_PLAYING */).length);

  const title = await visit(page, "title", "", TitleLine);
  const shown = title.lines.find((l) => TitleLine.test(l) && !l.startsWith("waited"));
  check(shown !== undefined, `the title menu shows (${shown ?? "never"}; page load to title ${title.ms} ms)`);
  await page.screenshot({ path: join(outDir, "title.png") });
  check(!title.lines.some((l) => /page error|the game stopped/.test(l)), "no page errors on the title");

  // The progress bar counted the code and the title's data up to their whole size.
  const captions = await page.evaluate(() => window.frLoadingCaptions);
  const total = ((files.code.bytes + files.data.bytes) / 1e6).toFixed(1);
  const loadedOf = (caption) => Number(caption.split(" / ")[0]);
  check(captions[0] === `0.0 / ${total} MB` && captions.at(-1) === `${total} / ${total} MB` &&
    captions.every((c, i) => i === 0 || loadedOf(c) >= loadedOf(captions[i - 1])),
    `the loading caption counts up to the title's ${total} MB (${captions.length} texts: ${captions[0]} ... ${captions.at(-1)})`);
  const titleFiles = [files.script, files.code.url, files.data.url].map((url) => "/" + url);
  check(titleFiles.every((path) => encodings[path] === "br"),
    `the code and data come brotli-compressed (${titleFiles.map((path) => `${path} ${encodings[path]}`).join(", ")})`);
  // Each compressed copy the build made holds the file beside it as it is now, not an older build's.
  const copies = readdirSync(buildDir, { recursive: true }).filter((name) => /\.(br|gz)$/.test(name));
  const stale = copies.filter((name) => {
    const original = readFileSync(join(buildDir, name.slice(0, -3)));
    const copy = readFileSync(join(buildDir, name));
    return !(name.endsWith(".br") ? brotliDecompressSync(copy) : gunzipSync(copy)).equals(original);
  });
  check(copies.length > 0 && stale.length === 0,
    `the ${copies.length} .gz and .br copies hold the files beside them (${stale.join(", ") || "all do"})`);

  // The music comes after the title. Its file held back, the title shows in silence, with no
  // complaint, and the title's track starts once the file is let through.
  let release;
  const held = new Promise((done) => (release = done));
  gate = async (path) => (path === MenuTrackPath ? held.then(() => null) : null);
  const lateLines = [];
  const onLateLine = (message) => lateLines.push(message.text());
  page.on("console", onLateLine);
  await visit(page, "late-held", "", TitleLine);
  const playingBefore = await playingSources();
  release();
  await page.waitForEvent("console", { predicate: (m) => LateLine.test(m.text()), timeout: TimeoutMs }).catch(() => {});
  await page.waitForFunction(() => Object.values(AL.currentCtx?.sources ?? {}).some((s) => s.state === 0x1012),
    null, { timeout: TimeoutMs }).catch(() => {});
  const playingAfter = await playingSources();
  page.off("console", onLateLine);
  check(playingBefore === 0 && playingAfter > 0,
    `the title's music starts when its file has come (${playingBefore} sources playing before, ${playingAfter} after)`);
  check(!lateLines.some((l) => /Cannot load the sound|not found in/.test(l)), "no file that came late was reported missing");

  // Refused, the page names it, the game reports the track missing once the last file has come,
  // and plays on.
  gate = async (path) => (path === MenuTrackPath ? 404 : null);
  const refused = await visit(page, "late-refused", "", /Cannot load the sound .*Menu\.ogg/);
  gate = async () => null;
  check(refused.lines.some((l) => l.includes(`${MenuTrackPath.slice(1)} cannot be loaded: 404`)) &&
    refused.lines.some((l) => /Cannot load the sound .*Menu\.ogg/.test(l) && !l.startsWith("waited")) &&
    !refused.lines.some((l) => /page error|the game stopped/.test(l)),
    "a track that cannot be fetched is named by the page and reported by the game, which plays on");

  // A file the title needs, refused: the page says which, in the console and on the screen.
  for (const url of ["fingertip-rally-files.json", files.code.url, files.data.url, files.script]) {
    gate = async (path) => (path === "/" + url ? 404 : null);
    const message = `${url} cannot be loaded`;
    const lines = (await visit(page, `refused-${url}`, "", /cannot be loaded/)).lines;
    const shown = await page.evaluate(() => document.body.innerText);
    check(lines.some((l) => l.includes(message)) && shown.includes(message), `a refused ${url} is named (${shown.trim()})`);
  }
  gate = async () => null;

  // A finger on START, as on a phone: the touch is the primary pointer and starts the run.
  const touched = visit(page, "touch", "?frames=240&dump=1", /run ended with status/);
  await page.waitForEvent("console", { predicate: (m) => TitleLine.test(m.text()), timeout: TimeoutMs });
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
  await page.waitForEvent("console", { predicate: (m) => TitleLine.test(m.text()), timeout: TimeoutMs });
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

  // Stage 1 again (the saved stage is 2 now, and the drive is stage 1's), then Next: stage 2.
  const next = await visit(page, "stage1-next", `?fixed-dt=0.02&stage=1&script=${NextScriptPath}`,
    /run ended with status/);
  const moved = dumpOf(next.lines, "next.json");
  check(moved?.level === 2 && moved?.playLevel === 2 && moved?.money > goal.score,
    `Next saves the money of both clears and leads to stage 2 (${JSON.stringify(moved)})`);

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
    await visit(phonePage, "phone-whole", "?render-scale=1", TitleLine);
    const size = await canvasSize();
    check(size.cssWidth === 390 && size.cssHeight === 844 && size.width === 1170 && size.height === 2532,
      `the canvas fills a phone's portrait screen at 3 pixels a point (${JSON.stringify(size)})`);
    // By default the game draws it at two pixels a point, and the browser stretches that over it.
    await visit(phonePage, "phone", "", TitleLine);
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
