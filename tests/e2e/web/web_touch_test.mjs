// The page on a phone, in headless chromium with touch, upright and on its side: the whole
// picture and every control within the viewport; taps on the labelled buttons alone open
// start.tbk, walk to the hermit and close his window; a swipe on the picture walks; the Keyboard
// button brings the phone's typing to a prompt.
//   node web_touch_test.mjs <page folder> <game_picture>
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import * as web from './harness.mjs';

const [pageFolder, pictureTool] = process.argv.slice(2);
const labels = ['Up', 'Down', 'Left', 'Right', 'Fire', 'Enter', 'Esc', 'F1', 'F2', 'F3', 'F4',
  'Keyboard'];
const phones = [
  { name: 'upright', width: 390, height: 844 },
  { name: 'on its side', width: 844, height: 390 },
];

let server;
let browser;

before(async () => {
  server = await web.servePage(pageFolder);
  browser = await web.launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.close();
});

async function openPhone(phone) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.log(`the page: ${error.message}`));
  await page.setViewport({ width: phone.width, height: phone.height, hasTouch: true,
    isMobile: true, deviceScaleFactor: 3 });
  await page.goto(server.url);
  // Each phone starts afresh: a game that an earlier page kept would go on here.
  await web.removeStoredFile(page, 'save.tws');
  await page.reload();
  return page;
}

function tap(page, label) {
  return page.$(`button[aria-label="${label}"]`).then((button) => button.tap());
}

// Each tap waits for what its key shows: the panels of the board (the creatures wander), as
// game_picture draws them after the same keys.
async function tapThrough(page, pressed, label, key, rows) {
  await tap(page, label);
  pressed.push(key);
  const expected = web.gamePicture(pictureTool, web.shippedData(), ...pressed);
  const [first, last, left, right] = rows;
  await web.waitForCanvas(page, `the page after ${pressed.join(' ')}`, (picture) =>
    web.cellsOf(picture, first, last, left, right).equals(
      web.cellsOf(expected, first, last, left, right)));
}

const wholePage = [1, 25, 1, 80];
const panels = [15, 22, 1, 80];
// The message box: rows 4 to 12, columns 10 to 71.
const messageBox = [4, 12, 10, 71];

for (const phone of phones) {
  test(`${phone.name}: the picture and the controls are within the viewport`, async () => {
    const page = await openPhone(phone);
    await web.waitForPicture(page, 'the start-up page',
      web.gamePicture(pictureTool, web.shippedData()));
    const boxes = await page.evaluate((labels) => {
      const box = (element) => element.getBoundingClientRect().toJSON();
      return {
        picture: box(document.getElementById('screen')),
        buttons: labels.map((label) =>
          box(document.querySelector(`button[aria-label="${label}"]`))),
      };
    }, labels);
    const within = (box) => box.width > 0 && box.left >= 0 && box.top >= 0 &&
      box.right <= phone.width && box.bottom <= phone.height;
    assert.ok(within(boxes.picture), JSON.stringify(boxes.picture));
    assert.ok(Math.abs((boxes.picture.width * 3) / 4 - boxes.picture.height) <= 1, 'at 4:3');
    boxes.buttons.forEach((box, at) => assert.ok(within(box), `${labels[at]}: ${JSON.stringify(box)}`));
    // Beside or below the picture, never over it.
    for (const box of boxes.buttons) {
      const apart = box.left >= boxes.picture.right || box.top >= boxes.picture.bottom;
      assert.ok(apart, JSON.stringify(box));
    }
    await page.close();
  });

  test(`${phone.name}: taps open start.tbk, walk to the hermit and close his window`, async () => {
    const page = await openPhone(phone);
    await web.waitForPicture(page, 'the start-up page',
      web.gamePicture(pictureTool, web.shippedData()));
    const pressed = [];
    await tapThrough(page, pressed, 'F2', 'F2', wholePage);
    // O on the phone's keyboard, which the Keyboard button raised.
    await tap(page, 'Keyboard');
    await page.waitForFunction(() => document.activeElement.id == 'typing');
    await page.keyboard.sendCharacter('o');
    pressed.push('o');
    await web.waitForPicture(page, 'the file picker',
      web.gamePicture(pictureTool, web.shippedData(), ...pressed));
    // <..>, <.>, caves, hollow, home and mill before start.tbk.
    for (let step = 0; step < 6; ++step) await tapThrough(page, pressed, 'Down', 'Down', wholePage);
    await tapThrough(page, pressed, 'Enter', 'Enter', panels);
    for (let step = 0; step < 5; ++step) await tapThrough(page, pressed, 'Right', 'Right', panels);
    for (let step = 0; step < 2; ++step) await tapThrough(page, pressed, 'Up', 'Up', panels);
    // Bumping into the hermit opens his window; Enter closes it, and he has given five rounds.
    await tapThrough(page, pressed, 'Up', 'Up', messageBox);
    await tapThrough(page, pressed, 'Enter', 'Enter', panels);
    await page.close();
  });
}

test('the Keyboard button brings the phone\'s typing to the editor\'s prompts', async () => {
  const page = await openPhone(phones[0]);
  await web.waitForPicture(page, 'the start-up page',
    web.gamePicture(pictureTool, web.shippedData()));
  await tap(page, 'F2');
  await tap(page, 'Keyboard');
  await page.waitForFunction(() => document.activeElement.id == 'typing');
  await page.keyboard.sendCharacter('e');
  await web.waitForCanvas(page, 'the editor', (picture) => picture.width == 640);
  // Typed as a phone's keyboard types: text put in, and a Backspace key.
  await page.keyboard.sendCharacter('Tinyx');
  await page.keyboard.press('Backspace');
  await tap(page, 'Enter');
  await tap(page, 'Fire');
  await page.keyboard.sendCharacter('s');
  await page.keyboard.sendCharacter('tiny');
  await tap(page, 'Enter');
  const board = await web.waitForStoredFile(page, 'tiny.tmk', (contents) => contents != null);
  assert.ok(board.includes('Tiny') && !board.includes('Tinyx'), 'the board named Tiny');
  assert.equal(await page.$eval('#typing', (input) => input.value), '');
  await page.close();
});

test('a swipe on the picture is an arrow', async () => {
  const page = await openPhone(phones[0]);
  const pressed = [];
  await web.waitForPicture(page, 'the start-up page',
    web.gamePicture(pictureTool, web.shippedData()));
  const picture = await page.$eval('#screen', (canvas) => canvas.getBoundingClientRect().toJSON());
  const swipe = async (dx, dy, key) => {
    const x = picture.left + picture.width / 2;
    const y = picture.top + picture.height / 2;
    await page.touchscreen.touchStart(x, y);
    await page.touchscreen.touchMove(x + dx, y + dy);
    await page.touchscreen.touchEnd();
    pressed.push(key);
    await web.waitForPicture(page, `the page after ${pressed.join(' ')}`,
      web.gamePicture(pictureTool, web.shippedData(), ...pressed));
  };
  await swipe(60, 5, 'Right');
  await swipe(4, 60, 'Down');
  await swipe(-60, 0, 'Left');
  await page.close();
});

test('an arrow held on the pad repeats as a held key does, and stops when let go', async () => {
  const page = await openPhone(phones[0]);
  await web.waitForPicture(page, 'the start-up page',
    web.gamePicture(pictureTool, web.shippedData()));
  // Held long enough, the player walks to the empty board's right edge, and stays there.
  const atTheEdge = web.gamePicture(pictureTool, web.shippedData(), ...Array(100).fill('Right'));
  const right = await page.$eval('button[aria-label="Right"]', (button) =>
    button.getBoundingClientRect().toJSON());
  await page.touchscreen.touchStart(right.x + right.width / 2, right.y + right.height / 2);
  await web.waitForPicture(page, 'the player at the right edge', atTheEdge);
  await page.touchscreen.touchEnd();
  // Let go, no more arrows are due.
  await page.waitForFunction(() => tarnwickTouch.timer == 0);
  await page.close();
});
