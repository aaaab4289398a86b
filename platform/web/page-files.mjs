// Writes the built page's own files beside index.html: the service worker with
// this build's version (the build number and a hash of the page's files, so
// that any change to them is a new version) and its list of files, the web app
// manifest and the icon, the game's
// generated intro zibble on the theme colour.
//   node page-files.mjs PAGE_DIR SOURCE_DIR BUILD_NUMBER_HEADER ICON_PNG
import { createHash } from 'node:crypto';
import { copyFileSync, existsSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [page, source, numberHeader, iconPng] = process.argv.slice(2);
if (!iconPng) {
  console.error('usage: node page-files.mjs PAGE_DIR SOURCE_DIR BUILD_NUMBER_HEADER ICON_PNG');
  process.exit(2);
}
const number = /POGWUMP_BUILD_NUMBER "(\d+)"/.exec(readFileSync(numberHeader, 'utf8'))?.[1] ?? '1';
// The second package is there when the content was split.
const built = ['index.html', 'index.js', 'index.wasm', 'index.data', 'later.js', 'later.data']
  .filter((file) => existsSync(join(page, file)));
const hash = createHash('sha256');
for (const file of built) hash.update(readFileSync(join(page, file)));
const version = `${number}-${hash.digest('hex').slice(0, 12)}`;
const cached = ['./', ...built, 'manifest.webmanifest', 'icon.svg'];

const worker = readFileSync(join(source, 'service-worker.js'), 'utf8')
  .replace("'pogwump-VERSION'", `'pogwump-${version}'`)
  .replace(/const kFiles = \[[^\]]*\];/, `const kFiles = ${JSON.stringify(cached)};`);
writeFileSync(join(page, 'sw.js'), worker);
copyFileSync(join(source, 'manifest.webmanifest'), join(page, 'manifest.webmanifest'));
const theme = JSON.parse(readFileSync(join(source, 'manifest.webmanifest'), 'utf8')).theme_color;
const picture = readFileSync(iconPng).toString('base64');
writeFileSync(join(page, 'icon.svg'),
  '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512">' +
  `<rect width="512" height="512" rx="96" fill="${theme}"/>` +
  `<image href="data:image/png;base64,${picture}" x="56" y="56" width="400" height="400" ` +
  'preserveAspectRatio="xMidYMid meet"/></svg>\n');
console.log(`page files: service worker version ${version}`);
