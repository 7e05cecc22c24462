// Writes the web site: the pack in bundles by screen, in the order a child
// needs them (the home screen's first, its music just after, then the
// choosers', then what several activities share, then each activity's), and
// every file but the page itself and the service worker under a name drawn
// from its bytes, so a browser keeps what did not change from one version to
// the next. Each bundle's voices come in a bundle beside it, once for each
// language, so a page downloads only the voices of the language it speaks.
// The page learns the bundles, their lengths and digests from index.html.
// The pictures go to the web in 256 colours where pngquant finds that no
// eye would tell (its quality 95 or better; docs/performance.md has the
// measurements); --web-pack receives the pack as the site holds it, so the
// native game can be set beside the page on the same pictures.
//   node site-files.mjs --pack DIR --manifest FILE --listing FILE
//        --program DIR --page DIR --sw FILE --web-pack DIR --out DIR
// --listing: lines "<screen class>\t<file>" (pipfruit_screen_files).
import {execFile} from 'node:child_process';
import {createHash} from 'node:crypto';
import {copyFileSync, existsSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync} from 'node:fs';
import {basename, dirname, extname, join, relative} from 'node:path';
import {promisify} from 'node:util';

const kHome = 'MainScreen';
const kGrid = 'SubLevel2', kBoard = 'LevelScreen3';  // the two choosers
const kChoosers = [kGrid, kBoard];
// Files the page loads itself, by name in index.html and the manifest.
const kPageFiles = ['pipfruit.css', 'pipfruit-audio.js', 'pipfruit-pack.js', 'pipfruit-page.js'];
const kUnnamed = ['index.html', 'manifest.webmanifest'];  // fixed names, asked for by the browser
const kIcon = /^icon-[\w-]+\.png$/;  // the page's icons, drawn with the pack: the page's files, not the game's

function options() {
  const words = process.argv.slice(2), out = {};
  for (let i = 0; i + 1 < words.length; i += 2) out[words[i].replace(/^--/, '')] = words[i + 1];
  for (const name of ['pack', 'manifest', 'listing', 'program', 'page', 'sw', 'web-pack', 'out']) {
    if (!out[name]) throw new Error(`site-files: --${name} missing`);
  }
  return out;
}

const digest = (bytes) => createHash('sha256').update(bytes).digest('hex');
const hashedName = (name, bytes) => {
  const ext = extname(name);
  return `${basename(name, ext)}-${digest(bytes).slice(0, 12)}${ext}`;
};

// The voices: English's at the pack's root (the manifest's "voice" files),
// each other language's in voices/<code>/ under the same names. A page
// downloads its own language's only.
const kVoices = 'voices';

function packFiles(folder) {
  const found = new Map();
  const walk = (dir) => {
    for (const entry of readdirSync(dir, {withFileTypes: true})) {
      const full = join(dir, entry.name);
      if (entry.isDirectory()) walk(full);
      else found.set(relative(folder, full).split('\\').join('/'), full);
    }
  };
  walk(folder);
  return found;
}

// The pack's languages, English first: each maps a voice's name to where the
// page keeps it. A voice a language lacks is English's, at the root, as the
// game would find it there.
function languages(pack, kindOf) {
  const voices = [...pack.keys()].filter((f) => kindOf.get(f) === 'voice');
  const codes = new Set([...pack.keys()].map((f) => f.split('/')).filter((p) => p.length === 3 && p[0] === kVoices)
    .map((p) => p[1]));
  const out = new Map([['en', new Map(voices.map((f) => [f, f]))]]);
  for (const code of [...codes].sort()) {
    out.set(code, new Map(voices.map((f) => [f, pack.has(`${kVoices}/${code}/${f}`) ? `${kVoices}/${code}/${f}` : f])));
  }
  return out;
}
const inLanguageFolder = (f) => f.startsWith(`${kVoices}/`);

function kinds(manifest) {
  const byFile = new Map();
  for (const line of readFileSync(manifest, 'utf8').split('\n')) {
    if (!line || line.startsWith('#')) continue;
    const [file, kind] = line.split('\t');
    if (file !== 'file') byFile.set(file, kind);
  }
  return byFile;
}

// screen -> files it looked up that the pack holds, screens in the listing's order.
function screens(listing, pack) {
  const files = new Map();
  for (const line of readFileSync(listing, 'utf8').split('\n')) {
    const [screen, file] = line.split('\t');
    if (!screen || !file || !pack.has(file)) continue;
    if (!files.has(screen)) files.set(screen, new Set());
    files.get(screen).add(file);
  }
  return files;
}

// A screen draws on whole families of files (the same name but for its
// numbers: Fruit_10_2.png beside Fruit_3_1.png), picking members at random,
// so the runs that listed the files saw only some. A family one activity
// alone looked up is that activity's, whole; a family several looked up,
// and any file no run looked up, is shared: sent before the activities'
// own files, and waited for by every activity.
const family = (file) => file.replace(/[0-9]+/g, '#');
function families(pack, byScreen, activities, placedEarlier) {
  const users = new Map();  // family -> activities that looked up one of its files
  for (const s of activities) {
    for (const f of byScreen.get(s)) {
      if (!users.has(family(f))) users.set(family(f), new Set());
      users.get(family(f)).add(s);
    }
  }
  const own = new Map(activities.map((s) => [s, []])), shared = [];
  for (const f of pack.keys()) {
    if (placedEarlier.has(f)) continue;
    const who = users.get(family(f));
    if (who && who.size === 1) own.get([...who][0]).push(f);
    else shared.push(f);
  }
  return {own, shared};
}

// The bundles in the order they are sent, each file in the first that
// needs it; a screen waits for every bundle holding one of its files. A
// bundle's voices go beside it in a bundle of their own ("voices-<name>"),
// which the site holds once for each language.
const voicesOf = (name) => `voices-${name}`;
function bundles(pack, byScreen, kindOf) {
  const placed = new Set(), out = [], holder = new Map();
  const add = (name, files) => {
    const own = [...files].filter((f) => !placed.has(f)).sort();
    own.forEach((f) => placed.add(f));
    for (const [part, voices] of [[name, false], [voicesOf(name), true]]) {
      const these = own.filter((f) => (kindOf.get(f) === 'voice') === voices);
      these.forEach((f) => holder.set(f, part));
      if (these.length) out.push({name: part, files: these, voicesOf: voices ? name : ''});
    }
  };
  const home = byScreen.get(kHome) || new Set();
  add('home', [...home].filter((f) => kindOf.get(f) !== 'music'));
  add('home-music', home);
  add(kGrid, byScreen.get(kGrid) || []);
  const activities = [...byScreen.keys()].filter((s) => s !== kHome && !kChoosers.includes(s));
  const byActivities = new Set(activities.flatMap((s) => [...byScreen.get(s)]));
  const board = new Set([...(byScreen.get(kBoard) || [])].filter((f) => !byActivities.has(f)));
  const {own, shared} = families(pack, byScreen, activities, new Set([...placed, ...board]));
  add('shared', shared);
  for (const s of activities) add(s, own.get(s));
  add(kBoard, board);  // shown only where the host asks for it
  const needs = {};
  for (const [screen, files] of byScreen) {
    const wanted = new Set([...files].map((f) => holder.get(f)).filter((b) => b !== 'home-music'));
    if (activities.includes(screen)) {
      for (const b of ['shared', screen]) [b, voicesOf(b)].forEach((n) => wanted.add(n));
    }
    needs[screen] = out.map((b) => b.name).filter((b) => wanted.has(b));
  }
  return {list: out, needs};
}

// `files`: where the page keeps each file, and where the pack has it.
function writeBundle(name, files, out) {
  const parts = files.map(([, from]) => readFileSync(from));
  const bytes = Buffer.concat(parts);
  const url = `pack/${hashedName(`${name}.bin`, bytes)}`;
  writeFileSync(join(out, url), bytes);
  return {url, bytes: bytes.length, sha256: digest(bytes), files: files.map(([to], i) => [to, parts[i].length])};
}

// A bundle as the page sees it; a bundle of voices holds one for each
// language, under names that say which ("pack/voices-fr-home-....bin").
function writeSiteBundle(bundle, pack, languageVoices, out) {
  if (!bundle.voicesOf) {
    return {name: bundle.name, ...writeBundle(bundle.name, bundle.files.map((f) => [f, pack.get(f)]), out)};
  }
  const byLanguage = {};
  for (const [code, where] of languageVoices) {
    const files = bundle.files.map((f) => [where.get(f), pack.get(where.get(f))]);
    byLanguage[code] = writeBundle(`voices-${code}-${bundle.voicesOf}`, files, out);
  }
  return {name: bundle.name, voices: byLanguage};
}

function writeNamed(from, name, out) {
  const bytes = readFileSync(join(from, name));
  const url = hashedName(name, bytes);
  writeFileSync(join(out, url), bytes);
  return {url, bytes: bytes.length, sha256: digest(bytes)};
}

// The pack for the web in `folder`: each PNG in 256 colours where that keeps
// pngquant's quality at 95 or better (else as it is), the rest as they are.
// A file is made again only when its source changed.
const kQuality = '95-100';
async function webPack(pack, folder) {
  const sourcesFile = join(folder, '.sources.json');
  const before = existsSync(sourcesFile) ? JSON.parse(readFileSync(sourcesFile, 'utf8')) : {};
  const sources = {}, out = new Map(), work = [];
  for (const [name, from] of pack) {
    const to = join(folder, name);
    const sum = digest(readFileSync(from));
    sources[name] = sum;
    out.set(name, to);
    if (before[name] === sum && existsSync(to)) continue;
    mkdirSync(dirname(to), {recursive: true});
    rmSync(to, {force: true});
    if (extname(name) !== '.png') {
      copyFileSync(from, to);
      continue;
    }
    work.push(async () => {
      try {
        await promisify(execFile)('pngquant', [`--quality=${kQuality}`, '--speed', '3', '--strip',
                                               '--skip-if-larger', '--output', to, '--', from]);
      } catch (e) {
        if (e.code === 'ENOENT') throw new Error('site-files: pngquant is missing (Debian package pngquant)');
      }
      if (!existsSync(to)) copyFileSync(from, to);  // no palette good enough: kept as it is
    });
  }
  const kAtOnce = 4;
  await Promise.all(Array.from({length: kAtOnce}, async () => {
    while (work.length) await work.shift()();
  }));
  writeFileSync(sourcesFile, JSON.stringify(sources));
  return out;
}

async function main() {
  const o = options();
  rmSync(o.out, {recursive: true, force: true});
  mkdirSync(join(o.out, 'pack'), {recursive: true});
  const pack = await webPack(packFiles(o.pack), o['web-pack']);
  const icons = [...pack.keys()].filter((f) => kIcon.test(f));
  icons.forEach((f) => pack.delete(f));
  const kindOf = kinds(o.manifest);
  const languageVoices = languages(pack, kindOf);
  const root = new Map([...pack].filter(([f]) => !inLanguageFolder(f)));
  const {list, needs} = bundles(root, screens(o.listing, root), kindOf);
  const site = {
    program: writeNamed(o.program, 'pipfruit.js', o.out),
    wasm: writeNamed(o.program, 'pipfruit.wasm', o.out),
    languages: [...languageVoices.keys()],
    bundles: list.map((b) => writeSiteBundle(b, pack, languageVoices, o.out)),
    needs,
  };
  const renamed = new Map();
  const pageFiles = readdirSync(o.page).filter((n) => !kUnnamed.includes(n) && statSync(join(o.page, n)).isFile());
  for (const name of pageFiles) renamed.set(name, writeNamed(o.page, name, o.out).url);
  for (const name of icons) renamed.set(name, writeNamed(o.pack, name, o.out).url);
  const rename = (text) => text.replace(/"([\w.-]+\.(?:css|js|svg|png))"/g,
                                        (all, name) => (renamed.has(name) ? `"${renamed.get(name)}"` : all));
  const index = rename(readFileSync(join(o.page, 'index.html'), 'utf8'))
    .replace('<!--site-->', `<script>const pipfruitSite = ${JSON.stringify(site)};</script>`);
  writeFileSync(join(o.out, 'index.html'), index);
  writeFileSync(join(o.out, 'manifest.webmanifest'), rename(readFileSync(join(o.page, 'manifest.webmanifest'), 'utf8')));
  // The service worker keeps the page's own small files from the start; the
  // page keeps itself and the rest as it fetches them.
  const shell = [...kPageFiles, ...icons].map((n) => renamed.get(n));
  const worker = readFileSync(o.sw, 'utf8');
  const version = digest(index + worker).slice(0, 16);
  writeFileSync(join(o.out, 'sw.js'), worker
    .replace('@PIPFRUIT_SITE_VERSION@', version).replace('@PIPFRUIT_SHELL@', JSON.stringify(shell)));
  const total = site.bundles.filter((b) => !b.voices).reduce((n, b) => n + b.bytes, 0);
  const spoken = site.languages.map((code) => {
    const bytes = site.bundles.filter((b) => b.voices).reduce((n, b) => n + b.voices[code].bytes, 0);
    return `${code} ${bytes}`;
  });
  console.log(`site-files: ${list.length} bundles, ${total} bytes of pack besides the voices, version ${version}`);
  console.log(`site-files: each language's voices, bytes: ${spoken.join(', ')}`);
}

await main();
