// What a page of the web build needs to open in headless Chromium: the build served from
// 127.0.0.1 (the test scripts of tests/app under /scripts/), the browser's path and its switches.
import { execFileSync } from "node:child_process";
import { createServer } from "node:http";
import { readFileSync, statSync } from "node:fs";
import { dirname, extname, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

export const WebRoot = resolve(dirname(fileURLToPath(import.meta.url)), "../..");

const Types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".txt": "text/plain" };

// WebGL 2 on the CPU (SwiftShader), and none of the browser's own network traffic.
export const BrowserArgs = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-quic",
  "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync"];

export function findChromium() {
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

// Serves the build in folder, and each text of generated at its path; resolves to
// { origin, close() } once it listens.
export async function serveBuild(folder, generated = {}) {
  const buildDir = resolve(folder);
  const scriptsDir = resolve(WebRoot, "tests/app");
  const servedFile = (urlPath) => {
    const [base, rest] = urlPath.startsWith("/scripts/") ? [scriptsDir, urlPath.slice(9)] : [buildDir, urlPath.slice(1)];
    const file = resolve(base, decodeURIComponent(rest || "index.html"));
    return file.startsWith(base + sep) ? file : null;
  };
  const server = createServer((request, response) => {
    const path = new URL(request.url, "http://127.0.0.1").pathname;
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
      response.writeHead(200, { "Content-Type": Types[extname(file)] ?? "application/octet-stream" });
      response.end(readFileSync(file));
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  return { origin: `http://127.0.0.1:${server.address().port}`, close: () => server.close() };
}
