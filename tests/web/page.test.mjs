// The page's own part: the URL's query checked as the command line checks
// it, and the browser's back and the keyboard as the back key.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {byFile, centre, clientPoint, control, layerClass, newPhone, openBrowser, restingPlayButton, startGame,
        tapNode, tree, waitFor, waitForGameTime, waitForLayer} from './harness.mjs';

let site;
before(async () => { site = await openBrowser(); });
after(async () => {
  await site.browser.close();
  site.server.close();
});

for (const [query, message] of [['seed=twelve', /--seed/], ['time=later', /time: bad value 'later'/]]) {
  test(`a bad value in the query (${query}) stops the page with a message naming it`, async () => {
    const {page, context} = await newPhone(site.browser, site.url);
    await page.goto(`${site.url}?${query}`);
    await page.waitForSelector('#failure:not(.hidden)', {timeout: 60000});
    assert.match(await page.textContent('#failure-text'), message);
    assert.equal(await page.evaluate(() => pipfruitPage.started), false);
    await context.close();
  });
}

// The board chooser goes home on the back key; the query names that chooser.
async function boardChooser(page) {
  await startGame(page, `${site.url}?seed=1&clock=2026-03-01T09:00:00&board-chooser=yes`);
  await tapNode(page, await restingPlayButton(page));
  await waitForLayer(page, 'LevelScreen3');
}

for (const [name, press] of [
  ['the browser\'s back', (page) => page.goBack()],
  ['Escape', (page) => page.keyboard.press('Escape')],
  ['Backspace', (page) => page.keyboard.press('Backspace')],
]) {
  test(`${name} is the back key`, async () => {
    const {page, context} = await newPhone(site.browser, site.url);
    await boardChooser(page);
    await waitForGameTime(page, 0.5);
    await press(page);
    await waitForLayer(page, 'MainScreen');
    assert.equal(new URL(page.url()).search.includes('board-chooser=yes'), true, 'still on the game page');
    await context.close();
  });
}

// The tap that follows lands during the play button's idle bounce, which
// once dropped it: a loaded machine's timing did that by chance.
test('only the first finger is the touch: a second one on play does nothing, the next tap works', async () => {
  const {page, context} = await newPhone(site.browser, site.url);
  await startGame(page, `${site.url}?seed=1&clock=2026-03-01T09:00:00`);
  const play = await restingPlayButton(page);
  const first = {...(await clientPoint(page, 512, 700)), id: 1};
  const second = {...(await clientPoint(page, ...centre(play))), id: 2};
  const cdp = await context.newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [first]});
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [first, second]});
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: [first]});
  await waitForGameTime(page, 1.5);
  assert.equal(layerClass(await tree(page)), 'MainScreen');
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  // The same button by the first finger opens the chooser, bouncing or not.
  await waitFor(page, (a) => byFile(a.tree, 'Main_Btn_1.png').some((n) => n.scale[0] > 1.02),
                () => 'the play button never bounced');
  await tapNode(page, play);
  await waitForLayer(page, 'SubLevel2');
  await context.close();
});

test('the page hidden and shown again is the game sent to the background and back', async () => {
  const {page, context} = await newPhone(site.browser, site.url);
  await startGame(page, `${site.url}?seed=1&clock=2026-03-01T09:00:00`);
  await waitForGameTime(page, 0.5);
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', {value: h, configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const musicActions = async () => (await control(page, {op: 'tree'})).events
      .filter((e) => e.type === 'music').map((e) => e.action);
  await musicActions();
  await setHidden(true);
  assert.deepEqual(await musicActions(), ['pause']);
  await setHidden(true);  // told twice, sent once
  assert.deepEqual(await musicActions(), []);
  await setHidden(false);
  assert.deepEqual(await musicActions(), ['resume']);
  await context.close();
});

// Width and height from a PNG's header.
const pngSize = (bytes) => (bytes.subarray(1, 4).toString() === 'PNG'
  ? `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}` : 'not a PNG');

test('the manifest carries PNG icons at the usual sizes, a maskable one, and the page an apple-touch-icon', async () => {
  const {page, context} = await newPhone(site.browser, site.url);
  await page.goto(site.url);
  const manifest = await (await fetch(new URL('manifest.webmanifest', site.url))).json();
  const icons = manifest.icons.map((i) => `${i.sizes} ${i.type} ${i.purpose}`).sort();
  assert.deepEqual(icons, ['192x192 image/png any', '512x512 image/png any', '512x512 image/png maskable']);
  const apple = await page.getAttribute('link[rel="apple-touch-icon"]', 'href');
  for (const [src, sizes] of [...manifest.icons.map((i) => [i.src, i.sizes]), [apple, '180x180']]) {
    const bytes = Buffer.from(await (await fetch(new URL(src, site.url))).arrayBuffer());
    assert.equal(pngSize(bytes), sizes, src);
  }
  await context.close();
});
