// Writes the web site: the pack in bundles by screen, in the order a child
// needs them (the home screen's first, its music just after, then the
// choosers', then what several activities share, then each activity's), and
// every file but the page itself and the service worker under a name drawn
// from its bytes, so a browser keeps what did not change from one version to
// the next. The page learns the bundles, their lengths and digests from
// index.html.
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

// The page speaks English, the voices at the pack's root: the other
// languages' folders (voices/<code>/) stay out until it can choose one.
const kOtherLanguages = 'voices';

function packFiles(folder) {
  const found = new Map();
  const walk = (dir) => {
    for (const entry of readdirSync(dir, {withFileTypes: true})) {
      const full = join(dir, entry.name);
      if (dir === folder && entry.isDirectory() && entry.name === kOtherLanguages) continue;
      if (entry.isDirectory()) walk(full);
      else found.set(relative(folder, full).split('\\').join('/'), full);
    }
  };
  walk(folder);
  return found;
}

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
// needs it; a screen waits for every bundle holding one of its files.
function bundles(pack, byScreen, kindOf) {
  const placed = new Set(), out = [], holder = new Map();
  const add = (name, files) => {
    const own = [...files].filter((f) => !placed.has(f)).sort();
    own.forEach((f) => { placed.add(f); holder.set(f, name); });
    if (own.length) out.push({name, files: own});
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
      wanted.add('shared');
      wanted.add(screen);
    }
    needs[screen] = out.map((b) => b.name).filter((b) => wanted.has(b));
  }
  return {list: out, needs};
}

function writeBundle(bundle, pack, out) {
  const parts = bundle.files.map((f) => readFileSync(pack.get(f)));
  const bytes = Buffer.concat(parts);
  const url = `pack/${hashedName(`${bundle.name}.bin`, bytes)}`;
  writeFileSync(join(out, url), bytes);
  return {name: bundle.name, url, bytes: bytes.length, sha256: digest(bytes),
          files: bundle.files.map((f, i) => [f, parts[i].length])};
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
  const {list, needs} = bundles(pack, screens(o.listing, pack), kinds(o.manifest));
  const site = {
    program: writeNamed(o.program, 'pipfruit.js', o.out),
    wasm: writeNamed(o.program, 'pipfruit.wasm', o.out),
    bundles: list.map((b) => writeBundle(b, pack, o.out)),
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
  const total = site.bundles.reduce((n, b) => n + b.bytes, 0);
  console.log(`site-files: ${list.length} bundles, ${total} bytes of pack, version ${version}`);
}

await main();
