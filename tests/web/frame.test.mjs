// A frame of the page is the native screenshot: the same control lines sent
// to the headless game and to the page on virtual time, from the same clock,
// seed, store and pictures, draw the same pixels (within a few levels where the two
// JPEG decoders differ).
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {copyFileSync, mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {after, before, test} from 'node:test';

import {control, kRepo, layerClass, newPhone, openBrowser} from './harness.mjs';

const kGame = resolve(kRepo, process.env.BUILD || 'build', 'host', 'pipfruit');
// The pack as the site holds it (its pictures made smaller for the web): the
// native game draws from the same files.
const kWebPack = resolve(kRepo, process.env.BUILD_WEB || 'build-web', 'web-pack');
const kClock = '2026-03-01T09:00:00';
const kJpegLevels = 3;
const tap = (x, y) => [{op: 'touch', phase: 'began', x, y}, {op: 'touch', phase: 'ended', x, y}];

let site, scratch, store;

// Lines for the headless game, one JSON object each; its answers.
function runNative(surface, storeFile, lines, boardChooser = 'no') {
  const args = ['--headless', '--seed', '1', '--clock', kClock, '--store', storeFile, '--surface', surface,
                '--board-chooser', boardChooser];
  const input = lines.map((l) => JSON.stringify(l)).join('\n') + '\n';
  return execFileSync(kGame, args, {input, encoding: 'utf8', env: {...process.env, PIPFRUIT_PACK: kWebPack}}).trim().split('\n').map((l) => JSON.parse(l));
}

before(async () => {
  site = await openBrowser();
  scratch = mkdtempSync(join(tmpdir(), 'pipfruit-frame-'));
  // The pinned store: what a first launch left, so both start as a second one.
  const first = join(scratch, 'first.store');
  runNative('1024x768', first, [{op: 'step', seconds: 2}]);
  store = readFileSync(first, 'latin1');
  assert.match(store, /is_first_time_load/);
});
after(async () => {
  await site.browser.close();
  site.server.close();
  rmSync(scratch, {recursive: true, force: true});
});

const kCases = [
  {name: 'the home screen on a 16:9 phone', viewport: {width: 1280, height: 720}, surface: '1365x768',
   layer: 'MainScreen', lines: [{op: 'step', seconds: 3}]},
  {name: 'the grid chooser on a 4:3 tablet', viewport: {width: 1024, height: 768}, surface: '1024x768',
   layer: 'SubLevel2', lines: [{op: 'step', seconds: 1.5}, ...tap(512, 240), {op: 'step', seconds: 3}]},
  // Its landscape is a JPEG.
  {name: 'the board chooser on a 16:9 phone', viewport: {width: 1280, height: 720}, surface: '1365x768',
   layer: 'LevelScreen3', boardChooser: 'yes', lines: [{op: 'step', seconds: 1.5}, ...tap(512, 240), {op: 'step', seconds: 2}]},
];

for (const {name, viewport, surface, layer, lines, boardChooser = 'no'} of kCases) {
  test(`${name}: the page's frame is the native screenshot`, async () => {
    const storeFile = join(scratch, `${name}.store`);
    copyFileSync(join(scratch, 'first.store'), storeFile);
    const shot = join(scratch, `${name}.png`);
    const native = runNative(surface, storeFile, [...lines, {op: 'screenshot', path: shot}, {op: 'tree'}],
                             boardChooser);
    assert.ok(native.every((a) => a.ok), JSON.stringify(native.filter((a) => !a.ok)));

    const {page, context, problems} = await newPhone(site.browser, site.url, viewport);
    await context.addInitScript((text) => localStorage.setItem('pipfruit.file.store', text), store);
    await page.goto(`${site.url}?seed=1&clock=${kClock}&board-chooser=${boardChooser}&time=virtual`);
    await page.waitForFunction(() => pipfruitPage.started, null, {timeout: 60000});
    for (const line of lines) assert.equal((await control(page, line)).ok, true, JSON.stringify(line));
    const {tree} = await control(page, {op: 'tree'});
    assert.equal(layerClass(tree), layer);
    assert.deepEqual(tree, native[native.length - 1].tree, 'the same scene');

    const png = readFileSync(shot).toString('base64');
    const found = await page.evaluate(async (encoded) => {
      const bytes = Uint8Array.from(atob(encoded), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}),
                                             {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
      const canvas = document.getElementById('canvas');
      if (bitmap.width !== canvas.width || bitmap.height !== canvas.height) {
        return {size: `${bitmap.width}x${bitmap.height} against ${canvas.width}x${canvas.height}`};
      }
      const scratchCanvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const scratchContext = scratchCanvas.getContext('2d');
      scratchContext.drawImage(bitmap, 0, 0);
      const want = scratchContext.getImageData(0, 0, bitmap.width, bitmap.height).data;
      const got = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let worst = 0, worstAt = -1, differing = 0;
      for (let i = 0; i < got.length; i += 4) {
        const d = Math.max(Math.abs(got[i] - want[i]), Math.abs(got[i + 1] - want[i + 1]),
                           Math.abs(got[i + 2] - want[i + 2]));
        if (d > 0) ++differing;
        if (d > worst) [worst, worstAt] = [d, i / 4];
      }
      return {worst, differing, worstAt: [worstAt % canvas.width, Math.floor(worstAt / canvas.width)]};
    }, png);
    assert.equal(found.size, undefined, found.size);
    assert.ok(found.worst <= kJpegLevels,
              `${found.differing} pixels differ, by up to ${found.worst} levels (at ${found.worstAt})`);
    assert.deepEqual(problems, []);
    await context.close();
  });
}
