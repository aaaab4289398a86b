// Two tabs of the game in one browser: the first plays, the second says that the
// game is already running and never starts (so it cannot write over the save);
// once the first tab is closed a new tab starts again.
//   node second-tab-test.mjs --page DIR
// DIR: the built page (build-web/platform/web). Everything runs on 127.0.0.1.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';
import puppeteer from 'puppeteer-core';
import { serve } from '../serve.mjs';

const { values: args } = parseArgs({
  options: { page: { type: 'string' }, chromium: { type: 'string', default: '/usr/bin/chromium' } },
});
if (!args.page) {
  console.error('usage: node second-tab-test.mjs --page DIR');
  process.exit(2);
}

let failed = 0;
function check(name, ok, detail = '') {
  if (!ok) failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The game's state once it runs; null while it has not started.
const running = (page) =>
  page
    .evaluate(() => {
      const m = window.Module;
      if (!m || !m._PogwumpWebState || !window.UTF8ToString) return null;
      const s = JSON.parse(UTF8ToString(m._PogwumpWebState()));
      return s.frames > 0 ? s : null;
    })
    .catch(() => null);

async function settle(page, ms) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const s = await running(page);
    if (s) return s;
    await sleep(100);
  }
  return null;
}

const status = (page) => page.evaluate(() => document.getElementById('status')?.textContent || '').catch(() => '');

async function main() {
  const work = mkdtempSync(join(tmpdir(), 'pogwump-tabs-'));
  const server = await serve(args.page, 0);
  const url = `http://127.0.0.1:${server.address().port}/?mute=1`;
  const flags = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                 `--user-data-dir=${join(work, 'profile')}`, '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: args.chromium, headless: true, args: flags });
  try {
    const first = await browser.newPage();
    await first.goto(url);
    check('the first tab starts the game', (await settle(first, 30000)) !== null);

    const second = await browser.newPage();
    const logged = [];
    second.on('console', (m) => logged.push(m.text()));
    await second.goto(url);
    await sleep(4000);
    check('the second tab does not start', (await running(second)) === null);
    const said = await status(second);
    check('the second tab says why', /already running in another tab/.test(said), said);
    check('and logs it', logged.some((line) => /already running/.test(line)));

    await first.close();
    await second.close();
    const third = await browser.newPage();
    await third.goto(url);
    check('with the first tab closed a new one starts', (await settle(third, 30000)) !== null);
  } finally {
    await browser.close();
    server.close();
    rmSync(work, { recursive: true, force: true });
  }
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
