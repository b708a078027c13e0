// The game folder of the browser's page in the browser's storage: a speed set on the settings
// screen is still there after a reload (the shipped Config.dat does not replace it); F2 E hands
// over to the editor, whose saved board and unsaved.tmk are stored, and whose quit hands back to
// the game; after a reload the picker lists the saved board.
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
  return web.gamePicture(pictureTool, folder, ...keys);
}

async function reload() {
  await page.reload();
  await web.waitForPicture(page, 'the start-up page after the reload', expected());
}

test('a speed set on the settings screen is stored, and read again after a reload', async () => {
  await web.waitForPicture(page, 'the start-up page', expected());
  await web.pressKeys(page, 'F2', 's', 's');
  await page.keyboard.type('1000');
  // The first Enter ends the number, the second leaves the settings screen, which saves them.
  await web.pressKeys(page, 'Enter', 'Enter');
  await web.waitForStoredFile(page, 'Config.dat', (contents) => contents == fasterConfig);
  writeFileSync(join(folder, 'Config.dat'), fasterConfig);

  await reload();
  assert.equal(await web.storedFile(page, 'Config.dat'), fasterConfig);
  await web.pressKeys(page, 'F2', 's');
  await web.waitForPicture(page, 'the settings screen with speed 1000', expected('F2', 's'));
  await web.pressKeys(page, 'Enter');
  await web.waitForPicture(page, 'the game after the settings', expected());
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
  await web.waitForPicture(page, 'the game again', expected());
});

test('after a reload the picker lists the boards the editor made', async () => {
  await reload();
  await web.pressKeys(page, 'F2', 'o');
  await web.waitForPicture(page, 'the picker with mine.tmk and unsaved.tmk', expected('F2', 'o'));
});
