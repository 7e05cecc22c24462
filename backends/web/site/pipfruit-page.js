// The page around the game: sizes the canvas as the native launch sizes its
// surface, shows the loading screen, the tap-to-start cover (whose tap is
// also the game's), an activity on its way and a download that failed
// (pipfruit-pack.js brings the files), forwards
// touches, the mouse, the back key, history back and visibility, and puts
// each frame's pixels on the canvas. pipfruitControl(line) answers one
// control-protocol line, as the headless runtime does.
'use strict';

const pipfruitPage = (() => {
  // The layout is 1024 x 768 units, drawn wide up to 16:9, chosen once at
  // the start. A screen wider still shows the play area at the layout's
  // shape, centred, the scene's backgrounds beside it as far as they are
  // painted: to 20:9 on the wide layout. Beyond that the canvas is letterboxed.
  const kHeight = 768, kNarrowest = 4 / 3, kWidest = 16 / 9, kWidestCanvas = 20 / 9;
  const kQueryOptions = ['seed', 'clock', 'board-chooser', 'review'];
  const canvas = document.getElementById('canvas');
  canvas.getContext('2d', {alpha: false});  // the program puts its frames on it
  // On virtual time the canvas is the layout's own size, as a native screenshot.
  const virtualTime = new URLSearchParams(location.search).get('time') === 'virtual';
  let started = false, layout = null;

  function landscape() {
    const w = window.innerWidth, h = window.innerHeight;
    return {width: Math.max(w, h), height: Math.min(w, h)};
  }
  const shapeOf = (screen, narrowest, widest) =>
    Math.min(widest, Math.max(narrowest, screen.width / Math.max(1, screen.height)));
  function surfaceFor(screen) {
    return {width: Math.round(kHeight * shapeOf(screen, kNarrowest, kWidest)), height: kHeight};
  }
  // The screen's shape, holding the layout's pixels one for one.
  function canvasFor(screen, surface) {
    if (virtualTime) return surface;
    const aspect = shapeOf(screen, kNarrowest, kWidestCanvas);
    if (aspect >= surface.width / surface.height) return {width: Math.round(surface.height * aspect), height: surface.height};
    return {width: surface.width, height: Math.round(surface.width / aspect)};
  }
  // The canvas as large as the window allows, centred.
  function place() {
    const screen = landscape();
    const size = canvasFor(screen, layout || surfaceFor(screen));
    if (canvas.width !== size.width || canvas.height !== size.height) {
      canvas.width = size.width;
      canvas.height = size.height;
      if (started) Module._pipfruit_resize(size.width, size.height);
    }
    const w = window.innerWidth, h = window.innerHeight;
    const scale = Math.min(w / size.width, h / size.height);
    canvas.style.width = `${size.width * scale}px`;
    canvas.style.height = `${size.height * scale}px`;
    canvas.style.left = `${(w - size.width * scale) / 2}px`;
    canvas.style.top = `${(h - size.height * scale) / 2}px`;
  }
  // The play area on the page, in CSS pixels: the layout's pixels, centred
  // on the canvas, as the program places them.
  function playArea() {
    const box = canvas.getBoundingClientRect();
    const surface = layout || surfaceFor(landscape());
    const across = box.width / canvas.width, down = box.height / canvas.height;
    return {left: box.left + Math.floor((canvas.width - surface.width) / 2) * across,
            top: box.top + Math.floor((canvas.height - surface.height) / 2) * down,
            width: surface.width * across, height: surface.height * down};
  }

  // The last few seconds of frames, for measuring (see docs/performance.md).
  const kKeptFrames = 600;
  const costs = [];
  let shown = 0, firstFrameAt = 0;
  function frameCost(frameMs, showMs) {
    if (++shown === 1) firstFrameAt = performance.now();
    costs.push([frameMs, showMs]);
    if (costs.length > kKeptFrames) costs.shift();
  }

  function failed(why) {
    document.getElementById('failure-text').textContent = `Pipfruit cannot start: ${why}`;
    document.getElementById('failure').classList.remove('hidden');
    document.getElementById('loading').classList.add('hidden');
  }
  const show = (id, on) => document.getElementById(id).classList.toggle('hidden', !on);

  // The URL's query as command-line words, so the command line's checks
  // apply; and the language whose voices the page fetched.
  function queryWords() {
    const query = new URLSearchParams(location.search);
    let words = `--language\n${pipfruitPack.language}\n`;
    for (const name of kQueryOptions) {
      if (query.has(name)) words += `--${name}\n${query.get(name)}\n`;
    }
    return words;
  }

  function canvasPixel(clientX, clientY) {
    const box = canvas.getBoundingClientRect();
    return {x: (clientX - box.left) * canvas.width / box.width,
            y: (clientY - box.top) * canvas.height / box.height};
  }
  const kPhase = {start: 0, move: 1, end: 2, cancel: 3};
  const kMouse = 1, kFinger = 2;
  function pointer(phase, kind, id, clientX, clientY) {
    if (!started) return;
    const at = canvasPixel(clientX, clientY);
    Module._pipfruit_pointer(phase, kind, id, at.x, at.y);
  }
  function onTouch(phase) {
    return (event) => {
      event.preventDefault();
      for (const t of event.changedTouches) pointer(phase, kFinger, t.identifier, t.clientX, t.clientY);
      if (phase === kPhase.end) pipfruitAudio.unlock();
    };
  }
  function listen() {
    const options = {passive: false};
    canvas.addEventListener('touchstart', onTouch(kPhase.start), options);
    canvas.addEventListener('touchmove', onTouch(kPhase.move), options);
    canvas.addEventListener('touchend', onTouch(kPhase.end), options);
    canvas.addEventListener('touchcancel', onTouch(kPhase.cancel), options);
    canvas.addEventListener('mousedown', (e) => {
      if (e.button === 0) pointer(kPhase.start, kMouse, 0, e.clientX, e.clientY);
    });
    window.addEventListener('mousemove', (e) => pointer(kPhase.move, kMouse, 0, e.clientX, e.clientY));
    window.addEventListener('mouseup', (e) => {
      if (e.button !== 0) return;
      pointer(kPhase.end, kMouse, 0, e.clientX, e.clientY);
      pipfruitAudio.unlock();
    });
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    const isBack = (e) => e.key === 'Escape' || e.key === 'Backspace';
    window.addEventListener('keydown', (e) => {
      if (!isBack(e)) return;
      e.preventDefault();
      if (!e.repeat && started) Module._pipfruit_back(1);
    });
    window.addEventListener('keyup', (e) => {
      if (!isBack(e)) return;
      e.preventDefault();
      if (started) Module._pipfruit_back(0);
    });
    // The browser's back button or gesture is the back key: one entry of
    // history is kept in hand for it, and put back each time.
    history.pushState({pipfruit: true}, '');
    window.addEventListener('popstate', () => {
      if (started) {
        Module._pipfruit_back(1);
        Module._pipfruit_back(0);
      }
      history.pushState({pipfruit: true}, '');
    });
    document.addEventListener('visibilitychange', () => {
      if (started) Module._pipfruit_visible(document.hidden ? 0 : 1);
    });
    window.addEventListener('resize', place);
    window.addEventListener('orientationchange', place);
  }

  // The cover's tap lets the sound out and is the game's tap too: on the
  // play button under it, it presses play.
  function offerStart() {
    if (!pipfruitAudio.needsGesture()) return;
    const cover = document.getElementById('start');
    cover.classList.remove('hidden');
    const go = (kind, id, x, y) => {
      pipfruitAudio.unlock();
      cover.classList.add('hidden');
      pointer(kPhase.start, kind, id, x, y);
      pointer(kPhase.end, kind, id, x, y);
    };
    cover.addEventListener('touchend', (event) => {
      event.preventDefault();
      const t = event.changedTouches[0];
      if (t) go(kFinger, t.identifier, t.clientX, t.clientY);
    }, {passive: false});
    cover.addEventListener('click', (event) => go(kMouse, 0, event.clientX, event.clientY));
  }

  function start() {
    layout = surfaceFor(landscape());
    place();
    document.getElementById('loading').classList.add('hidden');
    show('offline', false);  // what the start waited for has come
    listen();
    // time=virtual: the page is driven by pipfruitControl alone, on virtual time.
    const time = new URLSearchParams(location.search).get('time') || '';
    const ok = Module.ccall('pipfruit_start', 'number', ['string', 'string', 'number', 'number', 'number', 'number'],
                            [queryWords(), time, layout.width, layout.height, canvas.width, canvas.height]);
    if (!ok) return;
    started = true;
    if (!virtualTime) offerStart();  // on virtual time the page is silent
  }

  // The fruit fills from the bottom as the first files come in.
  let loadedShare = 0;
  function loaded(share) {
    loadedShare = Math.max(loadedShare, Math.min(1, share));
    const percent = Math.round(100 * loadedShare);
    document.getElementById('loading-fill').style.clipPath = `inset(${100 - percent}% 0 0 0)`;
    document.getElementById('loading-fruit').setAttribute('aria-valuenow', String(percent));
  }

  // The store's files that localStorage would not take (full, refused),
  // kept in the page's cache instead; read back before the game starts.
  const kStoreCache = 'pipfruit-store';
  const keptStore = new Map();
  const storeCache = () => ('caches' in self ? caches.open(kStoreCache) : Promise.reject(new Error('no cache')));
  const storePath = (name) => new URL(`store/${encodeURIComponent(name)}`, location.href).href;
  let storeRead = false;
  storeCache().then(async (cache) => {
    for (const request of await cache.keys()) {
      const name = decodeURIComponent(new URL(request.url).pathname.split('/').pop());
      keptStore.set(name, new Uint8Array(await (await cache.match(request)).arrayBuffer()));
    }
  }).catch(() => {}).then(() => {
    storeRead = true;
    startWhenReady();
  });
  function keepStoreFile(name, bytes) {
    if (bytes) keptStore.set(name, bytes);
    else if (!keptStore.delete(name)) return;
    storeCache().then((cache) => (bytes ? cache.put(storePath(name), new Response(bytes)) : cache.delete(storePath(name))))
      .catch(() => {});
  }

  // The game starts once its program runs, the home screen's files are in
  // (on virtual time, driven line by line, all files) and the store is read.
  let runtimeReady = false, starting = false;
  function startWhenReady() {
    const filesIn = virtualTime ? pipfruitPack.complete : pipfruitPack.homeArrived;
    if (runtimeReady && filesIn && storeRead && !started && !starting) {
      starting = true;
      start();
    }
  }

  function loadProgram(bytes) {
    const script = document.createElement('script');
    script.src = URL.createObjectURL(new Blob([bytes], {type: 'text/javascript'}));
    document.body.appendChild(script);
  }

  const loading = pipfruitPack.load({
    onProgress: loaded,
    onFailure: (on) => show('offline', on),
    onWaiting: (on) => show('coming', on && started),
    onArrived: () => {
      if (started) Module._pipfruit_files_arrived();
      startWhenReady();
    },
    onProgram: loadProgram,
  });
  document.getElementById('retry').addEventListener('click', () => pipfruitPack.retry());

  // The program's wasm comes with the rest, checked and kept; tried until it comes.
  function instantiateWasm(imports, done) {
    const attempt = () => loading.wasm()
      .then((bytes) => WebAssembly.instantiate(bytes, imports))
      .then((made) => done(made.instance, made.module))
      .catch(() => setTimeout(attempt, 1000));
    attempt();
    return {};
  }
  function runtimeInitialized() {
    pipfruitPack.fileSystemReady();
    runtimeReady = true;
    startWhenReady();
  }

  // Offline, the service worker answers with the page kept here: asked
  // again, it comes from the browser's own copy (checked, not sent again).
  function keepThePage() {
    caches.open('pipfruit-files')
      .then((kept) => fetch(location.href).then((page) => page.ok && kept.put(new URL('./', location.href).href, page)))
      .catch(() => {});
  }
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').then(() => navigator.serviceWorker.ready).then(keepThePage)
      .catch(() => {});
  }
  place();
  return {frameCost, failed, start, instantiateWasm, runtimeInitialized, keptStore, keepStoreFile, playArea,
          get started() { return started; },
          get frameCosts() { return costs.slice(); }, get framesShown() { return shown; },
          get firstFrameAt() { return firstFrameAt; }};
})();

var Module = {
  canvas: document.getElementById('canvas'),
  noExitRuntime: true,
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  instantiateWasm: (imports, done) => pipfruitPage.instantiateWasm(imports, done),
  onRuntimeInitialized: () => pipfruitPage.runtimeInitialized(),
  onAbort: (why) => pipfruitPage.failed(String(why)),
};

function pipfruitControl(line) {
  if (!pipfruitPage.started) return JSON.stringify({ok: false, error: 'the game has not started'});
  return Module.ccall('pipfruit_control', 'string', ['string'], [String(line)]);
}
