// The game over a phone's slow link (1.6 Mbit/s, 150 ms; Chromium's Pixel 7
// in landscape): the time from opening the page to a play button a child
// can tap, on a first visit and on a later one, and the bytes each visit
// took from the server; then the time until every file came once.
// Run: make web-build, then node bench/web/network.mjs [RUNS].
import {openBrowser, restingPlayButton, sent, slowPhone} from '../../tests/web/harness.mjs';

const kRuns = Number(process.argv[2] || 3);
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

const site = await openBrowser();
const rows = {first: [], whole: [], later: [], firstBytes: [], laterBytes: []};
for (let run = 0; run < kRuns; ++run) {
  const {page, context} = await slowPhone(site.browser);
  site.stats.clear();
  const from = Date.now();
  rows.first.push(await untilPlay(page, () => page.goto(`${site.url}?seed=1`)));
  await page.waitForFunction(() => pipfruitPack.complete, null, {timeout: 300000});
  rows.whole.push(Date.now() - from);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => caches.open('pipfruit-files').then((c) => c.match('./')).then((r) => !!r));
  rows.firstBytes.push(sent(site.stats).bytes);
  site.stats.clear();
  rows.later.push(await untilPlay(page, () => page.reload()));
  rows.laterBytes.push(sent(site.stats).bytes);
  await context.close();
}
console.log(`first visit: play tappable after ${seconds(median(rows.first))} (median of ${kRuns}: ` +
            `${rows.first.map(seconds).join(', ')}), every file in after ${seconds(median(rows.whole))}, ` +
            `${megabytes(median(rows.firstBytes))} sent`);
console.log(`later visit: play tappable after ${seconds(median(rows.later))} ` +
            `(${rows.later.map(seconds).join(', ')}), ${median(rows.laterBytes)} bytes sent`);
await site.browser.close();
site.server.close();
