// The game over a phone's slow link (1.6 Mbit/s, 150 ms; Chromium's Pixel 7
// in landscape): the time from opening the page to a play button a child
// can tap, on a first visit and on a later one, and the bytes each visit
// took from the server; the time until every file came once; and, on
// another first visit, how long the first activity takes to open when the
// child goes straight to it (play, then its tile, as soon as each can be tapped).
// The page speaks LANGUAGE (its `lang=`; English unless given), whose voices
// are the only ones it downloads.
// Run: make web-build, then node bench/web/network.mjs [RUNS] [LANGUAGE].
import {byFile, clientPoint, openBrowser, restingPlayButton, sent, slowPhone, tapNode, tree, waitForGameTime,
        waitForLayer}
  from '../../tests/web/harness.mjs';

const kRuns = Number(process.argv[2] || 3);
const kLanguage = process.argv[3] || 'en';
const kQuery = `?seed=1&lang=${kLanguage}`;
const seconds = (ms) => `${(ms / 1000).toFixed(1)} s`;
const megabytes = (b) => `${(b / 1e6).toFixed(2)} MB`;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function untilPlay(page, open) {
  const from = Date.now();
  await open();
  await page.waitForFunction(() => pipfruitPage.started, null, {timeout: 180000});
  await restingPlayButton(page);
  return Date.now() - from;
}

// From opening the page to the first activity running, tapped at once.
async function straightToPlay(page) {
  const from = Date.now();
  await untilPlay(page, () => page.goto(site.url + kQuery));
  await tapNode(page, await restingPlayButton(page));
  await waitForLayer(page, 'SubLevel2', 120);
  await waitForGameTime(page, 2.5);  // the strip glides in, its tiles not yet tappable
  const [tile] = byFile(await tree(page), 'SL2_Lvl1.png');
  const at = await clientPoint(page, Math.max(0, tile.box[0]) + 100, tile.box[1] + tile.box[3] / 2);
  await page.touchscreen.tap(at.x, at.y);
  await waitForLayer(page, 'W4_MatchingView', 180);
  return Date.now() - from;
}

const site = await openBrowser();
const rows = {first: [], whole: [], later: [], firstBytes: [], laterBytes: [], activity: []};
for (let run = 0; run < kRuns; ++run) {
  const {page, context} = await slowPhone(site.browser);
  site.stats.clear();
  const from = Date.now();
  rows.first.push(await untilPlay(page, () => page.goto(site.url + kQuery)));
  await page.waitForFunction(() => pipfruitPack.complete, null, {timeout: 300000});
  rows.whole.push(Date.now() - from);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => caches.open('pipfruit-files').then((c) => c.match('./')).then((r) => !!r));
  rows.firstBytes.push(sent(site.stats).bytes);
  site.stats.clear();
  rows.later.push(await untilPlay(page, () => page.reload()));
  rows.laterBytes.push(sent(site.stats).bytes);
  await context.close();
  const fresh = await slowPhone(site.browser);
  rows.activity.push(await straightToPlay(fresh.page));
  await fresh.context.close();
}
console.log(`speaking ${kLanguage}`);
console.log(`first visit: play tappable after ${seconds(median(rows.first))} (median of ${kRuns}: ` +
            `${rows.first.map(seconds).join(', ')}), every file in after ${seconds(median(rows.whole))}, ` +
            `${megabytes(median(rows.firstBytes))} sent`);
console.log(`later visit: play tappable after ${seconds(median(rows.later))} ` +
            `(${rows.later.map(seconds).join(', ')}), ${median(rows.laterBytes)} bytes sent`);
console.log(`first visit, straight to Matching: it runs after ${seconds(median(rows.activity))} ` +
            `(${rows.activity.map(seconds).join(', ')})`);
await site.browser.close();
site.server.close();
