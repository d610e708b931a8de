"use strict";
// The first load, as a phone on a slow line sees it. The game's code and the title's data package
// are fetched side by side and counted into the page's progress bar, the code compiled as it
// arrives; the game's script, fetched meanwhile, runs once both are in and takes the package from
// here. Once the game runs, the files the title does without (the music, the regular face) come
// one by one into its file system, and the game is told of each (src/app/web/LateFileArrivals.cpp),
// so that a track starts when its file is there. The build lists the files and their sizes in
// fingertip-rally-files.json (cmake/WebLoadFiles.cmake).
window.GameLoader = (() => {
  const ListUrl = "fingertip-rally-files.json";

  // The response of url, or an error that names it.
  const fetchFile = async (url) => {
    let response;
    try {
      response = await fetch(url);
    } catch (error) {
      throw new Error(url + " cannot be loaded: " + error.message);
    }
    if (!response.ok) {
      throw new Error(url + " cannot be loaded: " + response.status + " " + response.statusText);
    }
    return response;
  };

  // The same body with the given type, every chunk's size told to count as it passes. The sizes
  // are of the files themselves, whatever the compression on the way.
  const counted = (url, response, count, type) => {
    const reader = response.body.getReader();
    const body = new ReadableStream({
      async pull(controller) {
        let chunk;
        try {
          chunk = await reader.read();
        } catch (error) {
          controller.error(new Error(url + " stopped arriving: " + error.message));
          return;
        }
        if (chunk.done) {
          controller.close();
          return;
        }
        count(chunk.value.byteLength);
        controller.enqueue(chunk.value);
      },
    });
    return new Response(body, { headers: { "Content-Type": type } });
  };

  const megabytes = (bytes) => (bytes / 1e6).toFixed(1);

  // The late files in the list's order, each written where the game looks for it. One that cannot
  // be fetched is reported and skipped: the game then goes on without that track or face.
  const fetchLateFiles = async (Module, late, isRunning) => {
    const started = performance.now();
    for (const [index, file] of late.files.entries()) {
      try {
        const bytes = new Uint8Array(await (await fetchFile(late.url + file.name)).arrayBuffer());
        const path = late.into + file.name;
        Module.FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
        Module.FS.writeFile(path, bytes);
      } catch (error) {
        console.error("fingertip-rally: " + error.message + "; the game goes on without it");
      }
      if (!isRunning()) {
        return;
      }
      Module._fr_LateFileArrived(index === late.files.length - 1 ? 1 : 0);
    }
    if (late.files.length === 0) {
      Module._fr_LateFileArrived(1);
    }
    console.log("fingertip-rally: the files after the title are in after " +
      Math.round(performance.now() - started) + " ms");
  };

  // Loads the game that Module describes: bar (a <progress>) and bytes (its caption) show what
  // has arrived; fail(message) is told what could not be loaded.
  const start = (Module, { bar, bytes, fail }) => {
    let isRunning = true;
    for (const hook of ["onExit", "onAbort"]) {
      const before = Module[hook];
      Module[hook] = (...args) => {
        isRunning = false;
        if (before) {
          before(...args);
        }
      };
    }
    fetchFile(ListUrl).then((response) => response.json().catch((error) => {
      throw new Error(ListUrl + " is not the list of the game's files: " + error.message);
    })).then((list) => {
      const total = list.code.bytes + list.data.bytes;
      let loaded = 0;
      const count = (chunk) => {
        loaded += chunk;
        bar.max = total;
        bar.value = Math.min(loaded, total);
        bytes.textContent = megabytes(loaded) + " / " + megabytes(total) + " MB";
      };
      count(0);
      const preload = document.createElement("link");
      preload.rel = "preload";
      preload.as = "script";
      preload.href = list.script;
      document.head.appendChild(preload);
      const code = fetchFile(list.code.url).then((response) =>
        WebAssembly.compileStreaming(counted(list.code.url, response, count, "application/wasm")).catch((error) => {
          throw new Error(list.code.url + " cannot be compiled: " + error.message);
        }));
      const data = fetchFile(list.data.url)
        .then((response) => counted(list.data.url, response, count, "application/octet-stream").arrayBuffer());
      return Promise.all([code, data]).then(([module, buffer]) => {
        Module.instantiateWasm = (imports, receive) => {
          WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module),
            (error) => fail("the game's code cannot be started: " + error.message));
          return {};
        };
        Module.getPreloadedPackage = () => buffer;
        Module.postRun = [...(Module.postRun ?? []), () => fetchLateFiles(Module, list.late, () => isRunning)];
        const game = document.createElement("script");
        game.src = list.script;
        game.onerror = () => fail(list.script + " cannot be loaded");
        document.body.appendChild(game);
      });
    }).catch((error) => fail(error.message));
  };

  return { start };
})();
