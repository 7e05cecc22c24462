// What a frame costs in headless Chromium, on one thread.
//  - The game's page: the time to its first frame, then the home screen and
//    the matching activity 1.5 s into its celebration, played there by
//    touch: the game's update and drawing, putting the frame on the canvas,
//    and the frames drawn a second.
//  - The drawing benchmarks' screens (build-web/bench-site, the desktop's
//    BM_DrawScreen screens built the same way): each drawn as it stands,
//    then played on, a frame on each of the browser's frames, at 1024 x 768
//    and, for the screens whose scripted play holds on the wide layout, at
//    1365 x 768, the canvas of a 16:9 phone.
// Run: make web-build, then node bench/web/frames.mjs. A screen that is not
// what its name says fails the run.
import {resolve} from 'node:path';

import {kRepo, newPhone, openBrowser, playMatching, startGame} from '../../tests/web/harness.mjs';
import {serve} from '../../tests/web/serve.mjs';

const kSeconds = 5;
const kBenchSite = resolve(kRepo, process.env.BUILD_WEB || 'build-web', 'bench-site');
const kWideScreens = 'MainScreen,LevelScreen3,W4_CreationView,W4_MatchingView,W4_FindAndTapView,W4_ShapeView';

function quantile(values, q) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}
const ms = (v) => `${v.toFixed(2)} ms`;
const spread = (s) => `${ms(s.median)} median, ${ms(s.p95)} p95`;

async function measure(page, name) {
  const count = () => page.evaluate(() => [pipfruitPage.framesShown, performance.now()]);
  const [firstFrame, firstTime] = await count();
  await page.waitForTimeout(kSeconds * 1000);
  const [lastFrame, lastTime] = await count();
  const drawn = lastFrame - firstFrame;
  const costs = (await page.evaluate(() => pipfruitPage.frameCosts)).slice(-drawn);
  const perSecond = drawn / ((lastTime - firstTime) / 1000);
  const of = (k) => ({median: quantile(costs.map((c) => c[k]), 0.5), p95: quantile(costs.map((c) => c[k]), 0.95)});
  console.log(`${name}: update and draw ${spread(of(0))}; canvas ${spread(of(1))}; ` +
              `${perSecond.toFixed(1)} frames drawn a second`);
}

// Milliseconds from navigation to the first frame on the canvas.
async function firstFrame(page) {
  await page.waitForFunction(() => pipfruitPage.firstFrameAt > 0, null, {timeout: 60000});
  return page.evaluate(() => pipfruitPage.firstFrameAt);
}

async function thePage(browser, url) {
  const {page, context} = await newPhone(browser, url);
  await startGame(page, `${url}?seed=1&clock=2026-03-01T09:00:00`);
  console.log(`first frame, first visit: ${(await firstFrame(page)).toFixed(0)} ms`);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  console.log(`first frame, from the service worker's copy: ${(await firstFrame(page)).toFixed(0)} ms`);
  await page.waitForTimeout(1500);
  await measure(page, 'MainScreen');
  await playMatching(page);
  await page.waitForTimeout(700);  // 1.5 s into the celebration
  await measure(page, 'W4_MatchingView celebration');
  await context.close();
}

// The benchmark screens at one size; false when one of them failed.
async function theScreens(browser, url, width, only) {
  const context = await browser.newContext({viewport: {width: 1400, height: 800}});
  const page = await context.newPage();
  await page.goto(`${url}?width=${width}&height=768&only=${only}`);
  await page.waitForFunction(() => pipfruitBench.finished || pipfruitBench.failure, null, {timeout: 600000});
  const failure = await page.evaluate(() => pipfruitBench.failure);
  if (failure) console.log(`the benchmark page stopped: ${failure}`);
  let ok = !failure;
  for (const row of await page.evaluate(() => pipfruitBench.rows)) {
    const name = `${row.name} at ${row.width} x ${row.height}`;
    if (row.error) {
      console.log(`${name}: FAILED, ${row.error}`);
      ok = false;
      continue;
    }
    const live = row.live;
    console.log(`${name} (${row.nodes} nodes, ${row.particles} particles): drawn still ${spread(row.still)}; ` +
                `played on: a frame ${spread(live.frame)} (update ${spread(live.update)}, ` +
                `draw ${spread(live.draw)}, canvas ${spread(live.canvas)}), ` +
                `${live.frames_a_second.toFixed(1)} frames a second`);
  }
  await context.close();
  return ok;
}

const site = await openBrowser();
const bench = await serve(kBenchSite);
let ok = false;
try {
  await thePage(site.browser, site.url);
  ok = await theScreens(site.browser, bench.url, 1024, '');
  ok = (await theScreens(site.browser, bench.url, 1365, kWideScreens)) && ok;
} finally {
  await site.browser.close();
  site.server.close();
  bench.server.close();
}
process.exitCode = ok ? 0 : 1;
