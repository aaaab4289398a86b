// The browser test's check of the HTTP client's browser transport: requests sent
// through the game's own client from the page (its test probe) to a small server
// on loopback that allows the page's origin, covering what the libcurl transport
// keeps: the status and body, a 404, the size limit by Content-Length and by
// counting a body without one (the limit itself still fits), the timeout, a
// cancelled transfer, the scheme check, and downloads written to "<file>.part"
// and renamed into place, with progress, or leaving the old file alone.
import { createServer } from 'node:http';
import { check, state, waitFor } from './game-page.mjs';

const kGet = 0, kDownload = 4;
const kLimit = 100;

function startServer(origin) {
  const held = [];
  const server = createServer((request, response) => {
    const cors = { 'Access-Control-Allow-Origin': origin };
    const chunked = (bytes, end) => {
      response.writeHead(200, cors);  // no Content-Length: sent in chunks
      for (let i = 0; i < bytes; i += 10) response.write('x'.repeat(Math.min(10, bytes - i)));
      if (end) response.end();
      else held.push(response);
    };
    switch (request.url) {
      case '/ok': response.writeHead(200, { ...cors, 'Content-Length': 5 }).end('hello'); break;
      case '/big': response.writeHead(200, { ...cors, 'Content-Length': 1000 }).end('x'.repeat(1000)); break;
      case '/stream': chunked(1000, true); break;
      case '/exact': chunked(kLimit, true); break;
      case '/hang': chunked(10, false); break;
      case '/slow': held.push(response); break;  // never answers
      default: response.writeHead(404, cors).end();
    }
  });
  server.closeAll = () => {
    held.forEach((r) => r.destroy());
    server.close();
  };
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Sends one request through the page's probe, given up after a moment with `cancel`.
async function send(page, { kind = kGet, url, path = '', max = 0, timeout = 0, cancel = false }) {
  await page.evaluate((k, u, p, m, t) => {
    Module.pogwumpHttpAsk = { url: u, path: p };
    Module._PogwumpWebHttpSend(k, m, t);
  }, kind, url, path, max, timeout);
  if (cancel) {
    await new Promise((resolve) => setTimeout(resolve, 300));
    await page.evaluate(() => Module._PogwumpWebHttpCancel());
  }
  return waitFor(`the answer of ${url}`, async () => {
    const text = await page.evaluate(() => UTF8ToString(Module._PogwumpWebHttpResult()));
    return text ? JSON.parse(text) : null;
  }, 20000);
}

const fileText = (page, path) =>
  page.evaluate((p) => (FS.analyzePath(p).exists ? FS.readFile(p, { encoding: 'utf8' }) : null), path);

// The page's own errors; the browser's line about the 404 asked for is expected.
function watchErrors(page) {
  const errors = [];
  page.on('console', (m) => {
    if (m.type() === 'error' && !/status of 404/.test(m.text())) errors.push(m.text());
  });
  page.on('pageerror', (e) => errors.push(e.message));
  return errors;
}

export async function transportRun(browser, origin) {
  const server = await startServer(origin);
  const base = `http://127.0.0.1:${server.address().port}`;
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    const errors = watchErrors(page);
    await page.goto(`${origin}/?size=576x768&mute=1`);
    await waitFor('the game', async () => (await state(page))?.frames > 0, 60000);

    const cases = [
      { what: 'a 200 answer', ask: { url: `${base}/ok` }, ok: true, code: 200, bytes: 5 },
      { what: 'a 404', ask: { url: `${base}/missing` }, ok: false, code: 404, error: /^$/ },
      { what: 'Content-Length over the limit', ask: { url: `${base}/big`, max: kLimit }, ok: false, code: -1,
        error: /larger/ },
      { what: 'a body without length over the limit', ask: { url: `${base}/stream`, max: kLimit }, ok: false,
        code: -1, error: /larger/ },
      { what: 'a body of just the limit', ask: { url: `${base}/exact`, max: kLimit }, ok: true, code: 200,
        bytes: kLimit },
      { what: 'no answer within the timeout', ask: { url: `${base}/slow`, timeout: 1 }, ok: false, code: -1,
        error: /timeout|timed out/ },
      { what: 'a cancelled transfer', ask: { url: `${base}/hang`, cancel: true }, ok: false, code: -1,
        error: /cancelled/ },
      { what: 'a file: address', ask: { url: 'file:///save/x' }, ok: false, code: -1, error: /http/ },
    ];
    for (const c of cases) {
      const got = await send(page, c.ask);
      const fits = got.ok === c.ok && got.code === c.code && (c.bytes === undefined || got.bytes === c.bytes) &&
                   (!c.error || c.error.test(got.error));
      check(`fetch transport: ${c.what}`, fits, JSON.stringify(got));
    }

    await page.evaluate(() => {
      FS.mkdirTree('/save/probe');
      FS.writeFile('/save/probe/kept.txt', 'old');
    });
    const fetched = await send(page, { kind: kDownload, url: `${base}/ok`, path: '/save/probe/ok.txt' });
    const written = await fileText(page, '/save/probe/ok.txt');
    const noPart = (await fileText(page, '/save/probe/ok.txt.part')) === null;
    check('fetch transport: a download is renamed into place, with progress',
          fetched.ok && written === 'hello' && noPart && fetched.progress > 0, JSON.stringify(fetched));
    const refused = await send(page, { kind: kDownload, url: `${base}/big`, path: '/save/probe/kept.txt',
                                       max: kLimit });
    const kept = await fileText(page, '/save/probe/kept.txt');
    const keptNoPart = (await fileText(page, '/save/probe/kept.txt.part')) === null;
    check('fetch transport: a refused download leaves the old file and no .part',
          !refused.ok && kept === 'old' && keptNoPart, JSON.stringify(refused));
    check('fetch transport: no page error', errors.length === 0, errors.slice(0, 5).join(' | '));
    await page.close();
  } finally {
    await context.close();
    server.closeAll();
  }
}
