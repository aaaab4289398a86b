// What the browser test's runs share: the page's state as the game reports it,
// waiting for it, pressing the game's buttons with the mouse or a finger, and the
// list of checks with their outcome.
export const kTags = { playNow: 0, chapter1: 8, level1: 14, introClose: 6 };
export const kMenuIdle = 2, kSelectChapter = 4, kSelectLevel = 6;

export const results = [];
export function check(name, ok, detail = '') {
  results.push(ok);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  return ok;
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function waitFor(what, test, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

// Null while the page (re)loads.
// The game's state with "contentWaiting": the page's later content is still on
// its way (taps are held back until it is in).
export const stateExpression =
  'window.Module && Module._PogwumpWebState && window.UTF8ToString ? ' +
  'JSON.stringify({ ...JSON.parse(UTF8ToString(Module._PogwumpWebState())), contentWaiting: !!Module.pogwumpWaiting })' +
  ' : ""';

// Null while the page (re)loads.
export const state = (page) =>
  page
    .evaluate(stateExpression)
    .then((text) => (text ? JSON.parse(text) : null))
    .catch(() => null);

// At rest in the menu, taps reaching the game.
export const inMenu = (s) => s && s.scene === 'menu' && s.state === kMenuIdle && !s.transition && !s.contentWaiting;

export const mouseClick = (page, point) => page.mouse.click(point.x, point.y);
export const fingerTap = (page, point) => page.touchscreen.tap(point.x, point.y);

// Clicks the button with the tag once it has come to rest (popups drop in with a
// bounce); `press` clicks or taps the point.
export async function clickButton(page, tag, press = mouseClick) {
  const where = () =>
    page.evaluate((t) => {
      const text = UTF8ToString(Module._PogwumpWebButton(t));
      if (!text) return null;
      const b = JSON.parse(text);
      const box = Module.canvas.getBoundingClientRect();
      return { x: box.left + (b.x * box.width) / b.width, y: box.top + (b.y * box.height) / b.height };
    }, tag);
  let last = null;
  const point = await waitFor(`button ${tag} at rest`, async () => {
    const now = await where();
    const still = now && last && Math.abs(now.x - last.x) < 0.5 && Math.abs(now.y - last.y) < 0.5;
    last = now;
    if (!still) await sleep(150);
    return still ? now : null;
  }, 20000);
  await press(page, point);
}

export async function waitForMenu(page) {
  return waitFor('the menu', async () => {
    const s = await state(page);
    return inMenu(s) ? s : null;
  }, 60000);
}

export async function startLevel1(page, press = mouseClick) {
  await clickButton(page, kTags.playNow, press);
  await waitFor('the chapters', async () => (await state(page)).state === kSelectChapter, 10000);
  await clickButton(page, kTags.chapter1, press);
  await waitFor('the levels', async () => (await state(page)).state === kSelectLevel, 10000);
  await clickButton(page, kTags.level1, press);
  await waitFor('the game scene', async () => (await state(page)).scene === 'game', 20000);
}

