// The game over a phone's slow link: the home screen plays while the rest
// of the pack comes in the background, each file comes once, an activity
// asked for before its files came waits with a friendly sign and then opens,
// a failed or cut-short download says so and recovers, the title music that
// comes a moment after the home screen plays when it comes, and once all
// came once the game is whole offline; a new version sends only what changed.
// (How long each takes: bench/web/network.mjs.)
import assert from 'node:assert/strict';
import {cpSync, mkdtempSync, readdirSync, readFileSync, renameSync, rmSync, statSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, beforeEach, test} from 'node:test';

import {byFile, clientPoint, kSite, layerClass, newPhone, openBrowser, openChooser, playMatching, restingPlayButton,
        sent, slowPhone, tree, waitFor, waitForGameTime, waitForLayer} from './harness.mjs';
import {serve} from './serve.mjs';

let site;
before(async () => { site = await openBrowser(); });
after(async () => {
  await site.browser.close();
  site.server.close();
});
beforeEach(() => site.stats.clear());

// The site's files an English page uses: all but the other languages' voices.
const otherLanguages = /^voices-(?!en-)[a-z]+-/;
const siteBytes = (folder = kSite) => readdirSync(folder).reduce((n, name) => {
  const path = join(folder, name);
  if (otherLanguages.test(name)) return n;
  return n + (statSync(path).isDirectory() ? siteBytes(path) : statSync(path).size);
}, 0);
const arrived = (page) => page.evaluate(() => pipfruitPack.arrived);
const allArrived = (page) => page.waitForFunction(() => pipfruitPack.complete, null, {timeout: 180000});

// Holds every request for a matching URL until released.
async function hold(page, pattern) {
  let release;
  const held = new Promise((done) => { release = done; });
  await page.route(pattern, async (route) => {
    await held;
    await route.continue();
  });
  return release;
}

test('a first visit on the slow link: play is tappable before the rest came, and each file comes once', async () => {
  const {page, context, problems} = await slowPhone(site.browser);
  await page.goto(`${site.url}?seed=1`);
  await page.waitForFunction(() => pipfruitPage.started, null, {timeout: 120000});
  await restingPlayButton(page);
  assert.equal(await page.evaluate(() => pipfruitPack.complete), false, 'the whole pack came before play');
  await allArrived(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const {bytes, twice} = sent(site.stats);
  assert.deepEqual(twice, [], 'files fetched twice');
  const files = siteBytes();
  assert.ok(bytes <= 1.05 * files, `${bytes} bytes sent for a site of ${files}`);
  assert.deepEqual(problems, []);
  await context.close();
});

// The length of each looping sound started: the music.
function recordStartedLoops() {
  window.startedLoops = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    if (this.loop) window.startedLoops.push(this.buffer ? this.buffer.duration : 0);
    return start.apply(this, args);
  };
}

test('a first visit on the slow link: the title music, asked for before it came, plays once it comes', async () => {
  const {page, context, problems} = await slowPhone(site.browser);
  await context.addInitScript(recordStartedLoops);
  const release = await hold(page, '**/pack/home-music-*.bin');
  await page.goto(`${site.url}?seed=1`);
  await page.waitForFunction(() => pipfruitPage.started, null, {timeout: 120000});
  const asked = (a) => a.events.some((e) => e.type === 'music' && e.action === 'play');
  const events = await waitFor(page, asked, () => 'the home screen asked for no music');
  events.push(...await waitForGameTime(page, 1));
  assert.deepEqual(await page.evaluate(() => window.startedLoops), [], 'music from a file not here yet');
  release();
  await page.waitForFunction(() => pipfruitPack.arrived.includes('home-music'), null, {timeout: 120000});
  const music = await page.evaluate(async () => {
    const bytes = Module.FS.readFile('/pack/MAIN SCREEN MUSIC.mp3');
    return (await new OfflineAudioContext(1, 1, 44100).decodeAudioData(bytes.buffer)).duration;
  });
  await page.waitForFunction((d) => window.startedLoops.some((s) => Math.abs(s - d) < 0.01), music, {timeout: 30000});
  events.push(...await waitForGameTime(page, 0.5));
  // Late is not missing: only a file the pack lacks would be told.
  const packFiles = new Set(await page.evaluate(() => pipfruitSite.bundles
    .flatMap((b) => (b.voices ? b.voices.en.files : b.files).map(([file]) => file))));
  assert.deepEqual(events.filter((e) => e.type === 'missing_asset' && packFiles.has(e.file)), []);
  assert.deepEqual(problems, []);
  await context.close();
});

test('a tile tapped before its activity came: the chooser shows it coming while the game goes on, then it opens', async () => {
  const {page, context} = await newPhone(site.browser, site.url);
  const release = await hold(page, '**/pack/W4_MatchingView-*.bin');
  await page.goto(`${site.url}?seed=1`);
  await page.waitForFunction(() => pipfruitPage.started, null, {timeout: 60000});
  await openChooser(page);
  const at = await tilePoint(page, 'SL2_Lvl1.png');
  await page.touchscreen.tap(at.x, at.y);
  await page.waitForSelector('#coming:not(.hidden)', {timeout: 30000});
  await waitForGameTime(page, 1);
  assert.equal(layerClass(await tree(page)), 'SubLevel2', 'the chooser waits with the child');
  assert.equal(await page.isVisible('#offline'), false);
  release();
  const events = await waitForLayer(page, 'W4_MatchingView', 60);
  assert.equal(await page.isVisible('#coming'), false);
  assert.deepEqual(events.filter((e) => e.type === 'missing_asset'), []);
  await context.close();
});

// A tile's middle on screen, in the page's pixels (tile 1 shows in part on 4:3).
async function tilePoint(page, file) {
  const [tile] = byFile(await tree(page), file);
  const left = Math.max(0, tile.box[0]), right = Math.min(1024, tile.box[0] + tile.box[2]);
  return clientPoint(page, (left + right) / 2, tile.box[1] + tile.box[3] / 2);
}

test('while an activity is coming the chooser still answers: another tile opens its own activity', async () => {
  const {page, context} = await newPhone(site.browser, site.url);
  await hold(page, '**/pack/W4_MatchingView-*.bin');
  await page.goto(`${site.url}?seed=1`);
  await page.waitForFunction(() => pipfruitPage.started, null, {timeout: 60000});
  await openChooser(page);
  const first = await tilePoint(page, 'SL2_Lvl1.png');
  await page.touchscreen.tap(first.x, first.y);
  await page.waitForSelector('#coming:not(.hidden)', {timeout: 30000});
  const second = await tilePoint(page, 'SL2_Lvl2.png');
  await page.touchscreen.tap(second.x, second.y);
  await waitForLayer(page, 'W4_CountingView', 60);
  await page.waitForSelector('#coming', {state: 'hidden', timeout: 10000});
  await context.close();
});

const kCutShort = async (route) => {
  const whole = await route.fetch();
  const body = await whole.body();
  await route.fulfill({status: 200, body: body.subarray(0, body.length >> 2)});
};
for (const [what, pattern, spoil] of [
  ["the home screen's files that fails", '**/pack/home-*.bin', (route) => route.abort('failed')],
  ["the home screen's files that is answered 404", '**/pack/home-*.bin',
   (route) => route.fulfill({status: 404, body: 'not found'})],
  ["the home screen's files that arrives cut short", '**/pack/home-*.bin', kCutShort],
  ["the program's wasm that fails", '**/pipfruit-*.wasm', (route) => route.abort('failed')],
  ["the program's wasm that arrives cut short", '**/pipfruit-*.wasm', kCutShort],
]) {
  test(`a download of ${what} is told, with a retry, and recovers`, async () => {
    const {page, context} = await newPhone(site.browser, site.url);
    let spoilt = true;
    await page.route(pattern, (route) => (spoilt ? spoil(route) : route.continue()));
    await page.goto(`${site.url}?seed=1`);
    await page.waitForSelector('#offline:not(.hidden)', {timeout: 30000});
    assert.equal(await page.evaluate(() => pipfruitPage.started), false);
    spoilt = false;
    await page.tap('#retry');
    await page.waitForFunction(() => pipfruitPage.started, null, {timeout: 60000});
    await restingPlayButton(page);
    assert.equal(await page.isVisible('#offline'), false);
    await context.close();
  });
}

test('a download that failed in the background is passed over, then tried again by itself', async () => {
  const {page, context} = await newPhone(site.browser, site.url);
  let spoilt = true;
  await page.route('**/pack/W4_MatchingView-*.bin', (route) => (spoilt ? route.abort('failed') : route.continue()));
  await page.goto(`${site.url}?seed=1`);
  await page.waitForFunction(() => pipfruitPage.started, null, {timeout: 60000});
  await page.waitForFunction(() => pipfruitPack.arrived.includes('W4_CountingView'), null, {timeout: 60000});
  assert.equal((await arrived(page)).includes('W4_MatchingView'), false);
  assert.equal(await page.isVisible('#offline'), false, 'nobody waits for it: nothing to say');
  spoilt = false;
  await allArrived(page);
  await context.close();
});

test('once every file came, the game is whole offline: every bundle comes from what was kept, and an activity opens', async () => {
  const {page, context} = await newPhone(site.browser, site.url);
  await page.goto(`${site.url}?seed=1`);
  await allArrived(page);
  await page.waitForFunction(() => caches.open('pipfruit-files').then((c) => c.match('./')).then((r) => !!r));
  await context.setOffline(true);
  await page.reload();
  await allArrived(page);
  await page.waitForFunction(() => pipfruitPage.started, null, {timeout: 60000});
  await playMatching(page);
  const events = await waitForGameTime(page, 0.5);
  assert.deepEqual(events.filter((e) => e.type === 'missing_asset'), []);
  await context.close();
});

test('a new version sends only what changed: the page and the one bundle under a new name', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'pipfruit-version-'));
  cpSync(kSite, folder, {recursive: true});
  const copy = await serve(folder);
  try {
    const {page, context} = await newPhone(site.browser, copy.url);
    await page.goto(`${copy.url}?seed=1`);
    await allArrived(page);
    await page.waitForFunction(() => caches.open('pipfruit-files').then((c) => c.match('./')).then((r) => !!r));
    // The next version: one bundle under a new name, so a new page and worker.
    const index = readFileSync(join(folder, 'index.html'), 'utf8');
    const old = /pack\/W4_SortingView-[0-9a-f]{12}\.bin/.exec(index)[0];
    const renamed = old.replace(/-[0-9a-f]{12}\./, '-0123456789ab.');
    renameSync(join(folder, old), join(folder, renamed));
    writeFileSync(join(folder, 'index.html'), index.replace(old, renamed));
    writeFileSync(join(folder, 'sw.js'), `${readFileSync(join(folder, 'sw.js'), 'utf8')}\n// the next version\n`);
    copy.stats.clear();
    await page.reload();
    await allArrived(page);
    // The browser looks at the worker by itself, when it likes: left aside.
    const bodies = [...copy.stats.keys()].filter((p) => p !== '/sw.js').sort();
    assert.deepEqual(bodies, ['/index.html', '/' + renamed]);
    // The old bundle is dropped from what is kept.
    await page.waitForFunction((name) => caches.open('pipfruit-files').then((c) => c.keys())
      .then((keys) => !keys.some((r) => r.url.endsWith(name))), old, {timeout: 30000});
    await context.close();
  } finally {
    copy.server.close();
    rmSync(folder, {recursive: true, force: true});
  }
});
