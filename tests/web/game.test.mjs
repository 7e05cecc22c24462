// The game in headless Chromium with a touch screen, played by real touch
// events and read through pipfruitControl, as the headless bots read it.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {byFile, centre, control, drag, newPhone, openBrowser, openChooser, playMatching, startGame, tapNode,
        tree, restingPlayButton, waitForGameTime, waitForLayer} from './harness.mjs';

const kQuery = '?seed=1&clock=2026-03-01T09:00:00';
let site;

before(async () => { site = await openBrowser(); });
after(async () => {
  await site.browser.close();
  site.server.close();
});

async function homeScreen(viewport) {
  const phone = await newPhone(site.browser, site.url, viewport);
  await startGame(phone.page, site.url + kQuery);
  return phone;
}

test('the home screen appears with its play button, drawn on the canvas', async () => {
  const {page, context, problems} = await homeScreen();
  const answer = await control(page, {op: 'tree'});
  assert.equal(answer.ok, true);
  assert.equal(byFile(answer.tree, 'Main_Btn_1.png').length, 1);
  // Something other than black reached the canvas.
  const lit = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] > 60) ++n;
    return n / (d.length / 4);
  });
  assert.ok(lit > 0.9, `lit share ${lit}`);
  assert.deepEqual(problems, []);
  await context.close();
});

test('step is refused with a reason, touch and key work', async () => {
  const {page, context} = await homeScreen();
  const refused = await control(page, {op: 'step', seconds: 1});
  assert.equal(refused.ok, false);
  assert.match(refused.error, /real time/);
  assert.equal((await control(page, {op: 'touch', phase: 'began', x: 10, y: 10})).ok, true);
  assert.equal((await control(page, {op: 'touch', phase: 'ended', x: 10, y: 10})).ok, true);
  assert.equal((await control(page, {op: 'key', key: 'back'})).ok, true);
  assert.equal((await control(page, {op: 'nonsense'})).ok, false);
  await context.close();
});

test('a tap on play opens the grid chooser, and a drag scrolls its strip', async () => {
  const {page, context} = await homeScreen();
  await openChooser(page);
  const tileX = async () => byFile(await tree(page), 'SL2_Lvl1.png').map((n) => centre(n)[0])[0];
  const before = await tileX();
  assert.ok(Number.isFinite(before));
  await drag(page, [700, 380], [300, 380]);
  await waitForGameTime(page, 1.5);
  const afterLeft = await tileX();
  assert.ok(afterLeft < before - 150, `tile 1 from ${before} to ${afterLeft}`);
  await context.close();
});

for (const [name, viewport] of [['a 16:9 phone', {width: 1280, height: 720}],
                                ['a 4:3 tablet', {width: 1024, height: 768}]]) {
  test(`on ${name}, Matching is played to its celebration by touch, and the level button leads back`, async () => {
    const {page, context} = await homeScreen(viewport);
    const events = await playMatching(page);
    const sounds = events.filter((e) => e.type === 'sfx').map((e) => e.file);
    assert.ok(sounds.includes('ViewCompletionSound.mp3'), `sounds: ${sounds.join(' ')}`);
    assert.equal(events.filter((e) => e.type === 'missing_asset').length, 0);
    // The tile's analytics event is kept in the browser.
    const kept = await page.evaluate(() => localStorage.getItem('pipfruit.file.events.jsonl') || '');
    assert.ok(kept.split('\n').some((l) => l && JSON.parse(l).event === 'Level_3_1'), kept);

    const [level] = byFile(await tree(page), 'Setting_LevelButton.png');
    assert.ok(level, 'the level button');
    await tapNode(page, level);
    await waitForLayer(page, 'SubLevel2');
    await context.close();
  });
}

test('the store survives a reload, and an unreadable one is kept aside', async () => {
  const {page, context} = await homeScreen();
  const stored = await page.evaluate(() => localStorage.getItem('pipfruit.file.store'));
  assert.match(stored, /is_first_time_load=b:1/);
  await page.reload();
  await page.waitForFunction(() => pipfruitPage.started);
  const again = await control(page, {op: 'tree'});
  const writes = again.events.filter((e) => e.type === 'store' && e.key === 'is_first_time_load');
  assert.deepEqual(writes, [], 'the second launch finds its first-launch record');

  await page.evaluate(() => localStorage.setItem('pipfruit.file.store', 'not a store\u0001'));
  await page.reload();
  await page.waitForFunction(() => pipfruitPage.started);
  const fresh = await control(page, {op: 'tree'});
  assert.ok(fresh.events.some((e) => e.type === 'store' && e.key === 'is_first_time_load'));
  const kept = await page.evaluate(() => [localStorage.getItem('pipfruit.file.store.corrupt-1'),
                                          localStorage.getItem('pipfruit.file.store')]);
  assert.equal(kept[0], 'not a store\u0001');
  assert.match(kept[1], /is_first_time_load=b:1/);
  await context.close();
});

test('no request leaves 127.0.0.1, and the game starts again with the server stopped', async () => {
  const {page, context, requests} = await homeScreen();
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();  // now under the service worker
  await page.waitForFunction(() => pipfruitPage.started);
  await page.waitForFunction(() => !!navigator.serviceWorker.controller);
  const outside = requests.filter((u) => !u.startsWith(site.url) && !u.startsWith('data:') && !u.startsWith('blob:'));
  assert.deepEqual(outside, []);

  const stopped = new Promise((done) => site.server.close(done));
  site.server.closeAllConnections();
  await stopped;
  await assert.rejects(fetch(site.url), 'the server is stopped');
  await page.reload();
  await page.waitForFunction(() => pipfruitPage.started, null, {timeout: 60000});
  await restingPlayButton(page);
  await context.close();
});
