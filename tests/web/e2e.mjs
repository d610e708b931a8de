// The web build end to end, in a real headless Chromium: the page is served from 127.0.0.1, the
// title shows, the stage-1 input script drives a run to the goal, and a reload keeps the money it
// earned. Then, each in a new browser profile: the browser's storage failing (full, missing),
// bad query values, the browser's Back, a visit with no network and a reload on the result screen.
// Usage: node tests/web/e2e.mjs [web build folder] — scripts/test-web.sh sets it up.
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
  ".data": "application/octet-stream", ".txt": "text/plain", ".webmanifest": "application/manifest+json",
  ".png": "image/png" };

// Files under one folder only: /scripts/ from the test scripts, everything else from the build.
function servedFile(urlPath) {
  const [base, rest] = urlPath.startsWith("/scripts/") ? [scriptsDir, urlPath.slice(9)] : [buildDir, urlPath.slice(1)];
  const file = resolve(base, decodeURIComponent(rest || "index.html"));
  return file.startsWith(base + sep) ? file : null;
}

// The README's stage-1 run without its quit on the result screen: then Next, which saves the
// money and the stage reached, as a player moving on does; or the result screen left as it is,
// with a dump on the first frame it shows.
const driveToGoal = readFileSync(join(scriptsDir, "stage1-goal.txt"), "utf8")
  .split("\n").filter((line) => !/^\S+\s+quit\b/.test(line)).join("\n");
const NextScriptPath = "/generated/stage1-goal-next.txt";
const nextScript = driveToGoal + "\n19.50 click ButtonNext\n21.00 dump next.json\n21.50 quit\n";
const ResultScriptPath = "/generated/stage1-goal-result.txt";
const resultScript = driveToGoal + "\n17.64 dump result.json\n";
// A run started for the browser's Back to pause.
const BackScriptPath = "/generated/back.txt";
const backScript = "0.20 click StartButton\n1.50 dump playing.json\n";
const generated = { [NextScriptPath]: nextScript, [ResultScriptPath]: resultScript, [BackScriptPath]: backScript };

// While the network is cut the server answers nothing but 503, whatever the browser does.
let isNetworkCut = false;
const server = createServer((request, response) => {
  const path = new URL(request.url, "http://127.0.0.1").pathname;
  if (isNetworkCut) {
    response.writeHead(503);
    response.end();
    return;
  }
  if (generated[path] !== undefined) {
    response.writeHead(200, { "Content-Type": "text/plain" });
    response.end(generated[path]);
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
// Each check of the browser's storage, history and network starts in a new profile of its own.
const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args: browserArgs });
async function freshPage(options = {}) {
  const fresh = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1,
    isMobile: true, hasTouch: true, ...options });
  return fresh.newPage();
}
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

// Waits until test(arg) is true in the page, looked at every animation frame; false if it never is.
async function becomes(page, test, arg) {
  try {
    await page.waitForFunction(test, arg, { polling: "raf", timeout: TimeoutMs });
    return true;
  } catch {
    return false;
  }
}

const noticeReads = (page, pattern) =>
  becomes(page, (source) => new RegExp(source).test(document.getElementById("notice")?.textContent ?? ""), pattern);

const consoleLine = (page, pattern) =>
  page.waitForEvent("console", { predicate: (m) => pattern.test(m.text()), timeout: TimeoutMs }).then(() => true, () => false);

// The paths the page has written to IndexedDB.
const savedPaths = (page) => page.evaluate(() => new Promise((resolve) => {
  const opening = indexedDB.open("/data");
  opening.onsuccess = () => {
    const database = opening.result;
    if (!database.objectStoreNames.contains("FILE_DATA")) {
      resolve([]);
      return;
    }
    const keys = database.transaction("FILE_DATA").objectStore("FILE_DATA").getAllKeys();
    keys.onsuccess = () => resolve(keys.result);
  };
}));

// One frame of the game after the browser has handled what came before.
const nextFrames = (page) => page.evaluate(() =>
  new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));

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
  // the display's full resolution.
  const phonePage = await freshPage({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 });
  await visit(phonePage, "phone", "", /title menu up after \d+ ms/);
  const size = await phonePage.evaluate(() => {
    const canvas = document.getElementById("canvas");
    return { width: canvas.width, height: canvas.height, cssWidth: canvas.clientWidth, cssHeight: canvas.clientHeight };
  });
  await phonePage.screenshot({ path: join(outDir, "phone-title.png") });
  check(size.cssWidth === 390 && size.cssHeight === 844 && size.width === 1170 && size.height === 2532,
    `the canvas fills a phone's portrait screen at 3 pixels a point (${JSON.stringify(size)})`);

  // A full store: the browser aborts every write while there is no space, as it does when the
  // disk or the site's quota is full. The page says so, keeps trying, and saves once space returns.
  const fullPage = await freshPage();
  await fullPage.addInitScript(() => {
    window.frIsStorageFull = true;
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      const request = put.apply(this, args);
      if (window.frIsStorageFull) {
        this.transaction.abort();
      }
      return request;
    };
  });
  await visit(fullPage, "full-store", "", /title menu up after/);
  const isFullShown = await noticeReads(fullPage, "not being saved");
  await fullPage.screenshot({ path: join(outDir, "full-store.png") });
  const savedWhileFull = await savedPaths(fullPage);
  check(isFullShown && savedWhileFull.length === 0,
    `a full store shows that progress is not being saved (${savedWhileFull.length} files saved)`);
  await fullPage.evaluate(() => { window.frIsStorageFull = false; });
  const isSavedShown = await noticeReads(fullPage, "saved again");
  const savedAfter = await savedPaths(fullPage);
  check(isSavedShown && savedAfter.includes("/data/preferences.sqlite3"),
    `space again: the progress is saved and the page says so (${savedAfter.join(", ")})`);

  // A browser without IndexedDB (some private windows): the game runs and says it keeps the
  // progress for this visit only.
  const bareIdbPage = await freshPage();
  await bareIdbPage.addInitScript(() => Object.defineProperty(window, "indexedDB", { value: undefined }));
  const bare = await visit(bareIdbPage, "no-indexeddb", "", /title menu up after/);
  const isBareShown = await noticeReads(bareIdbPage, "this visit only");
  check(isBareShown && !bare.lines.some((l) => /waited in vain|page error|the game stopped/.test(l)),
    "without IndexedDB the game starts and says progress is kept for this visit only");

  // A bad query value: a page that says what is wrong and how to start again.
  const badPage = await freshPage();
  await visit(badPage, "bad-query", "?stage=abc", /run ended with status/);
  await badPage.screenshot({ path: join(outDir, "bad-query.png") });
  const badEnd = await badPage.evaluate(() => ({
    text: document.getElementById("ended")?.innerText ?? "",
    link: document.querySelector("#ended a")?.getAttribute("href"),
  }));
  check(/--stage/.test(badEnd.text) && badEnd.link === "index.html",
    `a bad query value shows what is wrong and a link to start again (${JSON.stringify(badEnd)})`);

  // The browser's Back (Android's Back) is the game's Back: it pauses a run, closes the garage,
  // asks to quit on the title; after QUIT it leaves the page. Taps at the buttons' centres in a
  // 540x960 window with no banner ads to move them; the script starts the run and says when its
  // screen is up.
  const backPage = await freshPage();
  await backPage.goto("about:blank");
  await visit(backPage, "back", `?fixed-dt=0.02&ads=all:off&script=${BackScriptPath}`, /title menu up after/);
  await becomes(backPage, () => window.Module.FS.analyzePath("/out/playing.json").exists);
  // A first touch (on the sky, once the script is done), after which the page keeps its entry for Back.
  await backPage.touchscreen.tap(270, 250);
  await backPage.goBack();
  await nextFrames(backPage);
  const toTitle = consoleLine(backPage, /Show Banner\(Restart/);
  await backPage.touchscreen.tap(270, 630); // the pause menu's TITLE
  check(await toTitle, "Back pauses a run (its pause menu takes the player to the title)");
  const garageOpen = consoleLine(backPage, /Hide Banner\(OnClick_GarageButton/);
  await backPage.touchscreen.tap(167, 575); // GARAGE
  await garageOpen;
  const garageClosed = consoleLine(backPage, /Show Banner\(FixedUpdate/);
  await backPage.goBack();
  check(await garageClosed, "Back closes the garage");
  await backPage.goBack();
  await nextFrames(backPage);
  const quit = consoleLine(backPage, /run ended with status 0/);
  await backPage.touchscreen.tap(372, 555); // the quit dialog's QUIT
  const isQuit = await quit;
  await backPage.screenshot({ path: join(outDir, "quit.png") });
  const quitText = await backPage.evaluate(() => document.getElementById("ended")?.innerText ?? "");
  await backPage.goBack();
  check(isQuit && /start again/i.test(quitText) && backPage.url() === "about:blank",
    `Back on the title asks to quit; after QUIT the page says so and Back leaves it (${JSON.stringify(quitText)}, then ${backPage.url()})`);

  // A second visit with no network: the service worker has kept the game's files.
  const offlinePage = await freshPage();
  await visit(offlinePage, "online", "", /title menu up after/);
  await offlinePage.evaluate(() => navigator.serviceWorker.ready);
  await offlinePage.context().setOffline(true);
  isNetworkCut = true;
  const offline = await visit(offlinePage, "offline", "", /title menu up after/);
  isNetworkCut = false;
  await offlinePage.context().setOffline(false);
  check(offline.lines.some((l) => /title menu up after/.test(l) && !l.startsWith("waited")),
    "a second visit with no network starts the game");

  // Closing or reloading the page as the result screen shows keeps the clear it saved.
  const resultPage = await freshPage();
  await resultPage.goto(`${origin}/index.html?fixed-dt=0.02&script=${ResultScriptPath}`);
  const isOnResult = await becomes(resultPage, () => window.Module?.FS?.analyzePath("/out/result.json").exists);
  const reloaded = await visit(resultPage, "reload-on-result", "?fixed-dt=0.02&frames=20&dump=1", /run ended with status/);
  const kept = dumpOf(reloaded.lines, "state.json");
  check(isOnResult && kept?.level === 2,
    `a reload as the result screen shows keeps the clear (${isOnResult ? "on" : "never reached"} the result screen; ` +
    `stage ${kept?.level}, money ${kept?.money} after the reload)`);
} finally {
  await context.close();
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
console.log(failures === 0 ? "web e2e: all passed" : `web e2e: ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
