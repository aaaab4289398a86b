// The browser test's phone: 390 x 844 CSS pixels at ratio 3, touch only, sound
// on. The game must lay itself out for the whole screen in device pixels, start
// its sound with the first tap, take two fingers at once, follow the phone when it
// turns mid-level, and rebuild a lost WebGL context with its textures.
import { join } from 'node:path';
import { check, clickButton, fingerTap, inMenu, kSelectChapter, kSelectLevel, kTags, sleep, state,
         stateExpression, waitFor } from './game-page.mjs';

const kPhone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const kPhoneCss = { width: kPhone.width, height: kPhone.height };
const kTurned = { ...kPhone, width: kPhone.height, height: kPhone.width, isLandscape: true };
const kPlayMs = 10000;  // level 1's frame intervals are measured over this long

const pixels = (view) => [view.width * view.deviceScaleFactor, view.height * view.deviceScaleFactor];

// The canvas's box in CSS pixels and its own size in pixels.
const canvasBox = (page) =>
  page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, px: Module.canvas.width,
             py: Module.canvas.height };
  });

function coversScreen(box, view) {
  const [w, h] = pixels(view);
  return box.left === 0 && box.top === 0 && box.width === view.width && box.height === view.height &&
         box.px === w && box.py === h;
}

// Reads the next drawn frame back and keeps it in the page as `name`; answers its
// size, the luminance spread, the darkest mean of its four edges (black bars
// would be 0) and, with `like`, the share of 16 x 16 blocks within 24 levels of
// that earlier frame.
async function grabFrame(page, name, like) {
  const s = await state(page);
  await page.evaluate((f) => Module._PogwumpWebRequestCapture(f), s.gameFrames + 1);
  await waitFor('a drawn frame', () => page.evaluate(() => Module._PogwumpWebCapture() !== 0), 20000);
  return page.evaluate((key, other, w, h) => {
    const ptr = Module._PogwumpWebCapture();
    const rgba = HEAPU8.slice(ptr, ptr + w * h * 4);
    (window.frames_ = window.frames_ || {})[key] = rgba;
    const lum = (x, y) => { const i = (y * w + x) * 4; return (rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3; };
    let min = 255, max = 0;
    for (let i = 0; i < w * h; i += 7) {
      const l = (rgba[i * 4] + rgba[i * 4 + 1] + rgba[i * 4 + 2]) / 3;
      min = Math.min(min, l);
      max = Math.max(max, l);
    }
    const edge = (points) => points.reduce((sum, [x, y]) => sum + lum(x, y), 0) / points.length;
    const column = (x) => Array.from({ length: h }, (_, y) => [x, y]);
    const row = (y) => Array.from({ length: w }, (_, x) => [x, y]);
    const darkestEdge = Math.min(edge(column(0)), edge(column(w - 1)), edge(row(0)), edge(row(h - 1)));
    let close = -1;
    const ref = other && window.frames_[other];
    if (ref && ref.length === rgba.length) {
      let near = 0, blocks = 0;
      for (let by = 0; by + 16 <= h; by += 16) {
        for (let bx = 0; bx + 16 <= w; bx += 16) {
          const a = [0, 0, 0], b = [0, 0, 0];
          for (let y = by; y < by + 16; y++)
            for (let x = bx; x < bx + 16; x++)
              for (let k = 0; k < 3; k++) { a[k] += rgba[(y * w + x) * 4 + k]; b[k] += ref[(y * w + x) * 4 + k]; }
          if (Math.max(...a.map((v, k) => Math.abs(v - b[k]) / 256)) <= 24) near++;
          blocks++;
        }
      }
      close = near / blocks;
    }
    return { width: w, height: h, spread: max - min, darkestEdge, close };
  }, name, like, s.surfaceWidth, s.surfaceHeight);
}

// Evaluates in the page without making it a user gesture, as page.evaluate does:
// before the first tap the page must have had none.
async function quietly(cdp, expression) {
  const answer = await cdp.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true,
                                                      userGesture: false });
  return answer.exceptionDetails ? null : answer.result.value;
}

// The sound as the page plays it: the context's state, the music track and the
// loudest sample an analyser on the output hears over a quarter second.
async function soundInPage() {
  const a = Module.pogwumpAudio;
  if (!a || !a.ctx) return { state: 'none' };
  const analyser = a.ctx.createAnalyser();
  a.master.connect(analyser);
  await new Promise((resolve) => setTimeout(resolve, 250));
  const samples = new Float32Array(analyser.fftSize);
  analyser.getFloatTimeDomainData(samples);
  a.master.disconnect(analyser);
  const peak = samples.reduce((m, v) => Math.max(m, Math.abs(v)), 0);
  return { state: a.ctx.state, track: a.track && a.track.source ? a.track.path : '', peak };
}
const sound = (cdp) => quietly(cdp, `(${soundInPage})()`);

// The menu, waited for without a gesture.
const quietMenu = (cdp) =>
  waitFor('the menu', async () => {
    const text = await quietly(cdp, stateExpression);
    const s = text ? JSON.parse(text) : null;
    return inMenu(s) ? s : null;
  }, 60000);

// Animation frame intervals over `ms` while the level plays: median, p99, max.
const frameIntervals = (page, ms) =>
  page.evaluate((span) => new Promise((resolve) => {
    const gaps = [];
    let first, last;
    const tick = (now) => {
      if (last !== undefined) gaps.push(now - last);
      first = first === undefined ? now : first;
      last = now;
      if (now - first < span) return requestAnimationFrame(tick);
      gaps.sort((x, y) => x - y);
      const at = (q) => gaps[Math.min(gaps.length - 1, Math.floor(q * gaps.length))];
      resolve({ count: gaps.length, median: at(0.5), p99: at(0.99), max: gaps[gaps.length - 1] });
    };
    requestAnimationFrame(tick);
  }), ms);

// Two fingers on the field at once, held until the game has both.
async function twoFingers(page, cdp) {
  const box = await canvasBox(page);
  const points = [0.3, 0.7].map((f, i) => ({ x: box.width * f, y: box.height * 0.55, id: i + 1 }));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points });
  const held = await waitFor('two fingers held', async () => {
    const s = await state(page);
    return s.touches >= 2 ? s : null;
  }, 10000).catch(() => null);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  return held;
}

async function turn(page, view) {
  await page.setViewport(view);
  const [w, h] = pixels(view);
  return waitFor('the surface to follow the screen', async () => {
    const s = await state(page);
    return s && s.surfaceWidth === w && s.surfaceHeight === h ? s : null;
  }, 10000);
}

async function loseContext(page) {
  await page.evaluate(() => {
    window.loseContext_ = Module.canvas.getContext('webgl').getExtension('WEBGL_lose_context');
    window.loseContext_.loseContext();
  });
  await waitFor('the context lost', async () => (await state(page)).contextLost, 10000);
  await sleep(200);
  await page.evaluate(() => window.loseContext_.restoreContext());
  return waitFor('the context restored', async () => {
    const s = await state(page);
    return !s.contextLost && s.restores > 0 ? s : null;
  }, 10000);
}

// The README's pictures of the phone, at half the device's pixels.
async function picture(page, dir, name) {
  if (dir) await page.screenshot({ path: join(dir, `browser-phone-${name}.png`), clip: { x: 0, y: 0, ...kPhoneCss, scale: 0.5 } });
}

// `screenshots`: a folder for the README's pictures, or nothing.
export async function phoneRun(browser, origin, watch, screenshots) {
  const page = await browser.newPage();
  watch(page);
  await page.setViewport(kPhone);
  const cdp = await page.createCDPSession();
  await page.goto(`${origin}/?autoplay=1&fixedstep=1`);
  const menu = await quietMenu(cdp);
  await picture(page, screenshots, 'menu');
  const silent = await sound(cdp);
  await clickButton(page, kTags.playNow, fingerTap);
  const heard = await waitFor('the sound after the first tap', async () => {
    const s = await sound(cdp);
    return s.state === 'running' && s.track && s.peak > 0.001 ? s : null;
  }, 10000).catch(() => sound(cdp));
  check('phone: the first tap starts the sound and the menu music plays',
        silent.state !== 'running' && heard.state === 'running' && /menu_loop/.test(heard.track) && heard.peak > 0.001,
        `before ${silent.state}, after ${heard.state}, track ${heard.track}, peak ${heard.peak?.toFixed(3)}`);
  const [w, h] = pixels(kPhone);
  check('phone: the canvas covers the screen in device pixels', coversScreen(await canvasBox(page), kPhone),
        JSON.stringify(await canvasBox(page)));
  check('phone: the game lays out for the whole screen', menu.layoutWidth === w && menu.layoutHeight === h,
        `${menu.layoutWidth} x ${menu.layoutHeight}`);
  check('phone: the first tap asks for full screen', await page.evaluate(() => !!Module.pogwumpFullScreen),
        await page.evaluate(() => Module.pogwumpFullScreen || 'not asked'));
  await waitFor('the chapters', async () => (await state(page)).state === kSelectChapter, 10000);
  await clickButton(page, kTags.chapter1, fingerTap);
  await waitFor('the levels', async () => (await state(page)).state === kSelectLevel, 10000);
  await clickButton(page, kTags.level1, fingerTap);
  const playing = await waitFor('play', async () => {
    const s = await state(page);
    return s.dead >= 1 ? s : null;
  }, 60000);
  check('phone: every tap a touch, into level 1', playing.scene === 'game' && playing.level === 1);
  check('phone: a screen wake lock while the level is played', playing.wakeLock,
        `browser's answer: ${await page.evaluate(() => Module.pogwumpWakeLock && Module.pogwumpWakeLock.state)}`);

  const fingers = await twoFingers(page, cdp);
  check('phone: two fingers at once reach the level', !!fingers, fingers ? `${fingers.touches} touches` : 'not both');

  const intervals = await frameIntervals(page, kPlayMs);
  console.log(`level 1 frame intervals over ${kPlayMs / 1000} s (${intervals.count}): median ` +
              `${intervals.median.toFixed(1)} ms, p99 ${intervals.p99.toFixed(1)} ms, max ${intervals.max.toFixed(1)} ms`);

  const upright = await grabFrame(page, 'upright');
  const turned = await turn(page, kTurned);
  const across = await grabFrame(page, 'turned');
  check('phone: turned mid-level, the canvas covers the screen again', coversScreen(await canvasBox(page), kTurned),
        JSON.stringify(await canvasBox(page)));
  check('phone: the turned frame fills the surface, the game plays on',
        across.darkestEdge > 8 && upright.darkestEdge > 8 && turned.scene === 'game' && turned.level === 1 &&
        turned.layoutWidth === w && turned.gameFrames > playing.gameFrames,
        `edges ${upright.darkestEdge.toFixed(0)} and ${across.darkestEdge.toFixed(0)}, ${across.width} x ${across.height}`);
  await turn(page, kPhone);

  const before = await grabFrame(page, 'before');
  const restored = await loseContext(page);
  await waitFor('frames after the restore', async () => (await state(page)).gameFrames > restored.gameFrames + 5,
                10000);
  const after = await grabFrame(page, 'after', 'before');
  check('phone: a lost WebGL context is rebuilt with its textures',
        restored.scene === 'game' && after.spread > 64 && after.close >= 0.8,
        `${(after.close * 100).toFixed(1)} % of blocks as before the loss, spread ${after.spread.toFixed(0)}`);
  await picture(page, screenshots, 'level');
  await page.close();
  return { intervals };
}
