// The game in the browser's page, in headless chromium: the canvas pixel for pixel as the window's
// raster draws the same pages (game_picture), in the palette's colours, at 4:3; the arrows walk,
// with a click once a key has let the page sound; F1 the help, F4 the 350-line mode, F2 O
// start.tbk, and F2 X ends the game with a line on the page, keeping the game for the next load.
//   node web_game_test.mjs <page folder> <game_picture>
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import * as web from './harness.mjs';

const [pageFolder, pictureTool] = process.argv.slice(2);
const puppeteerKeys = {
  Right: 'ArrowRight',
  Left: 'ArrowLeft',
  Up: 'ArrowUp',
  Down: 'ArrowDown',
  Esc: 'Escape',
  Enter: 'Enter',
};

let session;
let page;
// Every key pressed so far, in game_picture's names: its picture is of the same game.
const pressed = [];

async function press(...keys) {
  for (const key of keys) {
    await web.pressKeys(page, puppeteerKeys[key] ?? key);
    pressed.push(key);
  }
}

function expected() {
  return web.gamePicture(pictureTool, web.shippedData(), ...pressed);
}

before(async () => {
  session = await web.openSession(pageFolder);
  page = session.page;
});

after(async () => {
  await session?.close();
});

test('the first page is the window\'s picture, in the colours of the palette', async () => {
  const shown = await web.waitForPicture(page, 'the start-up page', expected());
  assert.equal(shown.width, 720);
  assert.equal(shown.height, 400);
  assert.deepEqual(web.coloursOf(shown), ['#000000', '#0000AA', '#FFFF55', '#FFFFFF']);
  assert.deepEqual(await page.evaluate(() => window.soundPlayed), [], 'no sound before a key');
});

test('the picture fills the page at 4:3, and stays centred at 4:3 in a wider one', async () => {
  const place = () => page.$eval('#screen', (canvas) => {
    const { x, y, width, height } = canvas.getBoundingClientRect();
    return { x, y, width, height };
  });
  assert.deepEqual(await place(), { x: 0, y: 0, width: 960, height: 720 });
  await page.setViewport({ width: 1200, height: 720 });
  await page.waitForFunction(() => document.getElementById('screen').style.left == '120px');
  assert.deepEqual(await place(), { x: 120, y: 0, width: 960, height: 720 });
});

test('the arrows walk the player; steps click once a key has let the page sound', async () => {
  for (let step = 1; step <= 3; ++step) {
    await press('Right');
    await web.waitForPicture(page, `the player after ${step} steps`, expected());
    // The first key starts the page's sound, which browsers let run a moment later.
    if (step == 1) await page.waitForFunction(() => Module.tarnwick.sound.ahead() >= 0);
  }
  const played = await page.evaluate(() => window.soundPlayed);
  assert.ok(played.length >= 2, 'the clicks of the steps after the first');
  for (const buffer of played) assert.ok(buffer.peak > 0.1 && buffer.peak <= 0.2, `${buffer.peak}`);
});

test('F1 shows the help, and Esc closes it', async () => {
  await press('F1');
  await web.waitForPicture(page, 'the help', expected());
  await press('Esc');
  await web.waitForPicture(page, 'the game after the help', expected());
});

test('F4 switches to 350 scan lines in their own glyphs, and back', async () => {
  await press('F4');
  const low = await web.waitForPicture(page, 'the page at 350 scan lines', expected());
  assert.equal(low.width, 640);
  assert.equal(low.height, 350);
  await press('F4');
  await web.waitForPicture(page, 'the page at 400 scan lines again', expected());
});

test('F2 O opens start.tbk from the file picker', async () => {
  await press('F2', 'o');
  await web.waitForPicture(page, 'the file picker', expected());
  // <.>, <..>, caves, hollow, home and mill before it.
  await press('Down', 'Down', 'Down', 'Down', 'Down', 'Down');
  await web.waitForPicture(page, 'start.tbk on the picker\'s top row', expected());
  await press('Enter');
  // The board's creatures wander at random: the panels below it are compared.
  const board = expected();
  await web.waitForCanvas(page, 'First Steps', (picture) =>
    web.rowsOf(picture, 15, 22).equals(web.rowsOf(board, 15, 22)));
});

test('F2 X ends the game, and the page says how to play again', async () => {
  await press('F2', 'x');
  await page.waitForFunction(() => document.getElementById('screen').hidden);
  assert.equal(await page.$eval('#message', (line) => line.hidden), false);
  assert.equal(await page.$eval('#message', (line) => line.textContent),
    'Tarnwick has ended. Reload the page to play again.');
});

test('F2 X kept the game, and the next load goes on with it; a hidden page keeps it too', async () => {
  const kept = await web.waitForStoredFile(page, 'save.tws', (contents) =>
    contents?.includes('\ntitle First Steps\n'));
  assert.ok(kept.startsWith('tarnwick-save 1\n'));
  assert.ok(kept.includes('\nplayer 4 7 '), 'the player on the start of First Steps');
  const board = web.gamePicture(pictureTool, web.shippedData(), ...pressed.slice(0, -2));
  await page.reload();
  await web.waitForCanvas(page, 'First Steps again', (picture) =>
    web.rowsOf(picture, 15, 22).equals(web.rowsOf(board, 15, 22)));
  await web.pressKeys(page, 'ArrowRight');
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await web.waitForStoredFile(page, 'save.tws', (contents) => contents?.includes('\nplayer 5 7 '));
});
