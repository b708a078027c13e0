// The game folder of the browser's page in the browser's storage: a speed set on the settings
// screen is still there after a reload (the shipped Config.dat does not replace it); F2 E hands
// over to the editor, whose saved board and unsaved.tmk are stored, and whose quit hands back to
// the game; after a reload the picker lists the saved board.
//   node web_files_test.mjs <page folder> <game_picture>
import assert from 'node:assert/strict';
import { cpSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import * as web from './harness.mjs';

const [pageFolder, pictureTool] = process.argv.slice(2);
const fasterConfig = ' 1000  1  0 \r\n';

let session;
let page;
// The game folder as the page should now hold it, for game_picture.
const folder = web.scratchFolder('folder');

before(async () => {
  cpSync(web.shippedData(), folder, { recursive: true });
  session = await web.openSession(pageFolder);
  page = session.page;
});

after(async () => {
  await session?.close();
  rmSync(folder, { recursive: true, force: true });
});

function expected(...keys) {
  return web.firstStepsPicture(pictureTool, folder, ...keys);
}

// The page shows First Steps, the board it starts on.
function waitForTheGame(tab, what) {
  return web.waitForCells(tab, what, expected(), web.panels);
}

// The settings screen's window.
const settingsWindow = [5, 19, 11, 70];
// The file picker's rows above its list.
const pickerTop = [1, 4, 1, 80];

async function reload() {
  await page.reload();
  await waitForTheGame(page, 'the start-up page after the reload');
}

test('a speed set on the settings screen is stored, and read again after a reload', async () => {
  await waitForTheGame(page, 'the start-up page');
  await web.pressKeys(page, 'F2', 's', 's');
  await page.keyboard.type('1000');
  // The first Enter ends the number, the second leaves the settings screen, which saves them.
  await web.pressKeys(page, 'Enter', 'Enter');
  await web.waitForStoredFile(page, 'Config.dat', (contents) => contents == fasterConfig);
  writeFileSync(join(folder, 'Config.dat'), fasterConfig);

  await reload();
  assert.equal(await web.storedFile(page, 'Config.dat'), fasterConfig);
  await web.pressKeys(page, 'F2', 's');
  await web.waitForCells(page, 'the settings screen with speed 1000', expected('F2', 's'),
    settingsWindow);
  await web.pressKeys(page, 'Enter');
  await waitForTheGame(page, 'the game after the settings');
});

test('F2 E hands over to the editor, whose boards are kept, and its quit hands back', async () => {
  await web.pressKeys(page, 'F2', 'e');
  await web.waitForCanvas(page, 'the editor at 350 scan lines', (picture) => picture.width == 640);
  await page.keyboard.type('Lakeside');
  await web.pressKeys(page, 'Enter', ' ', 's');
  await page.keyboard.type('mine');
  await web.pressKeys(page, 'Enter');
  const board = await web.waitForStoredFile(page, 'mine.tmk', (contents) =>
    contents?.includes('Lakeside'));
  // A change after the save, kept in unsaved.tmk when the editor quits.
  await web.pressKeys(page, 'ArrowRight', ' ', 'Escape');
  const unsaved = await web.waitForStoredFile(page, 'unsaved.tmk', (contents) => contents != null);
  writeFileSync(join(folder, 'mine.tmk'), Buffer.from(board, 'latin1'));
  writeFileSync(join(folder, 'unsaved.tmk'), Buffer.from(unsaved, 'latin1'));
  await waitForTheGame(page, 'the game again');
});

test('after a reload the picker lists the boards the editor made', async () => {
  await reload();
  await web.pressKeys(page, 'F2', 'o');
  await web.waitForPicture(page, 'the picker with mine.tmk and unsaved.tmk', expected('F2', 'o'));
});

test('the picker\'s top is the game folder: its <..> lists the game folder again', async () => {
  await web.pressKeys(page, 'F2', 'o', 'Enter');
  // As <.> lists it again: <..> then <.> on the picker's first rows.
  await web.waitForPicture(page, 'the picker of the game folder',
    expected('F2', 'o', 'Down', 'Enter'));
  await web.pressKeys(page, 'Escape');
  await waitForTheGame(page, 'the game after the picker');
});

test('F2 E hands over to the editor after the picker went into a folder', async () => {
  // A folder of the game folder, as another program could have made it.
  await page.evaluate(() => FS.mkdir('/tarnwick/more'));
  await web.pressKeys(page, 'F2', 'o');
  const withMore = await web.waitForCells(page, 'the picker with <more>', expected('F2', 'o'),
    pickerTop);
  // <..>, <.>, then <more>, empty.
  await web.pressKeys(page, 'ArrowDown', 'ArrowDown', 'Enter');
  await web.waitForChange(page, 'the picker in more', withMore);
  await web.pressKeys(page, 'Escape', 'F2', 'e');
  await web.waitForCanvas(page, 'the editor', (picture) => picture.width == 640);
  await web.pressKeys(page, 'Enter', 'Escape');
  await waitForTheGame(page, 'the game again');
  // The game is back in the game folder.
  await page.evaluate(() => FS.rmdir('/tarnwick/more'));
  await web.pressKeys(page, 'F2', 'o');
  await web.waitForPicture(page, 'the picker of the game folder', expected('F2', 'o'));
  await web.pressKeys(page, 'Escape');
  await waitForTheGame(page, 'the game after the picker');
});

test('with unsaved changes the page asks before it is left, and hidden keeps them in unsaved.tmk', async () => {
  await web.pressKeys(page, 'F2', 'e');
  await web.waitForCanvas(page, 'the editor', (picture) => picture.width == 640);
  await page.keyboard.type('Hidden');
  await web.pressKeys(page, 'Enter', ' ');
  await page.waitForFunction(() => Module.tarnwick.unsaved);
  // Leaving the page asks first; staying keeps the editor as it was.
  const asked = new Promise((resolve) => page.once('dialog', resolve));
  await page.evaluate(() => setTimeout(() => location.reload(), 0));
  const dialog = await asked;
  assert.equal(dialog.type(), 'beforeunload');
  await dialog.dismiss();
  const other = await session.browser.newPage();
  await other.bringToFront();
  const kept = await web.waitForStoredFile(page, 'unsaved.tmk', (contents) =>
    contents?.includes('Hidden'));
  assert.equal(await page.$eval('#line', (line) => line.textContent),
    'Unsaved changes kept in unsaved.tmk');
  writeFileSync(join(folder, 'unsaved.tmk'), Buffer.from(kept, 'latin1'));
  await other.close();
  await page.bringToFront();
  await waitForTheGame(page, 'the game after the editor');
});

// Ways of leaving the page for good, each with the page the player then looks at.
const leavings = [
  {
    what: 'reloaded',
    async leave(tab) {
      tab.once('dialog', (dialog) => dialog.accept());
      await tab.reload();
      return tab;
    },
  },
  {
    what: 'closed',
    async leave(tab) {
      const closed = new Promise((resolve) => tab.once('close', resolve));
      tab.once('dialog', (dialog) => dialog.accept());
      await tab.close({ runBeforeUnload: true });
      await closed;
      return web.openPage(session.browser, session.url);
    },
  },
];

for (const leaving of leavings) {
  test(`${leaving.what} with unsaved changes, the editor keeps them in unsaved.tmk, and the next load says so`, async () => {
    const tab = leaving.what == 'closed' ? await web.openPage(session.browser, session.url) : page;
    await waitForTheGame(tab, 'the game');
    await web.pressKeys(tab, 'F2', 'e');
    await web.waitForCanvas(tab, 'the editor', (picture) => picture.width == 640);
    const title = `Left ${leaving.what}`;
    await tab.keyboard.type(title);
    await web.pressKeys(tab, 'Enter', ' ');
    await tab.waitForFunction(() => Module.tarnwick.unsaved);
    const next = await leaving.leave(tab);
    await waitForTheGame(next, `the game after the page was ${leaving.what}`);
    const kept = await web.storedFile(next, 'unsaved.tmk');
    assert.ok(kept?.includes(title), `unsaved.tmk: ${kept?.slice(0, 40)}`);
    assert.equal(await next.$eval('#line', (line) => line.textContent),
      'Unsaved changes kept in unsaved.tmk');
    // Said once: the load after that has nothing to say.
    await next.reload();
    await waitForTheGame(next, 'the game after one more reload');
    assert.equal(await next.$eval('#line', (line) => line.textContent), '');
    if (next != page) await next.close();
  });
}

// In the editor, through F2 E: a board of that title, one cell placed, saved as NAME.tmk; the
// editor quits. The board as the tab stored it.
async function saveABoard(tab, title, name) {
  await web.pressKeys(tab, 'F2', 'e');
  await web.waitForCanvas(tab, 'the editor', (picture) => picture.width == 640);
  await tab.keyboard.type(title);
  await web.pressKeys(tab, 'Enter', ' ', 's');
  await tab.keyboard.type(name);
  await web.pressKeys(tab, 'Enter', 'Escape');
  return web.waitForStoredFile(tab, `${name}.tmk`, (contents) => contents?.includes(title));
}

test('two tabs: a board saved in one and the settings saved in the other are both kept', async () => {
  const other = await web.openPage(session.browser, session.url);
  await waitForTheGame(other, 'the second tab\'s start-up page');
  await page.bringToFront();
  const board = await saveABoard(page, 'First tab', 'a');
  writeFileSync(join(folder, 'a.tmk'), Buffer.from(board, 'latin1'));
  await waitForTheGame(page, 'the first tab\'s game again');

  // The board the first tab saved is in the second tab's picker once it came to the front.
  await other.bringToFront();
  await web.pressKeys(other, 'F2', 'o');
  await web.waitForPicture(other, 'the second tab\'s picker with a.tmk', expected('F2', 'o'));
  await web.pressKeys(other, 'Escape');
  await waitForTheGame(other, 'the second tab\'s game after the picker');
  await web.pressKeys(other, 'F2', 's', 's');
  await other.keyboard.type('700');
  await web.pressKeys(other, 'Enter', 'Enter');
  const slower = ' 700  1  0 \r\n';
  await web.waitForStoredFile(other, 'Config.dat', (contents) => contents == slower);
  writeFileSync(join(folder, 'Config.dat'), slower);

  for (const tab of [page, other]) {
    await tab.bringToFront();
    await tab.reload();
    await waitForTheGame(tab, 'the start-up page after the reload');
    assert.equal(await web.storedFile(tab, 'Config.dat'), slower);
    assert.equal(await web.storedFile(tab, 'a.tmk'), board);
  }
  await other.close();
});

test('a tab that has not looked at the storage since another saved a board leaves that board', async () => {
  const other = await web.openPage(session.browser, session.url);
  await waitForTheGame(other, 'the second tab\'s start-up page');
  // A tab that comes to the front reads what others stored; this one is kept from doing so.
  await other.evaluate(() => {
    tarnwickStorage.refresh = () => {};
  });
  await page.bringToFront();
  const board = await saveABoard(page, 'Unseen', 'unseen');
  // The second tab's settings, saved while it has not read the storage since the first tab
  // saved the board.
  await web.pressKeys(other, 'F2', 's', 's');
  await other.keyboard.type('800');
  await web.pressKeys(other, 'Enter', 'Enter');
  await web.waitForStoredFile(other, 'Config.dat', (contents) => contents == ' 800  1  0 \r\n');
  assert.equal(await web.storedFile(other, 'unseen.tmk'), board);
  await other.close();
});
