// A phone wider than 16:9 (20:9, held in landscape): the canvas takes the
// whole screen, the play area keeps the layout's shape, centred, the scene's
// backgrounds fill the sides, and a touch begun beside it does nothing. PIPFRUIT_SHOTS names a folder to keep
// screenshots of each screen in, for looking at.
import assert from 'node:assert/strict';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {byFile, centre, clientPoint, drag, layerClass, newPhone, openBrowser, openChooser, restingPlayButton,
        startGame, tapNode, tree, waitFor, waitForGameTime} from './harness.mjs';

const kPhone = {width: 800, height: 360};
const kQuery = '?seed=1&clock=2026-03-01T09:00:00';
let site;

before(async () => { site = await openBrowser(); });
after(async () => {
  await site.browser.close();
  site.server.close();
});

async function keepShot(page, name) {
  if (process.env.PIPFRUIT_SHOTS) await page.screenshot({path: join(process.env.PIPFRUIT_SHOTS, `wide-${name}.png`)});
}

// The share of lit pixels in each of the canvas's columns `xs`.
function litColumns(page, xs) {
  return page.evaluate((columns) => {
    const c = document.getElementById('canvas');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    return columns.map((x) => {
      let lit = 0;
      for (let y = 0; y < c.height; ++y) {
        const i = (y * c.width + x) * 4;
        if (d[i] + d[i + 1] + d[i + 2] > 60) ++lit;
      }
      return lit / c.height;
    });
  }, xs);
}

// The screen's outermost columns at each side show the scene, not black:
// no scenery of the game is that dark.
async function expectNoBlackSides(page, what) {
  const width = await page.evaluate(() => document.getElementById('canvas').width);
  const shares = await litColumns(page, [0, 1, width - 2, width - 1]);
  assert.ok(shares.every((share) => share > 0.98), `${what}: lit share of the outermost columns ${shares}`);
}

test('on a 20:9 phone the canvas fills the screen and the play area keeps the wide layout, centred', async () => {
  const {page, context, problems} = await newPhone(site.browser, site.url, kPhone);
  await startGame(page, site.url + kQuery);
  await restingPlayButton(page);
  const placed = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const box = c.getBoundingClientRect();
    return {pixels: [c.width, c.height], box: [box.left, box.top, box.width, box.height], play: pipfruitPage.playArea()};
  });
  // 20:9 at the layout's height; the layout itself 16:9.
  assert.deepEqual(placed.pixels, [1707, 768]);
  for (const [got, want] of placed.box.map((v, i) => [v, [0, 0, kPhone.width, kPhone.height][i]])) {
    assert.ok(Math.abs(got - want) < 0.5, `canvas at ${placed.box}`);
  }
  const {left, width, height} = placed.play;
  assert.ok(Math.abs(width / height - 1365 / 768) < 0.01, `play area ${width} x ${height}`);
  assert.ok(Math.abs(left - (kPhone.width - width) / 2) < 1, `play area from ${left}`);
  await keepShot(page, 'home');
  await expectNoBlackSides(page, 'the home screen');
  assert.deepEqual(problems, []);
  await context.close();
});

test('on a 20:9 phone play opens the chooser, and a drag begun beside the play area does nothing', async () => {
  const {page, context, problems} = await newPhone(site.browser, site.url, kPhone);
  await startGame(page, site.url + kQuery);
  await openChooser(page);
  await keepShot(page, 'chooser');
  await expectNoBlackSides(page, 'the chooser');
  const tileX = async () => byFile(await tree(page), 'SL2_Lvl1.png').map((n) => centre(n)[0])[0];
  const before = await tileX();
  assert.ok(Number.isFinite(before));
  // Begun in the right margin, were it pulled in to the edge, it would
  // scroll the strip along with it.
  const margin = await clientPoint(page, 1024 + 60, 380);
  assert.ok(margin.x < kPhone.width, `the margin at ${margin.x}`);
  await drag(page, [1024 + 60, 380], [500, 380]);
  await waitForGameTime(page, 1.5);
  const still = await tileX();
  assert.ok(Math.abs(still - before) < 5, `the strip moved: tile 1 from ${before} to ${still}`);
  // The same drag begun on the play area scrolls it.
  await drag(page, [1000, 380], [500, 380]);
  await waitForGameTime(page, 1.5);
  const afterLeft = await tileX();
  assert.ok(afterLeft < before - 150, `tile 1 from ${before} to ${afterLeft}`);
  assert.deepEqual(problems, []);
  await context.close();
});

test('a 4:3 screen made 20:9 keeps its layout: the backgrounds fill the sides, and play still works', async () => {
  const {page, context, problems} = await newPhone(site.browser, site.url, {width: 1024, height: 768});
  await startGame(page, site.url + kQuery);
  await restingPlayButton(page);
  await page.setViewportSize(kPhone);
  await page.waitForFunction(() => document.getElementById('canvas').width === 1707, null, {timeout: 10000});
  await waitForGameTime(page, 0.5);
  // The play area is 1024 pixels from 341; the backgrounds reach on to the canvas's sides.
  const [outerLeft, besideLeft, besideRight, outerRight] = await litColumns(page, [100, 277, 1429, 1600]);
  assert.ok(besideLeft > 0.9 && besideRight > 0.9, `lit beside the play area: ${besideLeft}, ${besideRight}`);
  assert.ok(outerLeft > 0.9 && outerRight > 0.9, `lit towards the canvas's sides: ${outerLeft}, ${outerRight}`);
  await expectNoBlackSides(page, 'the 4:3 home screen');
  await keepShot(page, 'four-three-home');
  await openChooser(page);
  assert.deepEqual(problems, []);
  await context.close();
});

// Tiles 1 and 2 of the grid chooser, each its own activity.
for (const tile of [1, 2]) {
  test(`on a 20:9 phone tile ${tile} opens its activity by touch`, async () => {
    const {page, context, problems} = await newPhone(site.browser, site.url, kPhone);
    await startGame(page, site.url + kQuery);
    await openChooser(page);
    const [button] = byFile(await tree(page), `SL2_Lvl${tile}.png`);
    assert.ok(button, `tile ${tile}`);
    await tapNode(page, button);
    await waitFor(page, (a) => layerClass(a.tree).startsWith('W4_'), (a) => `layer ${layerClass(a.tree)}`, 20);
    await waitForGameTime(page, 2);
    await keepShot(page, `activity-${tile}`);
    await expectNoBlackSides(page, layerClass((await tree(page))));
    assert.deepEqual(problems, []);
    await context.close();
  });
}
