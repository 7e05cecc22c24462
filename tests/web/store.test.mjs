// The store in the browser: any text kept whole, and storage that cannot be
// written said once and made up for, so a reload is no first launch.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {byFile, control, newPhone, openBrowser, restingPlayButton, startGame, tapNode, waitForGameTime,
        waitForLayer} from './harness.mjs';

let site;
before(async () => { site = await openBrowser(); });
after(async () => {
  await site.browser.close();
  site.server.close();
});

async function homeScreen() {
  const {page, context} = await newPhone(site.browser, site.url);
  await startGame(page, `${site.url}?seed=1`);
  await restingPlayButton(page);
  return {page, context};
}

test('the store keeps any text: characters beyond Latin-1 come back whole, both ways', async () => {
  const {page, context} = await homeScreen();
  const text = 'Zoë 🍓 ひよこ';
  await page.evaluate((t) => localStorage.setItem('pipfruit.file.notes', t), text);
  await page.reload();
  await page.waitForFunction(() => pipfruitPage.started);
  assert.equal(await page.evaluate(() => Module.FS.readFile('/data/notes', {encoding: 'utf8'})), text);
  await page.evaluate((t) => Module.FS.writeFile('/data/notes-2', t), text);
  await waitForGameTime(page, 0.2);  // mirrored after a frame
  assert.equal(await page.evaluate(() => localStorage.getItem('pipfruit.file.notes-2')), text);
  await context.close();
});

function refuseLocalStorage() {
  Storage.prototype.setItem = function () { throw new DOMException('the quota is full', 'QuotaExceededError'); };
}

test('storage that cannot be written: said once in the log, and a reload is not a first launch', async () => {
  const {page, context} = await newPhone(site.browser, site.url);
  await context.addInitScript(refuseLocalStorage);
  await startGame(page, `${site.url}?seed=1`);
  const first = await control(page, {op: 'tree'});
  assert.ok(first.events.some((e) => e.type === 'store' && e.key === 'is_first_time_load'));
  // Every event from here to the chooser, which changes the store again.
  const events = [...first.events, ...await waitForGameTime(page, 3)];
  const home = await control(page, {op: 'tree'});
  events.push(...home.events);
  await tapNode(page, byFile(home.tree, 'Main_Btn_1.png')[0]);
  events.push(...await waitForLayer(page, 'SubLevel2'), ...await waitForGameTime(page, 1));
  const said = events.filter((e) => e.type === 'log' && /storage will not take/.test(e.text));
  assert.equal(said.length, 1, JSON.stringify(said));
  await page.reload();
  await page.waitForFunction(() => pipfruitPage.started);
  const again = await control(page, {op: 'tree'});
  const writes = again.events.filter((e) => e.type === 'store' && e.key === 'is_first_time_load');
  assert.deepEqual(writes, [], 'the second launch finds its first-launch record');
  await context.close();
});
