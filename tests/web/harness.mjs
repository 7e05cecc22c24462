// What the browser tests share: the site served on 127.0.0.1, headless
// Chromium with a touch screen, the control protocol through the page, and
// touches at a node of the tree sent as real touch events.
import {execFileSync} from 'node:child_process';
import {existsSync} from 'node:fs';
import {dirname, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

import {chromium, devices} from 'playwright-core';

import {serve} from './serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const kRepo = resolve(here, '../..');
export const kSite = resolve(kRepo, process.env.BUILD_WEB || 'build-web', 'site');
const kDesign = {width: 1024, height: 768};

// Chromium from PIPFRUIT_CHROMIUM, else the first of its usual names on PATH.
function chromiumPath() {
  if (process.env.PIPFRUIT_CHROMIUM) return process.env.PIPFRUIT_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      const found = execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
      if (found) return found;
    } catch (e) { /* not this one */ }
  }
  throw new Error('no Chromium on PATH (set PIPFRUIT_CHROMIUM)');
}

export async function openBrowser() {
  if (!existsSync(resolve(kSite, 'index.html'))) throw new Error(`no site at ${kSite}: run make web-build`);
  const {server, url, stats} = await serve(kSite);
  // Sound without a gesture, so the tests need no tap-to-start; nothing
  // Chromium would fetch for itself.
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    args: ['--autoplay-policy=no-user-gesture-required', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
  });
  return {server, url, stats, browser};
}

// A phone held in landscape, 16:9, with a touch screen; `more`: the
// context's other options (its locale...).
export async function newPhone(browser, base, viewport = {width: 1280, height: 720}, more = {}) {
  const context = await browser.newContext({hasTouch: true, isMobile: true, viewport, ...more});
  const requests = [];
  context.on('request', (r) => requests.push(r.url()));
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  return {context, page, requests, problems};
}

// A phone on a common slow link: Chromium's Pixel 7 held in landscape, in
// English, its network held to 1.6 Mbit/s down, 0.75 up, 150 ms each way.
export const kSlowLink = {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8};
export async function slowPhone(browser) {
  const context = await browser.newContext({...devices['Pixel 7 landscape'], locale: 'en-US'});
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', kSlowLink);
  return {context, page, cdp, problems};
}

// The site's files as the server sent them: each path, how often it came
// with a body, and the bytes of all; and what its files weigh on disk.
export function sent(stats) {
  let bytes = 0;
  const twice = [];
  for (const [path, s] of stats) {
    bytes += s.bytes;
    if (s.requests > 1) twice.push(`${path} ${s.requests} times`);
  }
  return {bytes, twice};
}

export async function startGame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => pipfruitPage.started, null, {timeout: 60000});
}

export async function control(page, command) {
  return JSON.parse(await page.evaluate((line) => pipfruitControl(line), JSON.stringify(command)));
}

export function* nodes(tree) {
  if (!tree) return;
  yield tree;
  for (const child of tree.children || []) yield* nodes(child);
}
export function layerClass(tree) {
  for (const n of nodes(tree)) if (n.type === 'Layer' && n.class) return n.class;
  return '';
}
export async function tree(page) { return (await control(page, {op: 'tree'})).tree; }
export const byFile = (t, file) => [...nodes(t)].filter((n) => n.file === file && n.visible !== false);

// The tests wait on the game's own state and its own clock, never on a fixed
// sleep: a loaded machine slows the page, and the game's time with it. So a
// wait gives up after so many seconds of the game's time; the wall-clock
// limit only ends a wait on a page whose clock stands still.
const kWallLimitSeconds = 600;

// Polls the tree until `met(answer)`, for at most `gameSeconds` of the
// game's time; the events seen meanwhile.
export async function waitFor(page, met, what, gameSeconds = 10) {
  const events = [];
  const wallUntil = Date.now() + kWallLimitSeconds * 1000;
  let from;
  for (;;) {
    const answer = await control(page, {op: 'tree'});
    from ??= answer.t;
    events.push(...answer.events);
    if (met(answer)) return events;
    if (answer.t > from + gameSeconds || Date.now() > wallUntil) throw new Error(what(answer));
    await page.waitForTimeout(50);
  }
}

// Waits until the running layer is of `wanted` class; the events seen meanwhile.
export function waitForLayer(page, wanted, gameSeconds = 10) {
  return waitFor(page, (a) => layerClass(a.tree) === wanted, (a) => `layer ${layerClass(a.tree)} instead of ${wanted}`,
                 gameSeconds);
}

// Waits until the game's clock has moved on by `seconds`; the events meanwhile.
export async function waitForGameTime(page, seconds) {
  const from = (await control(page, {op: 'tree'})).t;
  return waitFor(page, (a) => a.t >= from + seconds, (a) => `the game's clock stood at ${a.t} (from ${from})`,
                 seconds + 1);
}

// The home screen's play button once it has grown in and rests: the node.
export async function restingPlayButton(page) {
  const atRest = (n) => n.opacity === 255 && n.actions === 0 && n.scale[0] === 1 && n.scale[1] === 1;
  let button;
  await waitFor(page, (a) => (button = byFile(a.tree, 'Main_Btn_1.png').find(atRest)) !== undefined,
                () => 'no resting play button on the home screen');
  return button;
}

// A design point (origin lower left) in the page's CSS pixels.
export async function clientPoint(page, x, y) {
  return page.evaluate(([dx, dy, design]) => {
    const box = pipfruitPage.playArea();
    return {x: box.left + dx / design.width * box.width, y: box.top + (1 - dy / design.height) * box.height};
  }, [x, y, kDesign]);
}
export const centre = (node) => [node.box[0] + node.box[2] / 2, node.box[1] + node.box[3] / 2];

export async function tapNode(page, node) {
  const at = await clientPoint(page, ...centre(node));
  await page.touchscreen.tap(at.x, at.y);
}

// One finger from one design point to another, in real touch events.
export async function drag(page, from, to, moves = 12) {
  const cdp = await page.context().newCDPSession(page);
  const point = async (x, y) => [{...(await clientPoint(page, x, y)), id: 1}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: await point(...from)});
  for (let i = 1; i <= moves; ++i) {
    const x = from[0] + (to[0] - from[0]) * i / moves, y = from[1] + (to[1] - from[1]) * i / moves;
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: await point(x, y)});
    await page.waitForTimeout(16);
  }
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await cdp.detach();
}

// From the home screen's play button to the grid chooser, its glide over.
export async function openChooser(page) {
  await tapNode(page, await restingPlayButton(page));
  await waitForLayer(page, 'SubLevel2');
  await waitForGameTime(page, 2.5);
}

// From the chooser through its first tile, every pair of boxes opened by
// touch; the events seen on the way. The celebration is then on.
export async function playMatching(page) {
  await openChooser(page);
  const [tile] = byFile(await tree(page), 'SL2_Lvl1.png');
  if (!tile) throw new Error('no tile 1 on the grid');
  // On a 4:3 screen the strip shows tile 1 in part: tap the part on screen.
  const left = Math.max(0, tile.box[0]), right = Math.min(1024, tile.box[0] + tile.box[2]);
  if (right - left < 100) throw new Error(`tile 1 at ${tile.box}`);
  const at = await clientPoint(page, (left + right) / 2, tile.box[1] + tile.box[3] / 2);
  await page.touchscreen.tap(at.x, at.y);
  const events = await waitForLayer(page, 'W4_MatchingView');
  // The boxes drop in; a slow machine slows the game, so wait on the game,
  // not on the clock: until the boxes stand still.
  const boxesOf = (t) => {
    const boxes = new Map();
    for (const n of nodes(t)) {
      if ((n.file === 'W4_MTCBox1.png' || n.file === 'W4_MTCBox2.png') && n.pos[0] < 10000) {
        boxes.set(n.tag, [...(boxes.get(n.tag) || []), n]);
      }
    }
    return boxes;
  };
  events.push(...await waitForGameTime(page, 3.1));
  // Still: the same places 0.3 s of game time apart.
  let boxes = new Map(), still = '', stillAt = -1;
  events.push(...await waitFor(page, (a) => {
    boxes = boxesOf(a.tree);
    const where = JSON.stringify([...boxes.values()].flat().map((n) => n.pos));
    if (where !== still) [still, stillAt] = [where, a.t];
    return a.t >= stillAt + 0.3;
  }, () => 'the boxes never stood still'));
  if (boxes.size !== 5) throw new Error(`${boxes.size} pairs of boxes`);
  let inputOn = true;
  const follow = (seen) => {
    for (const e of seen) if (e.type === 'touch_enabled') inputOn = e.value;
    events.push(...seen);
    return seen;
  };
  for (const [, pair] of [...boxes].sort((a, b) => a[0] - b[0])) {
    if (pair.length !== 2) throw new Error(`${pair.length} boxes of one pair`);
    await tapNode(page, pair[0]);
    follow(await waitForGameTime(page, 0.15));
    await tapNode(page, pair[1]);
    // Judged, the boxes gone, input back on.
    const seen = [];
    events.push(...await waitFor(page, (a) => {
      for (const e of a.events) if (e.type === 'touch_enabled') inputOn = e.value;
      seen.push(...a.events);
      return !boxesOf(a.tree).has(pair[0].tag) && inputOn;
    }, () => {
      const said = seen.map((e) => e.type === 'touch_enabled' ? `input ${e.value}` : e.file || e.type);
      return `pair ${pair[0].tag} not taken; since its taps: ${said.join(', ')}`;
    }, 5));
  }
  events.push(...await waitForGameTime(page, 0.8));
  return events;
}
