// What the page shows before the game: the loading screen while the home
// screen's files come in, and, where the browser holds sound back until a
// gesture, a cover that a tap takes away, letting the sound out; that tap
// is the game's too. Chromium driven by Playwright counts every evaluation
// as a gesture, so the held-back sound of a phone's
// browser is played here by an audio context that keeps its sound back
// until it is resumed within a real touch.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {clientPoint, control, newPhone, openBrowser, restingPlayButton, tapNode, waitForGameTime,
        waitForLayer} from './harness.mjs';

let site;
before(async () => { site = await openBrowser(); });
after(async () => {
  await site.browser.close();
  site.server.close();
});

test("the loading screen shows until the home screen's files are in, then the game starts", async () => {
  const {page, context} = await newPhone(site.browser, site.url);
  let release;
  const held = new Promise((done) => { release = done; });
  await page.route('**/pack/home-*.bin', async (route) => {
    await held;
    await route.continue();
  });
  await page.goto(site.url);
  await page.waitForSelector('#loading', {state: 'visible'});
  assert.equal(await page.evaluate(() => pipfruitPage.started), false);
  release();
  await page.waitForFunction(() => pipfruitPage.started, null, {timeout: 60000});
  assert.equal(await page.isVisible('#loading'), false);
  await context.close();
});

function holdSoundUntilATouch() {
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(...options) {
      super(...options);
      this.held = true;
      super.suspend();
    }
    get state() { return this.held ? 'suspended' : super.state; }
    resume() {
      if (window.event && window.event.type.startsWith('touch')) this.held = false;
      return this.held ? Promise.reject(new Error('no gesture')) : super.resume();
    }
  };
}

test('a tap on the cover takes it away and lets the sound out', async () => {
  const {page, context} = await newPhone(site.browser, site.url);
  await context.addInitScript(holdSoundUntilATouch);
  await page.goto(`${site.url}?seed=1`);
  await page.waitForFunction(() => pipfruitPage.started, null, {timeout: 60000});
  assert.equal(await page.isVisible('#start'), true, 'the cover is up while sound is held back');
  assert.equal(await page.evaluate(() => pipfruitAudio.needsGesture()), true);
  await page.touchscreen.tap(640, 360);
  await page.waitForFunction(() => !pipfruitAudio.needsGesture(), null, {timeout: 10000});
  assert.equal(await page.isVisible('#start'), false);
  // The game runs under it all along, and now answers as before.
  assert.equal((await control(page, {op: 'tree'})).ok, true);
  await context.close();
});

test('a tap on the play button under the cover lifts it and presses play', async () => {
  const {page, context} = await newPhone(site.browser, site.url);
  await context.addInitScript(holdSoundUntilATouch);
  await page.goto(`${site.url}?seed=1`);
  await page.waitForFunction(() => pipfruitPage.started, null, {timeout: 60000});
  const play = await restingPlayButton(page);
  assert.equal(await page.isVisible('#start'), true);
  await tapNode(page, play);
  await waitForLayer(page, 'SubLevel2');
  assert.equal(await page.isVisible('#start'), false);
  await context.close();
});

// Each one-shot sound started (the music loops), with its length, to tell
// the voice by.
function recordStartedSounds() {
  window.startedSounds = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    if (!this.loop) window.startedSounds.push(this.buffer ? this.buffer.duration : 0);
    return start.apply(this, args);
  };
}

test('the title voice, asked for under the cover, plays once the tap lets the sound out', async () => {
  const {page, context} = await newPhone(site.browser, site.url);
  await context.addInitScript(holdSoundUntilATouch);
  await context.addInitScript(recordStartedSounds);
  await page.goto(`${site.url}?seed=1`);
  await page.waitForFunction(() => pipfruitPage.started, null, {timeout: 60000});
  await waitForGameTime(page, 1);  // the voice was due at 0.5 s
  assert.deepEqual(await page.evaluate(() => window.startedSounds), [], 'nothing sounds while held back');
  const voice = await page.evaluate(async () => {
    const bytes = Module.FS.readFile('/pack/tumbletot.mp3');
    return (await new OfflineAudioContext(1, 1, 44100).decodeAudioData(bytes.buffer)).duration;
  });
  // Off every button: the sky at the upper right.
  const at = await clientPoint(page, 1000, 740);
  await page.touchscreen.tap(at.x, at.y);
  await page.waitForFunction((d) => window.startedSounds.some((s) => Math.abs(s - d) < 0.01), voice, {timeout: 10000});
  await context.close();
});
