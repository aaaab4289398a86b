// The browser build's static server: every form of its folder argument serves the
// page, each of the page's files with its type, a malformed path is answered 400
// without stopping the server, and nothing outside the folder is handed out.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { get } from 'node:http';
import { mkdtemp, mkdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';

import { serve } from '../../platform/web/serve.mjs';

// Sends the path exactly as written (fetch would normalise "%2e%2e" and the like);
// resolves to the response.
function answer(server, path) {
  return new Promise((resolve, reject) => {
    get({ host: '127.0.0.1', port: server.address().port, path }, (response) => {
      response.resume();
      response.on('end', () => resolve(response));
    }).on('error', reject);
  });
}

const status = async (server, path) => (await answer(server, path)).statusCode;

async function withPage(run) {
  const top = await mkdtemp(join(tmpdir(), 'pogwump-serve-'));
  const page = join(top, 'page');
  await mkdir(page);
  await writeFile(join(page, 'index.html'), '<!doctype html>');
  await writeFile(join(top, 'secret.txt'), 'not for the page');
  try {
    await run(top, page);
  } finally {
    await rm(top, { recursive: true, force: true });
  }
}

test('the page is served whichever way its folder is named', () =>
  withPage(async (top, page) => {
    const forms = [page, page + '/', relative(process.cwd(), page), relative(process.cwd(), page) + '/'];
    for (const form of forms) {
      const server = await serve(form);
      try {
        assert.equal(await status(server, '/'), 200, form);
        assert.equal(await status(server, '/index.html'), 200, form);
        assert.equal(await status(server, '/missing.js'), 404, form);
      } finally {
        server.close();
      }
    }
    const cwd = process.cwd();
    process.chdir(page);
    try {
      const server = await serve('.');
      assert.equal(await status(server, '/index.html'), 200, '.');
      server.close();
    } finally {
      process.chdir(cwd);
    }
  }));

test('each of the page\'s files is served with its type', () =>
  withPage(async (top, page) => {
    const types = {
      'index.html': 'text/html; charset=utf-8',
      'index.js': 'text/javascript; charset=utf-8',
      'index.wasm': 'application/wasm',
      'index.data': 'application/octet-stream',
      'icon.png': 'image/png',
      'icon.svg': 'image/svg+xml',
      'manifest.webmanifest': 'application/manifest+json',
      'notes.unknown': 'application/octet-stream',
    };
    for (const name of Object.keys(types)) await writeFile(join(page, name), 'x');
    const server = await serve(page);
    try {
      for (const [name, type] of Object.entries(types))
        assert.equal((await answer(server, '/' + name)).headers['content-type'], type, name);
    } finally {
      server.close();
    }
  }));

test('malformed and escaping paths are refused and the server stays up', () =>
  withPage(async (top, page) => {
    const server = await serve(page + '/');
    try {
      for (const [path, expected] of [
        ['/%zz', 400],
        ['/%E0%A4%A', 400],
        ['/..%2fsecret.txt', 403],
        ['/index.html%00', 404],
      ]) {
        assert.equal(await status(server, path), expected, path);
        assert.equal(await status(server, '/index.html'), 200, `after ${path}`);
      }
    } finally {
      server.close();
    }
  }));
