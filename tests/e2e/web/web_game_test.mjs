// The game in the browser's page: it opens First Steps, the canvas pixel for pixel as the
// window's raster draws the same pages (game_picture) where the board's creatures and water
// cannot reach, in the palette's colours, at 4:3 by a whole number where it fits; the arrows
// walk, with a click once a key has let the page sound (quick keys: web_pace_test.mjs); F1 the
// help, F4 the 350-line mode, F2 O start.tbk again, and F2 X ends the game with a line on the
// page, keeping the game for the next load. The picture takes the keys; Tab reaches the page's
// buttons, which work from the keyboard.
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
  return web.firstStepsPicture(pictureTool, web.shippedData(), ...pressed);
}

// The help's window, and the file picker, which covers the whole page.
const helpWindow = [5, 19, 11, 70];

// The sixteen colours of the palette, as the window shows them.
const palette = ['#000000', '#0000AA', '#00AA00', '#00AAAA', '#AA0000', '#AA00AA', '#AA5500',
  '#AAAAAA', '#555555', '#5555FF', '#55FF55', '#55FFFF', '#FF5555', '#FF55FF', '#FFFF55',
  '#FFFFFF'];

before(async () => {
  session = await web.openSession(pageFolder);
  page = session.page;
});

after(async () => {
  await session?.close();
});

// The player's place on First Steps, which starts at 4, 7, after steps right.
const afterSteps = (steps) => [4 + steps, 7];

test('the first page is First Steps as the window shows it, in the colours of the palette', async () => {
  await web.waitForCells(page, 'First Steps', expected(), web.panels);
  const shown = await web.canvasPicture(page);
  assert.equal(shown.width, 720);
  assert.equal(shown.height, 400);
  const colours = web.coloursOf(shown);
  assert.ok(colours.every((colour) => palette.includes(colour)), colours.join(' '));
  // Blue panels, white and yellow words, cyan gems, grey walls and the brown doors at least.
  for (const colour of ['#0000AA', '#FFFFFF', '#FFFF55', '#55FFFF', '#AAAAAA', '#AA5500']) {
    assert.ok(colours.includes(colour), colour);
  }
  assert.deepEqual(await page.evaluate(() => window.soundPlayed), [], 'no sound before a key');
});

test('the first click on Full screen, which also lets the page sound, shows the page full screen', async () => {
  await page.click('#full');
  await page.waitForFunction(() => document.fullscreenElement == document.documentElement);
  await page.click('#full');
  await page.waitForFunction(() => document.fullscreenElement == null);
  await page.waitForFunction(() => document.activeElement.id == 'screen');
});

// Viewports and the picture's width in them: a whole number of the mode's 720 pixels where one
// fits and fills four fifths of the place left for it above the page's line, else the largest
// 4:3 that fits there.
const largestFit = (room) => Math.floor(Math.min(room.width, (room.height * 4) / 3));
const layouts = [
  { width: 800, height: 640, pictureWidth: () => 720 },
  { width: 1600, height: 1300, pictureWidth: () => 1440 },
  { width: 1200, height: 760, pictureWidth: largestFit },
  { width: 600, height: 500, pictureWidth: largestFit },
];

test('the picture is 4:3, by a whole number where it fills the place, centred and within the page', async () => {
  for (const layout of layouts) {
    await page.setViewport({ width: layout.width, height: layout.height });
    await page.waitForFunction((width, height) => innerWidth == width && innerHeight == height,
      {}, layout.width, layout.height);
    // The page lays the picture out on the resize, before the next frame.
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
    const { picture, stage } = await page.evaluate(() => {
      const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
      return { picture: box('screen'), stage: box('stage') };
    });
    const expectedWidth = layout.pictureWidth(stage);
    const where = `at ${layout.width} x ${layout.height}`;
    assert.equal(picture.width, expectedWidth, where);
    assert.equal(picture.height, Math.floor((expectedWidth * 3) / 4), where);
    assert.equal(picture.x, Math.floor((stage.width - picture.width) / 2), where);
    assert.equal(picture.y, Math.floor((stage.height - picture.height) / 2), where);
    assert.ok(picture.bottom <= layout.height && picture.right <= layout.width, where);
  }
  await page.setViewport({ width: 960, height: 720 });
});

test('the arrows walk the player; steps click once a key has let the page sound', async (t) => {
  for (let step = 1; step <= 3; ++step) {
    await press('Right');
    await web.waitForPlayerAt(page, `after ${step} steps`, ...afterSteps(step));
    // The first key starts the page's sound, which browsers let run a moment later.
    if (step == 1 && !(await web.soundRuns(page))) {
      return t.skip(`${web.engine} finds no sound device on this machine`);
    }
  }
  await web.waitForCells(page, 'the player after 3 steps', expected(), web.panels);
  const played = await page.evaluate(() => window.soundPlayed);
  assert.ok(played.length >= 2, 'the clicks of the steps after the first');
  for (const buffer of played) assert.ok(buffer.peak > 0.1 && buffer.peak <= 0.2, `${buffer.peak}`);
});

test('F1 shows the help, and Esc closes it', async () => {
  await press('F1');
  await web.waitForCells(page, 'the help', expected(), helpWindow);
  await press('Esc');
  await web.waitForCells(page, 'the game after the help', expected(), web.panels);
});

test('F4 switches to 350 scan lines in their own glyphs, and back', async () => {
  await press('F4');
  const low = await web.waitForCells(page, 'the page at 350 scan lines', expected(), web.panels);
  assert.equal(low.width, 640);
  assert.equal(low.height, 350);
  await press('F4');
  await web.waitForCells(page, 'the page at 400 scan lines again', expected(), web.panels);
});

test('F2 O opens start.tbk again from the file picker', async () => {
  await press('F2', 'o');
  await web.waitForPicture(page, 'the file picker', expected());
  // <.>, <..>, caves, hollow, home and mill before it.
  await press('Down', 'Down', 'Down', 'Down', 'Down', 'Down');
  await web.waitForPicture(page, 'start.tbk on the picker\'s top row', expected());
  await press('Enter');
  // The player is back where the board starts.
  await web.waitForCells(page, 'First Steps again', expected(), web.panels);
});

test('F2 X ends the game, and the page says how to play again', async () => {
  await press('F2', 'x');
  await page.waitForFunction(() => document.getElementById('screen').hidden);
  assert.equal(await page.$eval('#message', (line) => line.hidden), false);
  assert.equal(await page.$eval('#message', (line) => line.textContent),
    'Tarnwick has ended. Reload the page to play again.');
});

// Hidden, as when the player switches to another tab.
function hide(tab) {
  return tab.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

test('F2 X kept the game, and the next load goes on with it; a hidden page keeps it too', async () => {
  const kept = await web.waitForStoredFile(page, 'save.tws', (contents) =>
    contents?.includes('\ntitle First Steps\n'));
  assert.ok(kept.startsWith('tarnwick-save 3\n'));
  assert.ok(kept.includes('\nplayer 4 7 '), 'the player on the start of First Steps');
  const board = web.firstStepsPicture(pictureTool, web.shippedData(), ...pressed.slice(0, -2));
  await page.reload();
  await web.waitForCells(page, 'First Steps again', board, web.panels);
  await web.pressKeys(page, 'ArrowRight');
  await web.waitForPlayerAt(page, 'the step right', 5, 7);
  await hide(page);
  await web.waitForStoredFile(page, 'save.tws', (contents) => contents?.includes('\nplayer 5 7 '));
});

test('a page reloaded at once after a step keeps the game with the step', async () => {
  await page.reload();
  await web.waitForPlayerAt(page, 'the kept game, a step right', 5, 7);
  await web.pressKeys(page, 'ArrowRight');
  await web.waitForPlayerAt(page, 'the step right', 6, 7);
  await page.reload();
  await web.waitForStoredFile(page, 'save.tws', (contents) => contents?.includes('\nplayer 6 7 '));
});

test('the game is kept when the page asks, not on every tick', async () => {
  await web.waitForPlayerAt(page, 'the kept game', 6, 7);
  for (const x of [7, 8]) {
    await web.pressKeys(page, 'ArrowRight');
    await web.waitForPlayerAt(page, 'a step right', x, 7);
  }
  await web.whenStored(page);
  const save = await web.storedFile(page, 'save.tws');
  assert.ok(save.includes('\nplayer 6 7 '), 'the save is still the one the reload kept');
});

test('a kept game the page refuses to continue leaves it on First Steps afresh', async () => {
  const broken = 'tarnwick-save 999\n';
  await web.forgetTheGame(page);
  await page.evaluate((text) => FS.writeFile('/tarnwick/save.tws', text), broken);
  await web.waitForStoredFile(page, 'save.tws', (contents) => contents == broken);
  await page.reload();
  await web.waitForCells(page, 'First Steps afresh', web.firstStepsPicture(pictureTool,
    web.shippedData()), web.panels);
});

test('the page says how to start, and its sound switch is remembered after a reload', async () => {
  // Without the kept game the page starts the adventure afresh.
  await web.forgetTheGame(page);
  await page.reload();
  await web.waitForCells(page, 'First Steps afresh', web.firstStepsPicture(pictureTool,
    web.shippedData()), web.panels);
  assert.match(await page.$eval('#how', (line) => line.textContent), /F2.*tap F2/s);
  const sound = () => page.$eval('#mute', (button) =>
    [button.textContent, button.getAttribute('aria-pressed')]);
  assert.deepEqual(await sound(), ['Sound', 'true']);
  await page.click('#mute');
  assert.deepEqual(await sound(), ['Sound', 'false']);
  await page.reload();
  await page.waitForFunction(() => !document.getElementById('screen').hidden);
  assert.deepEqual(await sound(), ['Sound', 'false']);
  // The first key starts the sound, silenced.
  await web.waitForPlayerAt(page, 'First Steps', 4, 7);
  await web.pressKeys(page, 'ArrowRight');
  await page.waitForFunction(() => Module.tarnwick.sound.volume?.gain.value === 0);
  await page.click('#mute');
  assert.deepEqual(await sound(), ['Sound', 'true']);
  assert.equal(await page.evaluate(() => Module.tarnwick.sound.volume.gain.value), 1);
});

// The element that has the focus: its id, or its label.
const focused = () => page.evaluate(() => document.activeElement.id ||
  document.activeElement.getAttribute('aria-label'));

test('the picture takes the keys; Tab reaches the buttons, which work with Enter and Space', async () => {
  await page.click('#screen');
  const at = web.playerPlace(await web.screenText(page));
  assert.equal(await focused(), 'screen');
  const reached = [];
  for (let step = 0; step < 4; ++step) {
    await page.keyboard.press('Tab');
    reached.push(await focused());
  }
  assert.deepEqual(reached, ['mute', 'full', 'boards', 'share']);
  // Down on the board list chooses there and moves nobody.
  await page.keyboard.press('ArrowDown');
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  assert.equal(await focused(), 'mute');
  const pressedNow = () => page.$eval('#mute', (button) => button.getAttribute('aria-pressed'));
  const before = await pressedNow();
  await page.keyboard.press('Enter');
  assert.notEqual(await pressedNow(), before, 'Enter switches the sound');
  await page.keyboard.press(' ');
  assert.equal(await pressedNow(), before, 'and Space switches it back');
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  assert.equal(await focused(), 'screen', 'Shift+Tab goes back to the picture');
  assert.equal(web.playerPlace(await web.screenText(page)), at);
  await web.pressKeys(page, 'ArrowDown');
  const [x, y] = at.split(' ').map(Number);
  await web.waitForPlayerAt(page, 'a step down, the picture having the keys again', x, y + 1);
});

test('while the tab is hidden the game\'s clock stands still, and goes on when shown', async () => {
  const other = await session.browser.newPage();
  await other.bringToFront();
  await page.waitForFunction(() => document.hidden, { polling: 50 });
  // The game keeps itself on its next tick; from then on the clock stands.
  await page.waitForFunction(() => Module.tarnwick.keeping.hiddenSince != null, { polling: 50 });
  const hiddenAt = await page.evaluate(() => [Module.tarnwick.clock(), performance.now()]);
  // A third of a second of the browser's time passes.
  await page.waitForFunction((since) => performance.now() > since + 300, { polling: 50 },
    hiddenAt[1]);
  assert.equal(await page.evaluate(() => Module.tarnwick.clock()), hiddenAt[0]);
  await other.close();
  await page.bringToFront();
  await page.waitForFunction((stood) => Module.tarnwick.clock() > stood, {}, hiddenAt[0]);
});
