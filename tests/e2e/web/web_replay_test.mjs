// The walkthrough replayed in the page as `tarnwick --replay FILE --check` replays it natively:
// the same final line, so the game plays the same with the browser's compiler and C++ library.
//   node web_replay_test.mjs <page folder> <tarnwick> <recording> <data folder>
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, cpSync, rmSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { after, before, test } from 'node:test';

import * as web from './harness.mjs';

const [pageFolder, tarnwick, recording, data] = process.argv
  .slice(2)
  .map((path) => resolve(path));

// The page with the recording beside it, served from a copy of its own.
const folder = web.scratchFolder('replay-page');
let server;
let browser;

before(async () => {
  cpSync(pageFolder, folder, { recursive: true });
  copyFileSync(recording, join(folder, 'walkthrough.rec'));
  server = await web.servePage(folder);
  browser = await web.launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.close();
  rmSync(folder, { recursive: true, force: true });
});

// The program's first line on the console.
async function pageCheck(name) {
  const page = await browser.newPage();
  const line = new Promise((resolve) => {
    page.on('console', (message) => {
      if (message.type() == 'log') resolve(message.text());
    });
  });
  page.on('pageerror', (error) => console.log(`the page: ${error.message}`));
  await page.goto(`${server.url}?check=${name}`);
  return line;
}

test('the walkthrough ends in the page where it ends natively', async () => {
  const native = execFileSync(tarnwick, ['--replay', recording, '--check'], { cwd: data })
    .toString()
    .trim();
  assert.match(native, /^"Home to Tarnwick" at /);
  assert.equal(await pageCheck('walkthrough.rec'), native);
});
