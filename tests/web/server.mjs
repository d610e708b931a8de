// The web tests' own server on 127.0.0.1, serving a build as the README asks a real server to:
// the precompressed copy (.br, else .gz) of a file when the browser accepts it, sent with the
// original's type and Content-Encoding, revalidated on every visit (no-cache with an ETag, so a
// reload gets 304 Not Modified), and 404 for anything outside the folders served.
import { createServer } from "node:http";
import { readFileSync, statSync } from "node:fs";
import { extname, resolve, sep } from "node:path";

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".json": "application/json", ".txt": "text/plain",
  ".ogg": "audio/ogg", ".otf": "font/otf", ".webmanifest": "application/manifest+json", ".png": "image/png" };
const encodings = [["br", ".br"], ["gzip", ".gz"]];

function fileIn(folder, rest) {
  const file = resolve(folder, decodeURIComponent(rest || "index.html"));
  return file.startsWith(folder + sep) ? file : null;
}

function isFile(file) {
  try {
    return statSync(file).isFile();
  } catch {
    return false;
  }
}

// folders: URL prefix ("/", "/scripts/") to folder, the longest prefix first. texts: exact paths
// answered with generated text. gate(path): awaited before a file is answered; it may hold the
// answer back, or return a status (404) to send instead. isPlain: never the compressed copies,
// as a server that knows nothing of them.
export async function startServer({ folders, texts = {}, gate = async () => null, isPlain = false }) {
  const prefixes = Object.keys(folders).sort((a, b) => b.length - a.length);
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, "http://127.0.0.1").pathname;
    if (path in texts) {
      response.writeHead(200, { "Content-Type": "text/plain", "Cache-Control": "no-store" });
      response.end(texts[path]);
      return;
    }
    const prefix = prefixes.find((p) => path.startsWith(p));
    const file = prefix === undefined ? null : fileIn(resolve(folders[prefix]), path.slice(prefix.length));
    const refused = await gate(path);
    if (file === null || refused || !isFile(file)) {
      response.writeHead(refused ?? 404);
      response.end();
      return;
    }
    const accepted = request.headers["accept-encoding"] ?? "";
    const [encoding, suffix] = isPlain ? [null, ""] :
      encodings.find(([name, ending]) => accepted.includes(name) && isFile(file + ending)) ?? [null, ""];
    const sent = file + suffix;
    const { size, mtimeMs } = statSync(sent);
    const etag = `"${size.toString(16)}-${Math.floor(mtimeMs).toString(16)}${suffix}"`;
    const headers = { "Content-Type": types[extname(file)] ?? "application/octet-stream", "Cache-Control": "no-cache",
      "ETag": etag, "Vary": "Accept-Encoding" };
    if (encoding !== null) {
      headers["Content-Encoding"] = encoding;
    }
    if (request.headers["if-none-match"] === etag) {
      response.writeHead(304, headers);
      response.end();
      return;
    }
    response.writeHead(200, { ...headers, "Content-Length": size });
    response.end(readFileSync(sent));
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  return { origin: `http://127.0.0.1:${server.address().port}`, close: () => server.close() };
}
