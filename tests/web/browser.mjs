// The headless Chromium the web tests drive: found on the PATH (or FR_CHROMIUM), with WebGL 2 on
// the CPU (SwiftShader) and none of the browser's own network traffic.
import { execFileSync } from "node:child_process";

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

export const browserArgs = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-quic",
  "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync"];
