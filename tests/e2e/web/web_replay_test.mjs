// The walkthrough replayed in the page as `tarnwick --replay FILE --check` replays it natively:
// the same final line, so the game plays the same with the browser's compiler and C++ library.
// A game played in the page (First Steps, where it starts, three steps, F2 X) is offered for
// download as last.rec, and replays in step natively and in the page to the same line; the game
// continued from it the next time is not recorded.
//   node web_replay_test.mjs <page folder> <tarnwick> <recording> <data folder> <game_picture>
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, cpSync, rmSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { after, test } from 'node:test';

import * as web from './harness.mjs';

const [pageFolder, tarnwick, recording, data, pictureTool] = process.argv
  .slice(2)
  .map((path) => resolve(path));

// The page with the recording beside it, served from a copy of its own.
const servedFolder = web.scratchFolder('replay-page');
const served = web.servedForTests(servedFolder, () => {
  cpSync(pageFolder, servedFolder, { recursive: true });
  copyFileSync(recording, join(servedFolder, 'walkthrough.rec'));
});
after(() => rmSync(servedFolder, { recursive: true, force: true }));

// The program's first line on the console.
async function pageCheck(name) {
  const page = await served.browser.newPage();
  const line = new Promise((resolve) => {
    page.on('console', (message) => {
      if (message.type() == 'log') resolve(message.text());
    });
  });
  page.on('pageerror', (error) => console.log(`the page: ${error.message}`));
  await page.goto(`${served.url}?check=${name}`);
  return line;
}

test('the walkthrough ends in the page where it ends natively', async () => {
  const native = nativeCheck(recording, data);
  assert.match(native, /^"Home to Tarnwick" at /);
  assert.equal(await pageCheck('walkthrough.rec'), native);
});

function nativeCheck(file, folder) {
  try {
    return execFileSync(tarnwick, ['--replay', file, '--check'], { cwd: folder }).toString().trim();
  } catch (failed) {
    return `status ${failed.status}: ${failed.stdout}${failed.stderr}`;
  }
}

test('a game played in the page is offered as last.rec and replays in step', async () => {
  const page = await web.openPage(served.browser, served.url);
  const pressed = [];
  const press = async (...keys) => {
    for (const key of keys) {
      await web.pressKeys(page, { Right: 'ArrowRight', Down: 'ArrowDown' }[key] ?? key);
      pressed.push(key);
    }
  };
  const panels = (what) =>
    web.waitForCells(page, what, web.firstStepsPicture(pictureTool, data, ...pressed), web.panels);
  await panels('First Steps');
  for (let step = 1; step <= 3; ++step) {
    await press('Right');
    await panels(`the player after ${step} steps`);
  }
  await press('F2', 'x');
  await page.waitForFunction(() => !document.getElementById('recording').hidden);
  const offered = await page.$eval('#recording', (link) =>
    fetch(link.href).then((answer) => answer.text()));
  assert.match(offered, /^tarnwick recording 3\n/);
  assert.match(offered, /\nopen \d+ [0-9a-f]{16} start\.tbk\n/);

  const folder = web.scratchFolder('last-game');
  try {
    cpSync(data, folder, { recursive: true });
    writeFileSync(join(folder, 'last.rec'), offered);
    const native = nativeCheck('last.rec', folder);
    assert.match(native, /^"First Steps" at 7, 7: /);
    writeFileSync(join(servedFolder, 'last.rec'), offered);
    assert.equal(await pageCheck('last.rec'), native);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }

  // Continued, played on and ended: last.rec is the continued game's, from its save, and ends
  // where it was left; the new game's is last-1.rec.
  await page.bringToFront();
  await page.reload();
  await web.waitForPlayerAt(page, 'the kept game', 7, 7);
  await web.pressKeys(page, 'ArrowRight');
  await web.waitForPlayerAt(page, 'a step more', 8, 7);
  await web.pressKeys(page, 'F2', 'x');
  await page.waitForFunction(() => document.getElementById('screen').hidden);
  await web.whenStored(page);
  const continued = await web.storedFile(page, 'last.rec');
  assert.match(continued, /^tarnwick recording 3\n(.*\n){2}saved \d+\ntarnwick-save 3\n/);
  assert.equal(await web.storedFile(page, 'last-1.rec'), offered);
  const again = web.scratchFolder('continued-game');
  try {
    cpSync(data, again, { recursive: true });
    writeFileSync(join(again, 'last.rec'), continued);
    assert.match(nativeCheck('last.rec', again), /^"First Steps" at 8, 7: /);
  } finally {
    rmSync(again, { recursive: true, force: true });
  }
});
