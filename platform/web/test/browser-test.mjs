// Plays the browser build in the system's headless Chromium, as a visitor would:
// waits for the menu, clicks Play Now (and Escape closes the chapters again),
// Play Now, chapter 1 and level 1 with the mouse, lets
// the computer player play, and checks the picture against the desktop's of the
// same moment, that the level runs, that the page logged no error, and that a
// reload finds the save. Then as a phone (390 x 844 at ratio 3, touch only): the
// game takes the whole screen, the first tap starts the sound with the menu's
// music, two fingers at once reach the level, the phone turns mid-level and the
// game follows, and a lost WebGL context is rebuilt. Then online, against the
// local file service: the news popup comes and a data ZIP is unpacked into the
// page's database, there after a reload; and the HTTP transport's rules on
// fetch (limits, timeout, cancel, scheme, downloads) against a loopback server.
// Prints the build's size, the time to the first menu frame and the frame
// intervals of level 1.
//   node browser-test.mjs --page DIR --desktop PROGRAM --fileservice SERVICE [--screenshot PNG]
//                         [--phone-screenshots DIR] [--news-screenshot PNG]
// DIR: the built page (build-web/platform/web); PROGRAM: the desktop game, which
// draws the reference picture; SERVICE: pogwump-fileservice. Everything runs on
// 127.0.0.1 and stops by itself.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';
import puppeteer from 'puppeteer-core';
import { serve } from '../serve.mjs';
import { check, clickButton, kSelectChapter, kMenuIdle, kTags, results, startLevel1, state, waitFor,
         waitForMenu } from './game-page.mjs';
import { onlineRun } from './online-run.mjs';
import { phoneRun } from './phone-run.mjs';
import { transportRun } from './transport-run.mjs';

const { values: args } = parseArgs({
  options: { page: { type: 'string' }, desktop: { type: 'string' }, fileservice: { type: 'string' },
             screenshot: { type: 'string' }, 'phone-screenshots': { type: 'string' },
             'news-screenshot': { type: 'string' }, chromium: { type: 'string', default: '/usr/bin/chromium' } },
});
if (!args.page || !args.desktop || !args.fileservice) {
  console.error('usage: node browser-test.mjs --page DIR --desktop PROGRAM --fileservice SERVICE [--screenshot PNG] ' +
                '[--phone-screenshots DIR] [--news-screenshot PNG]');
  process.exit(2);
}

// The surface is drawn at 576 x 768 pixels into a canvas of 432 x 576 CSS pixels:
// every click goes through the page's CSS scale.
const kSurface = { width: 576, height: 768 };
const kViewport = { width: 432, height: 576 };
// The moment compared with the desktop: this many frames into the game scene, with
// both stepping 1/60 s per frame (the first wave on the field).
const kCompareFrame = 1200;
// Then the computer player plays on until it has crushed some zibbles.
const kCrushes = 3;
const kWaveFrames = 800;  // after the intro, until the README picture
const kBytesBeforeStart = 5e6;  // what web portals ask of a game's first load

// Once the service worker holds the page, the network goes and a reload still
// brings the game up, and level 1 plays, with nothing asked of the server
// (`served`: the paths it was asked for).
async function offlineRun(page, served) {
  await waitFor('the page under its service worker', () => page.evaluate(() => !!navigator.serviceWorker.controller),
                30000);
  const cache = await page.evaluate(async () => (await caches.keys()).join(', '));
  const start = served.length;
  await page.setOfflineMode(true);
  try {
    await page.reload();
    await waitForMenu(page);
    await startLevel1(page);
    const played = await waitFor('play offline', async () => {
      const s = await state(page);
      return s.dead >= 1 ? s : null;
    }, 60000);
    // The browser's own check for a new service worker may still go out.
    const fetched = served.slice(start).filter((path) => !path.startsWith('/sw.js'));
    check('offline: the reload comes from the offline copy and level 1 plays',
          fetched.length === 0 && played.level === 1,
          `cache ${cache}, ${played.dead} crushed, fetched from the server: ${fetched.join(' ') || 'nothing'}`);
  } finally {
    await page.setOfflineMode(false);
  }
}

// What had arrived by `ms` after navigation: bytes (bodies as sent) and files;
// and how far the page's progress bar got.
const loadedBefore = (page, ms) =>
  page.evaluate((until) => {
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
      .filter((e) => e.responseEnd <= until);
    return { bytes: entries.reduce((n, e) => n + e.encodedBodySize, 0), files: entries.length,
             bar: Module.pogwumpLoaded };
  }, ms);

// The picture for the README: level 1 without the computer player, the intro
// closed with a click and the first wave walking down.
async function takeScreenshot(page, url, file) {
  await page.goto(url.replace('&autoplay=1', ''));
  await waitForMenu(page);
  await startLevel1(page);
  await clickButton(page, kTags.introClose);
  const closed = (await state(page)).gameFrames;
  await waitFor('the first wave', async () => (await state(page)).gameFrames >= closed + kWaveFrames, 60000);
  await page.screenshot({ path: file });
}

// The desktop's picture of the same moment: story level 1 from a fresh save,
// played by its computer player, fixed 1/60 s frames.
function desktopPicture(dir) {
  const file = join(dir, 'desktop.png');
  execFileSync(args.desktop, ['--screenshot', file, '--autoplay', '--mute', '--frames', String(kCompareFrame),
                              '--window', `${kSurface.width}x${kSurface.height}`],
               { env: { ...process.env, XDG_DATA_HOME: join(dir, 'data'), XDG_CACHE_HOME: join(dir, 'cache') },
                 stdio: 'ignore', timeout: 120000 });
  return readFileSync(file).toString('base64');
}

// Compares the capture with the desktop picture in the page: blocks of 16 x 16
// pixels are averaged, since the zibbles' random paths and the renderers' filtering
// differ in detail; the scenery, HUD and layout must agree.
function comparePictures(page, desktopPng) {
  return page.evaluate(async (png, size) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + png;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = size.width;
    c.height = size.height;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const ref = g.getImageData(0, 0, size.width, size.height).data;
    const ptr = Module._PogwumpWebCapture();
    const ours = HEAPU8.subarray(ptr, ptr + size.width * size.height * 4);
    let min = 255, max = 0, close = 0, blocks = 0;
    const B = 16;
    for (let by = 0; by < size.height; by += B) {
      for (let bx = 0; bx < size.width; bx += B) {
        const a = [0, 0, 0], r = [0, 0, 0];
        for (let y = by; y < by + B; y++) {
          for (let x = bx; x < bx + B; x++) {
            const i = (y * size.width + x) * 4;
            for (let k = 0; k < 3; k++) { a[k] += ours[i + k]; r[k] += ref[i + k]; }
            const lum = (ours[i] + ours[i + 1] + ours[i + 2]) / 3;
            min = Math.min(min, lum);
            max = Math.max(max, lum);
          }
        }
        const diff = Math.max(...a.map((v, k) => Math.abs(v - r[k]) / (B * B)));
        if (diff <= 24) close++;
        blocks++;
      }
    }
    return { spread: max - min, close: close / blocks };
  }, desktopPng, kSurface);
}

async function main() {
  const work = mkdtempSync(join(tmpdir(), 'pogwump-browser-'));
  const server = await serve(args.page, 0);
  const served = [];  // the paths asked of the server, in order
  server.on('request', (request) => served.push(request.url));
  const url = `http://127.0.0.1:${server.address().port}/?size=${kSurface.width}x${kSurface.height}` +
              '&autoplay=1&fixedstep=1&mute=1';
  const flags = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', `--user-data-dir=${join(work, 'profile')}`,
                 '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: args.chromium, headless: true, args: flags,
                                           ignoreDefaultArgs: ['--enable-automation'] });
  const errors = [];
  const watch = (page) => {
    page.on('console', (m) => {
      if (m.type() === 'error' || /Aborted|exception/i.test(m.text())) errors.push(m.text());
    });
    page.on('pageerror', (e) => errors.push(e.message));
  };
  try {
    const page = await browser.newPage();
    await page.setViewport({ ...kViewport, deviceScaleFactor: 1 });
    watch(page);

    const reference = desktopPicture(work);
    await page.goto(url);
    const menu = await waitForMenu(page);
    // The game starts on what it waited for; the rest streams in under the loading
    // screen, whose own waits set the first menu frame.
    const waited = await loadedBefore(page, menu.firstFrameMs);
    const loaded = await loadedBefore(page, menu.firstMenuMs);
    check('menu shown', true, `first frame ${menu.firstFrameMs} ms after ${waited.bytes} bytes in ${waited.files} ` +
          `files, first menu frame ${menu.firstMenuMs} ms after the page began to load, with ${loaded.bytes} bytes ` +
          `in ${loaded.files} files by then`);
    check('a progress bar while the content arrives', waited.bar === 1, `filled to ${waited.bar}`);
    check('at most 5 MB before the game starts', waited.bytes <= kBytesBeforeStart, `${waited.bytes} bytes`);
    check('first visit has no save yet', !menu.saveFound);

    // Escape is the back key: it closes the chapter popup again.
    await clickButton(page, kTags.playNow);
    await waitFor('the chapters', async () => (await state(page)).state === kSelectChapter, 10000);
    await page.keyboard.press('Escape');
    await waitFor('the menu again', async () => (await state(page)).state === kMenuIdle, 10000);
    check('Escape closes the chapter popup', true);

    await startLevel1(page);
    check('Play Now, chapter 1, level 1 clicked into the game scene', true);

    await page.evaluate((f) => Module._PogwumpWebRequestCapture(f), kCompareFrame);
    await waitFor('the compared frame', () => page.evaluate(() => Module._PogwumpWebCapture() !== 0), 60000);
    const picture = await comparePictures(page, reference);
    check('canvas is not blank', picture.spread > 64, `luminance spread ${picture.spread.toFixed(0)}`);
    check('picture matches the desktop\'s of the same moment', picture.close >= 0.9,
          `${(picture.close * 100).toFixed(1)} % of 16 x 16 blocks within 24 levels`);

    const before = await state(page);
    const playing = await waitFor('crushed zibbles', async () => {
      const s = await state(page);
      // Frames must have run since `before`: the crushes may all be in already.
      return s.scene !== 'game' || (s.dead >= kCrushes && s.gameFrames > before.gameFrames) ? s : null;
    }, 60000);
    check('level 1 is running', playing.scene === 'game' && playing.mode === 0 && playing.level === 1 &&
          playing.health > 0 && playing.gameFrames > before.gameFrames,
          `state ${playing.state}, health ${playing.health}, ${playing.gameFrames} frames`);
    check('the computer player crushes zibbles', playing.dead > 0, `${playing.dead} of ${playing.zibbles} crushed`);

    // Another tab in front hides the page: the game goes to the background and saves.
    const other = await browser.newPage();
    await other.bringToFront();
    const saved = await waitFor('the save in the browser\'s database', async () => {
      const s = await state(page);
      return s.background && s.writes > playing.writes ? s : null;
    }, 20000);
    check('hidden page saved to the database', true, `${saved.writes} writes, coins ${saved.coins}`);
    await other.close();
    await page.bringToFront();

    await page.reload();
    const again = await waitForMenu(page);
    check('reload finds the save', again.saveFound && again.coins === saved.coins,
          `coins ${again.coins}, saved ${saved.coins}`);

    const cdp = await page.createCDPSession();
    const manifest = await cdp.send('Page.getAppManifest');
    const app = JSON.parse(manifest.data || '{}');
    check('installable: a web app manifest with name, portrait orientation and icon',
          manifest.errors.length === 0 && app.name === 'Pogwump' && app.orientation === 'portrait' &&
          app.icons?.length > 0 && !!app.theme_color, manifest.errors.map((e) => e.message).join(' | '));
    await offlineRun(page, served);
    if (args.screenshot) await takeScreenshot(page, url, args.screenshot);
    await page.close();

    const origin = `http://127.0.0.1:${server.address().port}`;
    await phoneRun(browser, origin, watch, args['phone-screenshots']);
    await onlineRun(browser, origin, args.fileservice, watch, args['news-screenshot']);
    await transportRun(browser, origin);
    check('no console error', errors.length === 0, errors.slice(0, 5).join(' | '));

    const size = ['index.wasm', 'index.js', 'index.data'].map((f) => statSync(join(args.page, f)).size);
    console.log(`web build: wasm ${size[0]} + js ${size[1]} + data ${size[2]} = ${size[0] + size[1] + size[2]} bytes`);
  } catch (e) {
    check('browser run', false, e.stack);
    if (errors.length) console.log('page errors: ' + errors.slice(0, 5).join(' | '));
  } finally {
    await browser.close();
    server.close();
    rmSync(work, { recursive: true, force: true });
  }
  const failed = results.filter((ok) => !ok).length;
  console.log(`browser test: ${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

await main();
