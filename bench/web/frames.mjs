// What a frame costs in headless Chromium, on one thread: the home screen,
// then the matching activity 1.5 s into its celebration, played there by
// touch. Prints, per screen, the median and 95th percentile of the game's
// update and drawing, of putting the pixels on the canvas, and the frames
// drawn a second. Run: make web-build, then node bench/web/frames.mjs
import {newPhone, openBrowser, playMatching, startGame} from '../../tests/web/harness.mjs';

const kSeconds = 5;

function quantile(values, q) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}

async function measure(page, name) {
  const count = () => page.evaluate(() => [pipfruitPage.framesShown, performance.now()]);
  const [firstFrame, firstTime] = await count();
  await page.waitForTimeout(kSeconds * 1000);
  const [lastFrame, lastTime] = await count();
  const drawn = lastFrame - firstFrame;
  const costs = (await page.evaluate(() => pipfruitPage.frameCosts)).slice(-drawn);
  const perSecond = drawn / ((lastTime - firstTime) / 1000);
  const frames = costs.map((c) => c[0]), shows = costs.map((c) => c[1]);
  const row = (v) => `${quantile(v, 0.5).toFixed(2)} ms median, ${quantile(v, 0.95).toFixed(2)} ms p95`;
  console.log(`${name}: update and draw ${row(frames)}; canvas ${row(shows)}; ` +
              `${perSecond.toFixed(1)} frames drawn a second`);
}

// Milliseconds from navigation to the first frame on the canvas.
async function firstFrame(page) {
  await page.waitForFunction(() => pipfruitPage.firstFrameAt > 0, null, {timeout: 60000});
  return page.evaluate(() => pipfruitPage.firstFrameAt);
}

const site = await openBrowser();
try {
  const {page} = await newPhone(site.browser, site.url);
  await startGame(page, `${site.url}?seed=1&clock=2026-03-01T09:00:00`);
  console.log(`first frame, first visit: ${(await firstFrame(page)).toFixed(0)} ms`);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  console.log(`first frame, from the service worker's copy: ${(await firstFrame(page)).toFixed(0)} ms`);
  await page.waitForTimeout(1500);
  await measure(page, 'MainScreen');
  await playMatching(page);
  await page.waitForTimeout(700);  // 1.5 s into the celebration
  await measure(page, 'W4_MatchingView celebration');
} finally {
  await site.browser.close();
  site.server.close();
}
