// The editor's mouse in the browser's page: clicks place the brush, a drag paints a stroke, the
// right button picks the cell up as Enter does, and a tap of a finger does what a click does;
// the board saved after them holds those cells.
//   node web_editor_test.mjs <page folder> <game_picture>
import assert from 'node:assert/strict';
import { cpSync, rmSync, writeFileSync } from 'node:fs';
import { after, before, test } from 'node:test';

import * as web from './harness.mjs';

const [pageFolder, pictureTool] = process.argv.slice(2);

let session;
let page;
const folder = web.scratchFolder('folder');

before(async () => {
  cpSync(web.shippedData(), folder, { recursive: true });
  session = await web.openSession(pageFolder);
  page = session.page;
  // A touch screen as well as the mouse (the page loads again for it).
  await page.setViewport({ width: 800, height: 600, hasTouch: true });
});

after(async () => {
  await session?.close();
  rmSync(folder, { recursive: true, force: true });
});

// The middle of board cell (x, y), which the screen shows at row y + 1, column x + 1.
async function pointOf(x, y) {
  const rect = await page.evaluate(() => {
    const { left, top, width, height } = document.getElementById('screen').getBoundingClientRect();
    return { left, top, width, height };
  });
  return {
    x: rect.left + (x + 0.5) * (rect.width / 80),
    y: rect.top + (y + 0.5) * (rect.height / 25),
  };
}

async function click(x, y) {
  const point = await pointOf(x, y);
  await page.mouse.click(point.x, point.y);
}

async function save(name) {
  await web.pressKeys(page, 's');
  await page.keyboard.type(name);
  await web.pressKeys(page, 'Enter');
  return web.waitForStoredFile(page, `${name}.tmk`, (contents) => contents != null);
}

// The terrain kind of board cell (x, y) in a board file's text.
function kindAt(board, x, y) {
  return Number(board.split('\r\n')[13 + ((y - 1) * 78 + (x - 1)) * 3].trim());
}

test('clicks, a drag and taps paint the cells under them', async () => {
  await web.waitForCells(page, 'First Steps', web.firstStepsPicture(pictureTool, folder),
    web.panels);
  await web.pressKeys(page, 'F2', 'e');
  await web.waitForCanvas(page, 'the editor at 350 scan lines', (picture) => picture.width == 640);
  await page.keyboard.type('Clicks');
  await web.pressKeys(page, 'Enter');
  // Saved once before the pointer comes, so that the editor is known to be at its keys.
  await save('first');

  // The first click moves the cursor, the second places the brush there.
  await click(10, 3);
  await click(10, 3);
  const from = await pointOf(12, 5);
  const to = await pointOf(16, 5);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, { steps: 8 });
  await page.mouse.up();

  // The right button on an empty cell picks up Space as the brush, which the next clicks place
  // in the middle of the stroke.
  const empty = await pointOf(30, 10);
  await page.mouse.click(empty.x, empty.y, { button: 'right' });
  await click(30, 10);
  await click(14, 5);
  await click(14, 5);
  await click(11, 3);
  // And the right button on a wall of the stroke takes the wall again.
  const wall = await pointOf(12, 5);
  await page.mouse.click(wall.x, wall.y, { button: 'right' });

  // Firefox's driver puts its touches elsewhere than asked once the page has had keys (its
  // events say so before the page sees them): the finger is Chromium's to try.
  const taps = web.engine == 'chromium';
  const tap = await pointOf(20, 8);
  if (taps) {
    await page.touchscreen.tap(tap.x, tap.y);
    await page.touchscreen.tap(tap.x, tap.y);
  }

  const board = await save('mouse');
  const normal = 1;
  const space = 2;
  assert.equal(kindAt(board, 10, 3), normal, 'the clicked cell');
  for (const x of [12, 13, 15, 16]) assert.equal(kindAt(board, x, 5), normal, `the stroke at ${x}`);
  assert.equal(kindAt(board, 14, 5), space, 'where the picked-up space went');
  assert.equal(kindAt(board, 11, 5), space, 'left of the stroke');
  assert.equal(kindAt(board, 17, 5), space, 'right of the stroke');
  if (taps) assert.equal(kindAt(board, 20, 8), normal, 'the tapped cell');
  assert.equal(kindAt(board, 39, 7), space, 'the cursor\'s first cell was never placed on');
});

// G tries the board in the game with the player at the cursor; Esc comes back to the editor on the
// board as it was, with its undo history, and the player's own game is left alone.
test('G plays the board from the cursor, and Esc comes back to the editor', async () => {
  const kept = await web.storedFile(page, 'save.tws');
  await page.keyboard.type('t3p');
  await web.pressKeys(page, 'Escape', 'Escape');
  const board = await save('tried');
  const file = `${folder}/tried.tmk`;
  writeFileSync(file, Buffer.from(board, 'latin1'));
  const expected = web.gamePicture(pictureTool, folder, '--board', file);
  await web.pressKeys(page, 'g');
  await web.waitForPicture(page, 'the board in the game, the player at the cursor', expected);
  await web.pressKeys(page, 'Escape');
  await web.waitForCanvas(page, 'the editor again', (picture) => picture.width == 640);
  await web.pressKeys(page, 'u');
  const undone = await save('undone');
  assert.equal(undone.split('\r\n')[2].trim(), '1', 'the start moved back: the undo history is whole');
  assert.equal(kindAt(undone, 10, 3), 1, 'the board as it was');
  assert.equal(await web.storedFile(page, 'save.tws'), kept, 'the player\'s game is left alone');
});
