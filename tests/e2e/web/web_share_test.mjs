// Sharing an adventure: a page of a designer's own two boards, exported by the launcher and
// served as a static host would, starts on its start board (start.tbk, or the one --start
// names); a link carrying a board opens that board; the page's "Share this board" makes such a
// link; a broken or hostile link is refused with a line.
//   node web_share_test.mjs <page folder> <game_picture> <tarnwick-play>
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { deflateRawSync } from 'node:zlib';

import * as web from './harness.mjs';

const [pageFolder, pictureTool, launcher] = process.argv.slice(2);
const scratch = web.scratchFolder('share');
const designs = join(scratch, 'designs');
// The page as exported, starting on start.tbk, and on lane.tbk.
const exported = join(scratch, 'exported');
const exportedAtTheLane = join(scratch, 'exported at the lane');
// The designer's folder as game_picture plays it: the boards, the help and the settings.
const played = join(scratch, 'played');

// A shipped board under another title.
function handMade(shipped, title) {
  const lines = readFileSync(join(web.shippedData(), shipped), 'latin1').split('\r\n');
  lines[1] = title;
  return Buffer.from(lines.join('\r\n'), 'latin1');
}

const harbour = handMade('start.tbk', 'Harbour Gate');
const lane = handMade('wood.tbk', 'Back Lane');

let browser;

before(async () => {
  for (const folder of [designs, played]) {
    mkdirSync(folder);
    writeFileSync(join(folder, 'start.tbk'), harbour);
    writeFileSync(join(folder, 'lane.tbk'), lane);
  }
  for (const file of ['help.dat', 'Config.dat']) {
    copyFileSync(join(web.shippedData(), file), join(played, file));
  }
  const exportPage = (...words) => execFileSync(launcher,
    ['--page', pageFolder, '--export-page', designs, ...words], { stdio: 'inherit' });
  exportPage(exported);
  exportPage(exportedAtTheLane, '--start', 'lane.tbk');
  browser = await web.launchBrowser();
});

after(async () => {
  await browser?.close();
  rmSync(scratch, { recursive: true, force: true });
});

// The panels below the board (its creatures wander) as game_picture draws them once the board
// NAME of the folder is open.
function waitForBoard(page, what, data, name) {
  const board = web.gamePicture(pictureTool, data, '--board', join(data, name));
  return web.waitForCells(page, what, board, web.panels);
}

function openAt(server, address) {
  return web.openPage(browser, server.url + address);
}

// The folder the page was exported to, and the board it starts on.
const exports = [
  { folder: exported, title: 'Harbour Gate', start: 'start.tbk' },
  { folder: exportedAtTheLane, title: 'Back Lane', start: 'lane.tbk' },
];

test('an exported page starts on its own start board, and its picker has its boards', async () => {
  for (const { folder, title, start } of exports) {
    const server = await web.servePage(folder);
    try {
      const page = await openAt(server, '');
      await waitForBoard(page, title, played, start);
      // The picker lists the designer's boards with the help and the settings.
      await web.pressKeys(page, 'F2', 'o');
      await web.waitForPicture(page, `the picker of ${title}`,
        web.gamePicture(pictureTool, played, 'F2', 'o'));
      await page.close();
    } finally {
      server.close();
    }
  }
});

test('a link carrying a board opens it, and "Share this board" makes such links', async () => {
  const server = await web.servePage(pageFolder);
  try {
    const carried = deflateRawSync(lane).toString('base64url');
    const page = await openAt(server, `#board=${carried}`);
    await waitForBoard(page, 'Back Lane from the link', played, 'lane.tbk');

    // start.tbk of the game folder, shared and opened again.
    // The list of the game folder's boards is made when it is used.
    await page.focus('#boards');
    await page.select('#boards', 'start.tbk');
    await page.click('#share');
    const link = await page.waitForFunction(() => Module.tarnwick.links.sharedLink).then((handle) =>
      handle.jsonValue());
    assert.match(await page.$eval('#line', (line) => line.textContent), /^Link to start\.tbk/);
    const opened = await web.openPage(browser, link);
    await waitForBoard(opened, 'First Steps from the shared link', web.shippedData(), 'start.tbk');
    await opened.close();
    await page.close();
  } finally {
    server.close();
  }
});

// Links that carry no board: not base64url, not deflated, and a deflated flood of a few
// megabytes.
const brokenLinks = [
  { what: 'letters outside base64url', carried: '!!not*a*board' },
  { what: 'no deflated data', carried: Buffer.from('plain words').toString('base64url') },
  { what: 'a flood', carried: deflateRawSync(Buffer.alloc(8 << 20, 32)).toString('base64url') },
  { what: 'nothing', carried: '' },
];

test('a broken or hostile link is refused with a line, and the page plays on', async () => {
  const server = await web.servePage(pageFolder);
  const startUp = web.firstStepsPicture(pictureTool, web.shippedData());
  try {
    for (const link of brokenLinks) {
      const page = await openAt(server, `#board=${link.carried}`);
      await web.waitForCells(page, `First Steps after ${link.what}`, startUp, web.panels);
      await page.waitForFunction(() => document.getElementById('line').textContent != '');
      assert.equal(await page.$eval('#line', (line) => line.textContent),
        'The board in this link cannot be read: the link is broken or not one of ours.', link.what);
      await page.close();
    }
  } finally {
    server.close();
  }
});

