// The game folder of the browser's page in the browser's storage: a speed set on the settings
// screen is still there after a reload (the shipped Config.dat does not replace it); F2 E hands
// over to the editor, whose saved board and unsaved.tmk are stored, and whose quit hands back to
// the game; after a reload the picker lists the saved board. One tab at a time: web_tabs_test.mjs.
//   node web_files_test.mjs <page folder> <game_picture>
import assert from 'node:assert/strict';
import { cpSync, rmSync, writeFileSync } from 'node:fs';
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
  await web.waitForCells(page, 'the picker with <more>', expected('F2', 'o'), pickerTop);
  // <..>, <.>, then <more>, empty.
  await web.pressKeys(page, 'ArrowDown', 'ArrowDown', 'Enter');
  await web.waitForText(page, 'the picker in more', (rows) =>
    rows.join('\n').includes('<..>') && !rows.join('\n').includes('<more>'));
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

test('with unsaved changes the page asks before it is left; hidden, the editor keeps them and goes on', async () => {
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
  writeFileSync(join(folder, 'unsaved.tmk'), Buffer.from(kept, 'latin1'));
  await other.close();
  await page.bringToFront();
  // The editor is still open, with its changes: a save takes them.
  await web.pressKeys(page, 's');
  await page.keyboard.type('hidden');
  await web.pressKeys(page, 'Enter');
  const board = await web.waitForStoredFile(page, 'hidden.tmk', (contents) =>
    contents?.includes('Hidden'));
  writeFileSync(join(folder, 'hidden.tmk'), Buffer.from(board, 'latin1'));
  await web.pressKeys(page, 'Escape');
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
    await waitForTheGame(page, 'the game');
    await web.pressKeys(page, 'F2', 'e');
    await web.waitForCanvas(page, 'the editor', (picture) => picture.width == 640);
    const title = `Left ${leaving.what}`;
    await page.keyboard.type(title);
    await web.pressKeys(page, 'Enter', ' ');
    await page.waitForFunction(() => Module.tarnwick.unsaved);
    page = await leaving.leave(page);
    await waitForTheGame(page, `the game after the page was ${leaving.what}`);
    const kept = await web.storedFile(page, 'unsaved.tmk');
    assert.ok(kept?.includes(title), `unsaved.tmk: ${kept?.slice(0, 40)}`);
    writeFileSync(join(folder, 'unsaved.tmk'), Buffer.from(kept, 'latin1'));
    assert.equal(await page.$eval('#line', (line) => line.textContent),
      'Unsaved changes kept in unsaved.tmk');
    // Said once: the load after that has nothing to say.
    await page.reload();
    await waitForTheGame(page, 'the game after one more reload');
    assert.equal(await page.$eval('#line', (line) => line.textContent), '');
  });
}
