// The game's files over the network: the program, then the pack in bundles
// by screen (the list, with each bundle's length and digest, is in
// index.html as pipfruitSite). The home screen's come first; the rest follow
// in the background in the order a child needs them, and a screen asked for
// before its files are here has them sent for at once while the game waits.
// Each file is checked (length, digest) and kept in the browser's cache, so
// nothing comes twice and the game is whole offline once all came once. A
// failed or cut-short download is tried again, by itself once the link is
// back, and a wait the child sees says so with a button to try again.
// The voices are the page's language's only: `lang=CODE` in the query, else
// the browser's first language the site has, else English.
'use strict';

// The language the page speaks and, when it is not the one asked for, one
// line saying so. A language is matched by its first subtag: "fr-CA" and
// "zh-Hans-CN" are fr and zh.
function pipfruitLanguage(asked, browser, available) {
  const kEnglish = 'en';
  const code = (tag) => String(tag).split(/[-_]/)[0].toLowerCase();
  if (asked) {
    if (available.includes(code(asked))) return {code: code(asked), note: ''};
    return {code: kEnglish, note: `pipfruit: no voices for the language '${asked}'; speaking English`};
  }
  const found = browser.find((tag) => available.includes(code(tag)));
  if (found) return {code: code(found), note: ''};
  const said = browser.length ? `'${browser[0]}'` : 'no language';
  return {code: kEnglish, note: `pipfruit: the browser names ${said}, which has no voices here; speaking English`};
}

const pipfruitPack = (() => {
  const kCache = 'pipfruit-files';
  const kFolder = '/pack';
  const kHome = 'MainScreen';
  const kRetryMs = [1000, 2000, 4000, 8000];
  const site = pipfruitSite;
  const language = pipfruitLanguage(new URLSearchParams(location.search).get('lang'),
                                    navigator.languages || [navigator.language].filter(Boolean), site.languages);
  if (language.note) console.warn(language.note);
  // A bundle of voices is the language's own.
  const bundles = site.bundles.map((b) => (b.voices ? {name: b.name, ...b.voices[language.code]} : b));
  const byName = new Map(bundles.map((b) => [b.name, b]));
  const holder = new Map(bundles.flatMap((b) => b.files.map(([file]) => [`${kFolder}/${file}`, b.name])));
  const arrived = new Set();   // bundles whose files are in the file system
  const bytesOf = new Map();   // bundle -> its bytes, until the file system takes them
  const pending = new Map();   // url -> promise of its checked bytes
  const failed = new Set();    // urls whose last try failed
  const order = bundles.map((b) => b.name);  // what the background sends next
  let fsReady = false, fetching = false, retries = 0, retryTimer = 0;
  let awaited = kHome;  // the screen the child waits for, if any: first the home screen
  const listeners = {progress: () => {}, failure: () => {}, waiting: () => {}, arrived: () => {}};

  let cachePromise;
  function cache() {
    if (!cachePromise) cachePromise = ('caches' in self ? caches.open(kCache) : Promise.reject(new Error('no cache')))
      .catch(() => null);  // a browser without the cache (or refusing it) just fetches
    return cachePromise;
  }

  async function digest(bytes) {
    if (!(self.crypto && crypto.subtle)) return null;  // only the length is checked then
    const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
    return Array.from(hash, (b) => b.toString(16).padStart(2, '0')).join('');
  }

  async function checked(entry, bytes) {
    if (bytes.length !== entry.bytes) throw new Error(`${entry.url}: ${bytes.length} of ${entry.bytes} bytes`);
    const sum = await digest(bytes);
    if (sum !== null && sum !== entry.sha256) throw new Error(`${entry.url}: its digest does not match`);
    return bytes;
  }

  // The body as it comes, so the loading screen can fill.
  async function download(entry, onBytes) {
    // After a failure, past any copy the browser may hold.
    const answer = await fetch(entry.url, {cache: failed.has(entry.url) ? 'reload' : 'default'});
    if (!answer.ok) throw new Error(`${entry.url}: ${answer.status}`);
    if (!answer.body) return new Uint8Array(await answer.arrayBuffer());
    const reader = answer.body.getReader(), parts = [];
    let got = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      parts.push(value);
      got += value.length;
      onBytes(got);
    }
    const bytes = new Uint8Array(got);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes;
  }

  // A file's checked bytes: kept ones, or fetched, checked and kept.
  function get(entry, onBytes = () => {}) {
    if (pending.has(entry.url)) return pending.get(entry.url);
    const promise = (async () => {
      const kept = await cache();
      const hit = kept && await kept.match(entry.url);
      if (hit) {
        try {
          return await checked(entry, new Uint8Array(await hit.arrayBuffer()));
        } catch (e) {
          await kept.delete(entry.url);  // spoilt: fetched again below
        }
      }
      const bytes = await checked(entry, await download(entry, onBytes));
      if (kept) {
        await kept.put(entry.url, new Response(bytes, {headers: {'Content-Type': 'application/octet-stream'}}))
          .catch(() => {});  // storage full: the game still plays, online
      }
      failed.delete(entry.url);
      retries = 0;
      return bytes;
    })();
    pending.set(entry.url, promise);
    promise.catch((e) => {
      pending.delete(entry.url);
      failed.add(entry.url);
      console.warn(`pipfruit: ${e.message || e}`);
      retryLater();
    });
    return promise;
  }

  function writeBundle(name) {
    const bundle = byName.get(name), bytes = bytesOf.get(name);
    try { FS.mkdir(kFolder); } catch (e) { /* there already */ }
    let at = 0;
    for (const [file, size] of bundle.files) {
      const path = `${kFolder}/${file}`;
      const folder = path.substring(0, path.lastIndexOf('/'));
      if (folder !== kFolder && FS.mkdirTree) FS.mkdirTree(folder);
      FS.writeFile(path, bytes.subarray(at, at + size));
      at += size;
    }
    bytesOf.delete(name);
    arrived.add(name);
  }

  function land(name, bytes) {
    bytesOf.set(name, bytes);
    if (fsReady) writeBundle(name);
    if (awaited && (site.needs[awaited] || []).every((n) => arrived.has(n) || bytesOf.has(n))) {
      awaited = '';
      listeners.failure(false);
      listeners.waiting(false);
    }
    listeners.arrived(name);
  }

  function fetchBundle(name, onBytes) {
    return get(byName.get(name), onBytes).then((bytes) => {
      if (!arrived.has(name) && !bytesOf.has(name)) land(name, bytes);
    });
  }

  // One bundle after another, the front of `order` first; one that fails
  // is passed over until a retry (retryLater's, the button's, the link's),
  // which tries the failed ones again at once.
  let again = false;
  async function background() {
    if (fetching) {
      again = true;
      return;
    }
    fetching = true;
    const passed = new Set();
    try {
      for (;;) {
        if (again) {
          again = false;
          passed.clear();
        }
        const next = order.find((n) => !arrived.has(n) && !bytesOf.has(n) && !passed.has(n));
        if (!next) break;
        await fetchBundle(next).catch(() => passed.add(next));
      }
      if (!passed.size) prune();
    } finally {
      fetching = false;
    }
  }

  function retryLater() {
    clearTimeout(retryTimer);
    const wait = kRetryMs[Math.min(retries, kRetryMs.length - 1)];
    ++retries;
    if (awaited) listeners.failure(true);  // in the background a failure waits quietly
    retryTimer = setTimeout(retry, wait);
  }
  // The message stays until what the child waits for has come.
  function retry() {
    clearTimeout(retryTimer);
    if (onRetry) onRetry();
    if (awaited) sendFor(awaited);
    background();
  }
  let onRetry = null;
  window.addEventListener('online', () => {
    retries = 0;
    retry();
  });

  // Files of older versions, kept under names no longer used, are dropped.
  async function prune() {
    const kept = await cache();
    if (!kept) return;
    // Every language's are current: another child at this browser may speak another.
    const every = site.bundles.flatMap((b) => (b.voices ? Object.values(b.voices) : [b]));
    const current = new Set([site.program.url, site.wasm.url, ...every.map((b) => b.url)]
      .map((u) => new URL(u, location.href).href));
    for (const request of await kept.keys()) {
      const url = new URL(request.url);
      if (/-[0-9a-f]{12}\.(bin|wasm)$|^\/?pipfruit-[0-9a-f]{12}\.js$/.test(url.pathname.split('/').pop()) &&
          !current.has(url.href)) {
        await kept.delete(request);
      }
    }
  }

  // Whether every bundle `screen` needs is in; if not, they are sent for at
  // once, beside whatever the background is fetching (which may be slow or
  // stuck), and go first in its order.
  function ready(screen) {
    const needs = site.needs[screen] || [];
    const missing = needs.filter((n) => !arrived.has(n));
    if (!missing.length) return true;
    order.sort((a, b) => (missing.includes(b) ? 1 : 0) - (missing.includes(a) ? 1 : 0));
    if (awaited !== screen) {
      awaited = screen;
      listeners.waiting(true);
      sendFor(screen);
    }
    return false;
  }
  // Whether the file at `path` is one of the pack's still on its way.
  function coming(path) {
    const bundle = holder.get(path);
    return !!bundle && !arrived.has(bundle);
  }
  function sendFor(screen) {
    for (const name of site.needs[screen] || []) {
      if (!arrived.has(name) && !bytesOf.has(name)) fetchBundle(name).catch(() => {});
    }
  }

  // The program, its wasm and the home screen's files (its voices among
  // them), with their progress.
  const homeBundles = () => site.needs[kHome].map((n) => byName.get(n));
  function load({onProgress, onFailure, onWaiting, onArrived, onProgram}) {
    Object.assign(listeners, {progress: onProgress, failure: onFailure, waiting: onWaiting, arrived: onArrived});
    const first = [site.program, site.wasm, ...homeBundles()];
    const total = first.reduce((n, e) => n + e.bytes, 0);
    const got = new Map();
    const progress = (entry) => (n) => {
      got.set(entry.url, n);
      onProgress([...got.values()].reduce((a, b) => a + b, 0) / total);
    };
    const done = (entry) => (bytes) => {
      progress(entry)(entry.bytes);
      return bytes;
    };
    let program, wasm;
    const startFirst = () => {
      if (!program) {
        program = get(site.program, progress(site.program)).then(done(site.program));
        program.then(onProgram).catch(() => {
          program = null;
          listeners.failure(true);  // the game cannot start without it: said until it comes
        });
      }
      if (!wasm) {
        wasm = get(site.wasm, progress(site.wasm)).then(done(site.wasm));
        wasm.catch(() => {
          wasm = null;
          listeners.failure(true);
        });
      }
    };
    onRetry = startFirst;
    startFirst();
    for (const home of homeBundles()) {
      get(home, progress(home)).then(done(home)).then((bytes) => {
        if (!arrived.has(home.name) && !bytesOf.has(home.name)) land(home.name, bytes);
      }).catch(() => {});
    }
    background();
    return {wasm: () => wasm || (startFirst(), wasm)};
  }

  // The program's file system is there: bundles that came before it go in.
  function fileSystemReady() {
    fsReady = true;
    for (const name of [...bytesOf.keys()]) writeBundle(name);
  }

  return {load, ready, coming, retry, fileSystemReady,
          get homeArrived() { return site.needs[kHome].every((n) => arrived.has(n)); },
          get awaited() { return awaited; },
          get complete() { return bundles.every((b) => arrived.has(b.name)); },
          get language() { return language.code; },
          get arrived() { return [...arrived]; }};
})();
