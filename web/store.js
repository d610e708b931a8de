"use strict";
// The player's data folder (preferences, replays, analytics, the log) kept in the browser's
// IndexedDB. The game reads and writes the folder in memory; the store reads it back from IndexedDB
// before the game starts and copies what changed into IndexedDB every second, when the game has
// saved and when the page goes away, in one transaction: every changed file or none of them.
//
// A copy that fails (a full disk, storage the browser refuses or closes) is tried again after 1 s,
// then 2, 4, ... up to 30 s, and the page hears that progress is not being saved, and when it is
// again. A browser without IndexedDB, or one whose storage cannot be read, still runs the game:
// the progress then lasts for this visit only, and nothing is ever written over what was saved.
//
// The database keeps the layout of Emscripten's IDBFS (one entry a path: time, mode and contents),
// which saved the progress before, so that progress is read as it was.
const WebStore = (() => {
  const DatabaseVersion = 21;
  const StoreName = "FILE_DATA";
  const CopyEveryMs = 1000;
  const FirstRetryMs = 1000;
  const LongestRetryMs = 30000;
  const OpenAttempts = 3;

  let FS;
  let folder = "";
  // report(state, reason): "unsaved" when copies start failing, "saved" when one works again,
  // "visit" when the progress can be kept for this visit only.
  let report = () => {};
  let database = null;
  let isReady = false;
  let isVisitOnly = false;
  // What IndexedDB holds of each path, as written: a file changes its signature when it changes.
  const copied = new Map();
  let isCopying = false;
  let isCopyAgain = false;
  let retryMs = 0;
  let timer = 0;
  // Who waits for the next copy to end, and who waits for the one under way.
  let nextWaiters = [];

  const describe = (error) => (error && (error.message || error.name)) || String(error);
  const signature = (stat) => `${stat.ino}:${stat.mtime.getTime()}:${stat.size}`;
  const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

  function openDatabase() {
    return new Promise((resolve, reject) => {
      let isSettled = false;
      const settle = (done, value) => {
        if (!isSettled) {
          isSettled = true;
          done(value);
        }
      };
      const request = indexedDB.open(folder, DatabaseVersion);
      request.onupgradeneeded = () => {
        const db = request.result;
        const files = db.objectStoreNames.contains(StoreName)
          ? request.transaction.objectStore(StoreName) : db.createObjectStore(StoreName);
        if (!files.indexNames.contains("timestamp")) {
          files.createIndex("timestamp", "timestamp", { unique: false });
        }
      };
      request.onsuccess = () => {
        if (isSettled) {
          request.result.close(); // it came after the store stopped waiting for it
        } else {
          settle(resolve, request.result);
        }
      };
      request.onerror = (event) => {
        event.preventDefault();
        settle(reject, request.error);
      };
      request.onblocked = () => settle(reject, new Error("another tab of the game holds an older copy of the storage"));
    });
  }

  // Every saved path and its entry, in one read.
  function readAll(db) {
    return new Promise((resolve, reject) => {
      const transaction = db.transaction(StoreName, "readonly");
      const files = transaction.objectStore(StoreName);
      const keys = files.getAllKeys();
      const values = files.getAll();
      transaction.oncomplete = () => resolve(keys.result.map((key, i) => [key, values.result[i]]));
      transaction.onabort = () => reject(transaction.error);
    });
  }

  function restore(entries) {
    // Folders before the files in them.
    entries.sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0));
    const restored = [];
    for (const [path, entry] of entries) {
      const isInFolder = typeof path === "string" && path.startsWith(folder + "/");
      const time = entry?.timestamp instanceof Date ? entry.timestamp.getTime() : NaN;
      if (isInFolder && !isNaN(time) && FS.isDir(entry.mode)) {
        FS.mkdirTree(path);
      } else if (isInFolder && !isNaN(time) && FS.isFile(entry.mode) && entry.contents instanceof Uint8Array) {
        FS.writeFile(path, entry.contents);
      } else {
        // Left in IndexedDB as it is: the store never overwrites or removes what it cannot read.
        console.warn("fingertip-rally: the saved entry " + String(path) + " is not a file or folder of the game; it is skipped");
        continue;
      }
      FS.utime(path, time, time);
      restored.push(path);
    }
    // A folder's time changes as its files are made: each is as saved once all are there.
    for (const path of restored) {
      copied.set(path, signature(FS.stat(path)));
    }
  }

  function useDatabase(db) {
    database = db;
    // Another tab upgrading, or the browser clearing the site's data: the store opens it again
    // and writes everything, since what it wrote may be gone.
    const forget = () => {
      db.close();
      if (database === db) {
        database = null;
        copied.clear();
      }
    };
    db.onversionchange = forget;
    db.onclose = forget;
  }

  function keepForVisitOnly(reason) {
    isVisitOnly = true;
    isReady = true;
    console.warn("fingertip-rally: progress is kept for this visit only: " + reason);
    report("visit", reason);
  }

  // Reads the saved progress into the folder; the game may start when it resolves, whatever
  // happened (the store has then told the page).
  async function open(fileSystem, path, onReport) {
    FS = fileSystem;
    folder = path;
    report = onReport;
    FS.mkdir(folder);
    if (typeof indexedDB === "undefined" || indexedDB === null) {
      keepForVisitOnly("this browser has no IndexedDB");
      return;
    }
    let failure = null;
    for (let attempt = 0; attempt < OpenAttempts; ++attempt) {
      if (attempt > 0) {
        await wait(FirstRetryMs * attempt / 2);
      }
      let db = null;
      try {
        db = await openDatabase();
        restore(await readAll(db));
        useDatabase(db);
        isReady = true;
        timer = setTimeout(copy, CopyEveryMs);
        return;
      } catch (error) {
        db?.close();
        failure = error;
      }
    }
    keepForVisitOnly("the saved progress cannot be read (" + describe(failure) + ")");
  }

  function finish(error, waiters) {
    isCopying = false;
    if (error) {
      if (retryMs === 0) {
        console.error("fingertip-rally: progress not saved to the browser's storage: " + describe(error));
        report("unsaved", describe(error));
      }
      retryMs = Math.min(retryMs === 0 ? FirstRetryMs : retryMs * 2, LongestRetryMs);
    } else if (retryMs !== 0) {
      console.log("fingertip-rally: progress saved to the browser's storage again");
      report("saved");
      retryMs = 0;
    }
    clearTimeout(timer);
    timer = setTimeout(copy, retryMs || CopyEveryMs);
    for (const resolve of waiters) {
      resolve(error);
    }
    if (isCopyAgain) {
      isCopyAgain = false;
      copy();
    }
  }

  // Copies every path that changed since the last copy, and removes those that went.
  function copy() {
    if (isCopying) {
      isCopyAgain = true;
      return;
    }
    const waiters = nextWaiters;
    nextWaiters = [];
    // Nothing is written before the saved progress has been read, nor over it when it could not be.
    if (!isReady || isVisitOnly) {
      waiters.forEach((resolve) => resolve(null));
      return;
    }
    isCopying = true;
    if (database === null) {
      openDatabase().then((db) => {
        useDatabase(db);
        isCopying = false;
        nextWaiters.push(...waiters);
        copy();
      }, (error) => finish(error, waiters));
      return;
    }
    let transaction = null;
    try {
      const found = new Map();
      const folders = [folder];
      while (folders.length > 0) {
        const parent = folders.pop();
        for (const name of FS.readdir(parent)) {
          if (name !== "." && name !== "..") {
            const path = parent + "/" + name;
            const stat = FS.stat(path);
            found.set(path, stat);
            if (FS.isDir(stat.mode)) {
              folders.push(path);
            }
          }
        }
      }
      const written = new Map();
      for (const [path, stat] of found) {
        if (copied.get(path) !== signature(stat)) {
          written.set(path, signature(stat));
        }
      }
      const removed = [...copied.keys()].filter((path) => !found.has(path));
      if (written.size === 0 && removed.length === 0) {
        finish(null, waiters);
        return;
      }
      transaction = database.transaction(StoreName, "readwrite");
      transaction.oncomplete = () => {
        written.forEach((value, path) => copied.set(path, value));
        removed.forEach((path) => copied.delete(path));
        finish(null, waiters);
      };
      transaction.onabort = () => finish(transaction.error ?? new Error("the browser cancelled the write"), waiters);
      const files = transaction.objectStore(StoreName);
      for (const path of written.keys()) {
        const stat = found.get(path);
        const entry = { timestamp: stat.mtime, mode: stat.mode };
        if (FS.isFile(stat.mode)) {
          entry.contents = FS.readFile(path);
        }
        files.put(entry, path);
      }
      removed.forEach((path) => files.delete(path));
      // Sent now rather than when this task ends: the page may be going away.
      transaction.commit?.();
    } catch (error) {
      if (transaction !== null) {
        transaction.onabort = () => finish(error, waiters);
        try {
          transaction.abort();
          return;
        } catch {
          // already over: report the error itself
        }
      }
      finish(error, waiters);
    }
  }

  // Copies now (or as soon as the copy under way ends); resolves with the copy's error, or null.
  function flush() {
    return new Promise((resolve) => {
      nextWaiters.push(resolve);
      copy();
    });
  }

  return { open, flush, isVisitOnly: () => isVisitOnly };
})();
