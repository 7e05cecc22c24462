// The page speaks the child's language: `lang=` in the query, else the
// browser's first language the site has, else English, said once on the
// console; and it downloads that language's voices and no other's.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {kSite, newPhone, openBrowser, startGame, waitFor} from './harness.mjs';

const kWebPack = join(kSite, '..', 'web-pack');  // the pack as the site holds it
let site;
before(async () => { site = await openBrowser(); });
after(async () => {
  await site.browser.close();
  site.server.close();
});

// Where the page keeps a voice of `code`: English's at the pack's root.
const voicePath = (code, file) => (code === 'en' ? file : `voices/${code}/${file}`);
const voiceBundleLanguage = (url) => /\/pack\/voices-([a-z]+)-/.exec(url)?.[1];

for (const {name, locale, query, code, note} of [
  {name: 'lang=fr in the query wins over a German browser', locale: 'de-DE', query: 'lang=fr', code: 'fr'},
  {name: 'a browser in de-DE speaks German', locale: 'de-DE', query: '', code: 'de'},
  {name: 'lang=xx, which the site lacks, is English, said once', locale: 'fr-FR', query: 'lang=xx', code: 'en',
   note: /^pipfruit: no voices for the language 'xx'; speaking English$/},
]) {
  test(name, async () => {
    const {page, context, requests, problems} = await newPhone(site.browser, site.url, undefined, {locale});
    const said = [];
    page.on('console', (m) => { if (m.text().startsWith('pipfruit: ')) said.push(m.text()); });
    await startGame(page, `${site.url}?seed=1&${query}`);
    assert.equal(await page.evaluate(() => pipfruitPack.language), code);

    // The title is said on the home screen: from the language's own file.
    const voices = new Set(await page.evaluate(() => pipfruitSite.bundles.filter((b) => b.voices)
      .flatMap((b) => b.voices.en.files.map(([file]) => file))));
    const heard = [];
    const events = [];
    await waitFor(page, (a) => {
      events.push(...a.events);
      heard.push(...a.events.filter((e) => e.type === 'sfx' && voices.has(e.file)).map((e) => e.file));
      return heard.length > 0;
    }, () => 'no voice said on the home screen');
    // (The home screen's music may come a moment after the game starts.)
    assert.deepEqual(events.filter((e) => e.type === 'missing_asset' && voices.has(e.file)), []);
    for (const file of new Set(heard)) {
      const kept = await page.evaluate((path) => Array.from(Module.FS.readFile(`/pack/${path}`)), voicePath(code, file));
      assert.deepEqual(Buffer.from(kept), readFileSync(join(kWebPack, voicePath(code, file))), `${file} is ${code}'s`);
      if (code !== 'en') {
        assert.equal(await page.evaluate((f) => Module.FS.analyzePath(`/pack/${f}`).exists, file), false,
                     `English's ${file} came too`);
      }
    }

    // Every file in: voices of the language only, and no English voice it replaces.
    await page.waitForFunction(() => pipfruitPack.complete, null, {timeout: 180000});
    const spoken = new Set(requests.map(voiceBundleLanguage).filter(Boolean));
    assert.deepEqual([...spoken], [code], 'the languages whose voices were fetched');
    if (code !== 'en') {
      const english = await page.evaluate((all) => all.filter((f) => Module.FS.analyzePath(`/pack/${f}`).exists),
                                          [...voices]);
      assert.deepEqual(english, [], 'English voices the language replaces');
    }
    assert.equal(said.length, note ? 1 : 0, `the page said: ${said.join(' | ')}`);
    if (note) assert.match(said[0], note);
    assert.deepEqual(problems, []);
    await context.close();
  });
}
