// The web build end to end, in a real headless Chromium: the page is served from 127.0.0.1 with
// its compressed copies, the title shows after the progress bar has counted its files, the music
// that comes after the title starts when it has come (or is reported when it cannot), the stage-1
// input script drives a run to the goal, and a reload keeps the money it earned. Then, each in a
// new browser profile: the browser's storage failing (full, missing), bad query values, the
// browser's Back, a visit with no network and a reload on the result screen.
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

// The files the page loads (cmake/WebLoadFiles.cmake writes the list), and the lines it and the
// game write as the files after the title come.
const files = JSON.parse(readFileSync(join(buildDir, "fingertip-rally-files.json"), "utf8"));
const MenuTrackPath = "/" + files.late.url + "media/audio/bgm/Menu.ogg";
const TitleLine = /title menu up after \d+ ms/;
const LateLine = /fingertip-rally: the files after the title are in/;
// While the network is cut the server answers nothing but 503, whatever the browser does.
let isNetworkCut = false;

// Every request waits on gate(path) before it is answered: a visit holds back or refuses a file.
let gate = async () => null;
const server = await startServer({ folders: { "/": buildDir, "/scripts/": scriptsDir },
  texts: generated, gate: (path) => (isNetworkCut ? 503 : gate(path)) });
const origin = server.origin;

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
  // The checks of what the server holds back or refuses need every request to reach it: the
  // service worker (checked on its own below, offline) would answer from its cache.
  serviceWorkers: "block",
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
