// Serves a folder on 127.0.0.1 only, with the types a browser wants for the
// game's files, as a web host would: text and wasm gzipped, files named by
// their bytes kept by the browser for good, the others checked each time
// (an ETag, answered 304 when unchanged); and a count of the answers with a
// body and of the bytes sent, per path (`stats`).
// Run: node serve.mjs FOLDER [PORT]; prints the URL, then serves.
import {createServer} from 'node:http';
import {createHash} from 'node:crypto';
import {gzipSync} from 'node:zlib';
import {readFile, stat} from 'node:fs/promises';
import {extname, join, normalize, resolve, sep} from 'node:path';
import {pathToFileURL} from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.json': 'application/json',
  '.png': 'image/png', '.bin': 'application/octet-stream',
};
const kGzipped = new Set(['.html', '.js', '.css', '.wasm', '.webmanifest', '.svg', '.json']);
const kNamedByBytes = /-[0-9a-f]{12}\.[a-z]+$/;

// Resolves with {server, url, stats} once listening; port 0 picks a free one.
// stats: path -> {requests, bytes}; stats.clear() starts the count again.
export function serve(folder, port = 0) {
  const root = resolve(folder);
  const stats = new Map();
  const count = (path, bytes) => {
    const s = stats.get(path) || {requests: 0, bytes: 0};
    s.requests += 1;
    s.bytes += bytes;
    stats.set(path, s);
  };
  const server = createServer(async (request, response) => {
    try {
      let path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
      if (path.endsWith('/')) path += 'index.html';
      const file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) throw new Error('outside');
      if (!(await stat(file)).isFile()) throw new Error('not a file');
      let body = await readFile(file);
      const tag = `"${createHash('sha256').update(body).digest('hex').slice(0, 16)}"`;
      const headers = {'Content-Type': kTypes[extname(file)] || 'application/octet-stream', ETag: tag,
                       'Cache-Control': kNamedByBytes.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache'};
      if (request.headers['if-none-match'] === tag) {
        response.writeHead(304, headers);
        response.end();
        return;
      }
      if (kGzipped.has(extname(file)) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        body = gzipSync(body);
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(body);
      count(path, body.length);
    } catch (e) {
      response.writeHead(404, {'Content-Type': 'text/plain'});
      response.end('not found');
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done({server, stats, url: `http://127.0.0.1:${server.address().port}/`}));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder, port] = process.argv.slice(2);
  const {url} = await serve(folder || '.', Number(port || 8080));
  console.log(url);
}
