// Sharing an adventure: a page of a designer's own two boards, exported by the launcher and
// served as a static host would, holds nothing of the shipped adventure, starts on its start
// board (start.tbk, or the one --start names), continues after a reload, and keeps its game
// apart from another exported page's on the same host. Links that carry a board:
// web_links_test.mjs.
//   node web_share_test.mjs <page folder> <game_picture> <tarnwick-play>
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, test } from 'node:test';

import * as web from './harness.mjs';
import { designersFolder, inTab, playedFolder, waitForBoard } from './sharing.mjs';

const [pageFolder, pictureTool, launcher] = process.argv.slice(2);
const scratch = web.scratchFolder('share');
const designs = join(scratch, 'designs');
// A host with two exported pages: one starting on start.tbk, one on lane.tbk, and a third whose
// index names a start board it does not have.
const host = join(scratch, 'host');
const exported = join(host, 'harbour');
const exportedAtTheLane = join(host, 'lane');
const withoutStart = join(host, 'gone');
const played = join(scratch, 'played');

const served = web.servedForTests(host, () => {
  designersFolder(designs);
  playedFolder(played);
  const exportPage = (...words) => execFileSync(launcher,
    ['--page', pageFolder, '--export-page', designs, ...words], { stdio: 'inherit' });
  mkdirSync(host);
  exportPage(exported);
  exportPage(exportedAtTheLane, '--start', 'lane.tbk');
  cpSync(exported, withoutStart, { recursive: true });
  const index = join(withoutStart, 'boards', 'index.txt');
  writeFileSync(index, readFileSync(index, 'utf8').replace('start start.tbk', 'start gone.tbk'));
});
after(() => rmSync(scratch, { recursive: true, force: true }));

// The exported pages, at their paths on the host, and the board each starts on.
const exports = [
  { path: 'harbour/', title: 'Harbour Gate', start: 'start.tbk' },
  { path: 'lane/', title: 'Back Lane', start: 'lane.tbk' },
];

test('an export holds nothing of the shipped adventure, and its help speaks of its own boards', () => {
  assert.deepEqual(readdirSync(join(exported, 'boards')).sort(),
    ['Config.dat', 'help.dat', 'index.txt', 'lane.tbk', 'start.tbk']);
  // The adventure's boards and story, nowhere in the page; in the help, not where it tells how to
  // start (its examples of scripts and creatures still draw on the adventure).
  const shipped = ['First Steps', 'Star of Tarnwick', 'The Old Mill', 'Grisk\'s Tower'];
  const topic = (help, name) => new RegExp(`\\n\\$${name}\\n([^]*?)\\n\\*\\n`).exec(help)[1];
  const exportedHelp = readFileSync(join(exported, 'boards/help.dat'), 'latin1');
  const texts = {
    'index.html': readFileSync(join(exported, 'index.html'), 'latin1'),
    'tarnwick.js': readFileSync(join(exported, 'tarnwick.js'), 'latin1'),
    'tarnwick.data': readFileSync(join(exported, 'tarnwick.data'), 'latin1'),
    'the help\'s index': topic('\n' + exportedHelp, 'Index'),
    'the help\'s start': topic(exportedHelp, 'Start'),
  };
  for (const [file, text] of Object.entries(texts)) {
    for (const words of shipped) assert.ok(!text.includes(words), `${file}: ${words}`);
  }
  const help = readFileSync(join(exportedAtTheLane, 'boards', 'help.dat'), 'latin1');
  assert.match(help, /&lane\.tbk +Back Lane\n(.*\n)*&start\.tbk +Harbour Gate\n/);
  assert.equal(readFileSync(join(exportedAtTheLane, 'boards', 'index.txt'), 'utf8'),
    'tarnwick-page 1\nstart lane.tbk\nfile lane.tbk\nfile start.tbk\nfile help.dat\n' +
    'file Config.dat\n');
});

test('an exported page starts on its own start board, and its picker has its boards', async () => {
  for (const { path, title, start } of exports) {
    await inTab(served.browser, served.url + path, async (page) => {
      await waitForBoard(page, title, pictureTool, played, start);
      // The picker lists the designer's boards with the help and the settings.
      await web.pressKeys(page, 'F2', 'o');
      await web.waitForPicture(page, `the picker of ${title}`,
        web.gamePicture(pictureTool, played, 'F2', 'o'));
    });
  }
});

test('an exported page continues after a reload, in a game folder of its own', async () => {
  const folders = await inTab(served.browser, served.url + 'harbour/', async (page) => {
    await web.waitForTitle(page, 'Harbour Gate');
    const [x, y] = web.playerPlace(await web.screenText(page)).split(' ').map(Number);
    await web.pressKeys(page, 'ArrowUp');
    await web.waitForPlayerAt(page, 'a step up', x, y - 1);
    await page.reload();
    await web.waitForPlayerAt(page, 'the step up, after the reload', x, y - 1);
    return [await page.evaluate(() => Module.tarnwick.names.folder), `${x} ${y - 1}`];
  });
  assert.match(folders[0], /^\/tarnwick-[0-9a-f]{16}$/);
  // The other exported page's game is its own, and so is the adventure's.
  await inTab(served.browser, served.url + 'lane/', async (page) => {
    await web.waitForTitle(page, 'Back Lane');
    assert.notEqual(await page.evaluate(() => Module.tarnwick.names.folder), folders[0]);
    assert.equal(await web.storedFile(page, 'save.tws'), null, 'the adventure has no game');
  });
  await inTab(served.browser, served.url + 'harbour/', (page) =>
    web.waitForPlayerAt(page, 'the harbour\'s game again', ...folders[1].split(' ').map(Number)));
});

test('a page whose start board is gone plays the empty board, and still continues its game', async () => {
  await inTab(served.browser, served.url + 'gone/', async (page) => {
    await web.waitForTitle(page, 'Untitled');
    // <..> <.> lane.tbk start.tbk
    await web.pressKeys(page, 'F2', 'o', 'ArrowDown', 'ArrowDown', 'Enter');
    await web.waitForTitle(page, 'Back Lane');
    await page.reload();
    await web.waitForTitle(page, 'Back Lane');
  });
});
