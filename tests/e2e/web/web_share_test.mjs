// Sharing an adventure: a page of a designer's own two boards, exported by the launcher and
// served as a static host would, holds nothing of the shipped adventure, starts on its start
// board (start.tbk, or the one --start names), continues after a reload, and keeps its game
// apart from another exported page's on the same host. A link carrying a board opens that board,
// also when it is set into a page that plays, and its game never takes the place of the
// player's own; "Share this board" shows such a link in a field of its own, with a Copy button,
// on a plain-http host too; a link that is no whole board is refused with a line.
//   node web_share_test.mjs <page folder> <game_picture> <tarnwick-play>
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, cpSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync }
  from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { deflateRawSync } from 'node:zlib';

import * as web from './harness.mjs';

const [pageFolder, pictureTool, launcher] = process.argv.slice(2);
const scratch = web.scratchFolder('share');
const designs = join(scratch, 'designs');
// A host with two exported pages: one starting on start.tbk, one on lane.tbk, and a third whose
// index names a start board it does not have.
const host = join(scratch, 'host');
const exported = join(host, 'harbour');
const exportedAtTheLane = join(host, 'lane');
const withoutStart = join(host, 'gone');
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
// A board of the player's own, without creatures: every key is a step.
const field = web.boardFile({ title: 'Open Field', startX: 10, startY: 7 });

let browser;
let server;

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
  mkdirSync(host);
  exportPage(exported);
  exportPage(exportedAtTheLane, '--start', 'lane.tbk');
  cpSync(exported, withoutStart, { recursive: true });
  const index = join(withoutStart, 'boards', 'index.txt');
  writeFileSync(index, readFileSync(index, 'utf8').replace('start start.tbk', 'start gone.tbk'));
  browser = await web.launchBrowser();
  server = await web.servePage(host);
});

after(async () => {
  await browser?.close();
  server?.close();
  rmSync(scratch, { recursive: true, force: true });
});

// The panels below the board (its creatures wander) as game_picture draws them once the board
// NAME of the folder is open.
function waitForBoard(page, what, data, name) {
  const board = web.gamePicture(pictureTool, data, '--board', join(data, name));
  return web.waitForCells(page, what, board, web.panels);
}

// A tab at the address, closed after `use` however it ends.
async function inTab(address, use) {
  const page = await web.openPage(browser, address);
  try {
    return await use(page);
  } finally {
    await page.close();
  }
}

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
    await inTab(server.url + path, async (page) => {
      await waitForBoard(page, title, played, start);
      // The picker lists the designer's boards with the help and the settings.
      await web.pressKeys(page, 'F2', 'o');
      await web.waitForPicture(page, `the picker of ${title}`,
        web.gamePicture(pictureTool, played, 'F2', 'o'));
    });
  }
});

test('an exported page continues after a reload, in a game folder of its own', async () => {
  const folders = await inTab(server.url + 'harbour/', async (page) => {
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
  await inTab(server.url + 'lane/', async (page) => {
    await web.waitForTitle(page, 'Back Lane');
    assert.notEqual(await page.evaluate(() => Module.tarnwick.names.folder), folders[0]);
    assert.equal(await web.storedFile(page, 'save.tws'), null, 'the adventure has no game');
  });
  await inTab(server.url + 'harbour/', (page) =>
    web.waitForPlayerAt(page, 'the harbour\'s game again', ...folders[1].split(' ').map(Number)));
});

test('a page whose start board is gone plays the empty board, and still continues its game', async () => {
  await inTab(server.url + 'gone/', async (page) => {
    await web.waitForTitle(page, 'Untitled');
    // <..> <.> lane.tbk start.tbk
    await web.pressKeys(page, 'F2', 'o', 'ArrowDown', 'ArrowDown', 'Enter');
    await web.waitForTitle(page, 'Back Lane');
    await page.reload();
    await web.waitForTitle(page, 'Back Lane');
  });
});

const adventure = () => server.url + 'adventure/';

test('a link carrying a board opens it, and "Share this board" makes such links', async () => {
  cpSync(pageFolder, join(host, 'adventure'), { recursive: true });
  await inTab(web.linkTo(adventure(), lane), async (page) => {
    await waitForBoard(page, 'Back Lane from the link', played, 'lane.tbk');
    // start.tbk of the game folder, shared and opened again; the list of the game folder's
    // boards is made when it is used.
    await page.focus('#boards');
    await page.select('#boards', 'start.tbk');
    await page.click('#share');
    await page.waitForFunction(() => !document.getElementById('shared').hidden);
    assert.equal(await page.$eval('#link-label', (label) => label.textContent),
      'Link to start.tbk:');
    return page.$eval('#link', (field) => field.value);
  }).then(async (link) => {
    assert.match(link, /\/adventure\/#board=[A-Za-z0-9_-]+$/);
    await inTab(link, (opened) =>
      waitForBoard(opened, 'First Steps from the shared link', web.shippedData(), 'start.tbk'));
  });
});

// What covers what: the picture, and the page's controls.
function controlsAndPicture(page) {
  return page.evaluate(() => {
    const box = (element) => element.getBoundingClientRect().toJSON();
    const controls = [...document.querySelectorAll('#bar button, #bar select, #shared *')]
      .filter((element) => element.offsetParent != null);
    return { picture: box(document.getElementById('screen')), controls: controls.map(box),
      viewport: { width: innerWidth, height: innerHeight } };
  });
}

test('on a plain-http host Share shows the link in its field, Copy selects it, and nothing is covered', async () => {
  const page = await browser.newPage();
  try {
    // What a page served by plain http has: no clipboard, no secure context.
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'isSecureContext', { value: false });
      Object.defineProperty(navigator, 'clipboard', { value: undefined });
    });
    await page.goto(adventure());
    await web.waitForTitle(page, 'First Steps');
    await page.click('#share');
    await page.waitForFunction(() => document.getElementById('link').value.includes('#board='));
    await page.click('#copy');
    assert.equal(await page.$eval('#line', (line) => line.textContent),
      'The link is selected: copy it with Ctrl+C.');
    assert.deepEqual(await page.evaluate(() => {
      const field = document.getElementById('link');
      return [document.activeElement.id, field.selectionStart, field.selectionEnd == field.value.length];
    }), ['link', 0, true]);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
    const { picture, controls, viewport } = await controlsAndPicture(page);
    assert.ok(picture.bottom <= viewport.height, JSON.stringify(picture));
    for (const control of controls) {
      assert.ok(control.top >= picture.bottom || control.left >= picture.right,
        `${JSON.stringify(control)} over ${JSON.stringify(picture)}`);
      assert.ok(control.bottom <= viewport.height && control.right <= viewport.width,
        JSON.stringify(control));
    }
  } finally {
    await page.close();
  }
});

test('a link\'s game never takes the place of the player\'s kept game', async () => {
  await inTab(adventure(), async (page) => {
    await web.waitForPlayerAt(page, 'First Steps', 4, 7);
    await web.pressKeys(page, 'ArrowRight');
    await web.waitForPlayerAt(page, 'a step right', 5, 7);
    await page.goto(web.linkTo(adventure(), field));
    await web.waitForPlayerAt(page, 'the linked field', 10, 7);
    const kept = await web.storedFile(page, 'save.tws');
    assert.ok(kept.includes('\nplayer 5 7 '), 'the adventure\'s game, kept before the link');
    await web.pressKeys(page, 'ArrowDown');
    await web.waitForPlayerAt(page, 'a step down on the field', 10, 8);
    // Hidden and then left, the link's game keeps nothing.
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await page.goto(adventure());
    await web.waitForPlayerAt(page, 'the adventure\'s game again', 5, 7);
    assert.equal(await web.storedFile(page, 'save.tws'), kept);
  });
});

test('a link set into a page that plays keeps the game there and opens its board', async () => {
  await inTab(adventure(), async (page) => {
    await web.waitForPlayerAt(page, 'the adventure\'s game', 5, 7);
    await web.pressKeys(page, 'ArrowRight');
    await web.waitForPlayerAt(page, 'a step right', 6, 7);
    await page.evaluate((hash) => {
      location.hash = hash;
    }, '#board=' + deflateRawSync(field).toString('base64url'));
    await web.waitForTitle(page, 'Open Field');
    assert.ok((await web.storedFile(page, 'save.tws')).includes('\nplayer 6 7 '));
    // The editor and back: the link's board is played once, and the player's game comes after.
    await web.pressKeys(page, 'F2', 'e');
    await web.waitForCanvas(page, 'the editor', (picture) => picture.width == 640);
    await web.pressKeys(page, 'Enter', 'Escape');
    await web.waitForPlayerAt(page, 'the adventure\'s game after the editor', 6, 7);
  });
});

// Links that carry no whole board: not base64url, not deflated, deflated plain text, a board cut
// short, a deflated flood of a few megabytes, and nothing.
const brokenLinks = [
  { what: 'letters outside base64url', carried: '!!not*a*board' },
  { what: 'no deflated data', carried: Buffer.from('plain words').toString('base64url') },
  { what: 'deflated plain text', carried: deflateRawSync('plain words\r\nand more\r\n') },
  { what: 'a board cut short', carried: deflateRawSync(harbour.subarray(0, 3000)) },
  { what: 'a flood', carried: deflateRawSync(Buffer.alloc(8 << 20, 32)) },
  { what: 'nothing', carried: '' },
];

test('a link that is no whole board is refused with a line, and the page plays on', async () => {
  for (const link of brokenLinks) {
    const carried = typeof link.carried == 'string' ? link.carried
      : link.carried.toString('base64url');
    await inTab(`${adventure()}#board=${carried}`, async (page) => {
      await web.waitForTitle(page, 'First Steps');
      await page.waitForFunction(() => document.getElementById('line').textContent != '');
      assert.equal(await page.$eval('#line', (line) => line.textContent),
        'The board in this link cannot be read: the link is broken or not one of ours.',
        link.what);
    });
  }
});
