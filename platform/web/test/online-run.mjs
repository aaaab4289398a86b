// The browser test's online flow: the page, named a cloud file service with
// ?service=, asks it across origins (the service sends CORS headers for the
// page's origin only) with the browser's fetch. The menu's check reads the
// server status and the update file, unpacks the update's data ZIP into the
// page's persistent file system (IndexedDB) and shows the status file's news
// popup; after a reload the unpacked file is read back from the database.
// The service is the local stand-in (pogwump-fileservice) serving the example
// folder of tools/fileservice, on loopback, in a browser context of its own.
import { spawn } from 'node:child_process';
import { createInterface } from 'node:readline';
import { check, clickButton, state, waitFor } from './game-page.mjs';

const kExample = new URL('../../../tools/fileservice/example/', import.meta.url).pathname;
// The example's update file: "data,2,extras.zip,zip,downloads".
const kUnpacked = '/save/downloads/extras/README.txt';
const kNewsPopup = 52;  // the menu's state while the news popup is up
const kMenuIdle = 2;
const kNewsClose = 101;

// Starts the file service for `origin`; resolves to { url, process, asked }.
function startService(program, origin) {
  const child = spawn(program, ['--allow-origin', origin, kExample], { stdio: ['ignore', 'pipe', 'inherit'] });
  const asked = [];
  return new Promise((resolve, reject) => {
    child.once('error', reject);
    child.once('exit', (code) => reject(new Error(`the file service ended (${code})`)));
    createInterface({ input: child.stdout }).on('line', (line) => {
      const start = /^serving .* at (http:\/\/127\.0\.0\.1:\d+)/.exec(line);
      if (start) resolve({ url: start[1], process: child, asked });
      else asked.push(line);
    });
  });
}

// Whether the page's database (Emscripten's IndexedDB file system, one database
// per mount point) holds the unpacked file.
const stored = (page) =>
  page.evaluate((path) => new Promise((resolve) => {
    const open = indexedDB.open('/save');
    open.onerror = () => resolve(false);
    open.onsuccess = () => {
      const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(path);
      get.onsuccess = () => { open.result.close(); resolve(!!get.result); };
      get.onerror = () => { open.result.close(); resolve(false); };
    };
  }), kUnpacked);

// The unpacked file as the page's file system has it, or null.
const unpacked = (page) =>
  page.evaluate((path) => (FS.analyzePath(path).exists ? FS.readFile(path, { encoding: 'utf8' }) : null), kUnpacked);

export async function onlineRun(browser, origin, fileservice, watch, screenshot) {
  const service = await startService(fileservice, origin);
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({ width: 432, height: 576, deviceScaleFactor: 1 });
    watch(page);
    const url = `${origin}/?size=576x768&mute=1&service=${encodeURIComponent(service.url)}`;
    await page.goto(url);
    const news = await waitFor('the news popup', async () => {
      const s = await state(page);
      return s && s.scene === 'menu' && s.state === kNewsPopup && !s.transition ? s : null;
    }, 60000);
    const text = await unpacked(page);
    check('online: the menu\'s check over fetch shows the news popup and unpacks the data ZIP',
          news.state === kNewsPopup && !!text, `${kUnpacked}: ${text ? text.length + ' bytes' : 'missing'}; ` +
          `service log: ${service.asked.length} lines`);
    if (screenshot) {
      await clickButton(page, kNewsClose, async () => {});  // waits until the popup has come to rest
      await page.screenshot({ path: screenshot });
    }
    // The unpacked file reaches the database with the write after its rename.
    await waitFor('the unpacked file in the database', () => stored(page), 20000);
    await clickButton(page, kNewsClose);
    await waitFor('the menu after the news', async () => (await state(page)).state === kMenuIdle, 10000);

    await page.reload();
    await waitFor('the reloaded page', async () => !!(await state(page)), 60000);
    // Read once the reloaded game has its file system from the database; on a
    // busy machine that may be a little after the page's first frame.
    let again = null;
    try {
      again = await waitFor('the unpacked file after the reload', () => unpacked(page), 10000);
    } catch (e) {
      again = null;
    }
    const inDatabase = again === null ? await stored(page) : true;
    check('online: the unpacked data survives a reload (IndexedDB)', again === text,
          again === null ? `missing after the reload (in the database: ${inDatabase})` : `${again.length} bytes`);
    await page.close();
  } finally {
    await context.close();
    service.process.removeAllListeners('exit');
    service.process.kill();
  }
}
