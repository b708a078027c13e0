// The page on a phone, with touch, upright and on its side, down to 320 pixels wide: the whole
// picture and every control within the viewport, every button at least 44 pixels each way; on First Steps, where the page starts, taps on
// the labelled buttons alone walk to the hermit and close his window; a swipe on the picture
// walks; the Keyboard button brings the phone's typing to a prompt.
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
  { name: 'small, upright', width: 360, height: 640 },
  { name: 'smallest, upright', width: 320, height: 568 },
  { name: 'smallest, on its side', width: 568, height: 320 },
];
// The bar's controls, by id.
const bar = ['mute', 'full', 'boards', 'share'];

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

// The page on the phone for `use`, closed afterwards however `use` ends.
async function onPhone(phone, use) {
  const page = await openPhone(phone);
  try {
    await use(page);
  } finally {
    await page.close();
  }
}

async function openPhone(phone) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.log(`the page: ${error.message}`));
  await page.setViewport({ width: phone.width, height: phone.height, hasTouch: true,
    isMobile: true, deviceScaleFactor: 3 });
  await page.goto(server.url);
  // Each phone starts afresh: a game that an earlier page kept would go on here.
  await web.forgetTheGame(page);
  await page.reload();
  // Firefox does not take the viewport for a phone's: the first touch brings the controls.
  if (web.engine == 'firefox') {
    await web.waitForText(page, 'the game', (rows) => web.titleOf(rows) != '');
    await page.touchscreen.tap(2, 2);
    await page.waitForFunction(() => !document.getElementById('controls').hidden);
  }
  return page;
}

function tap(page, label) {
  return page.$(`button[aria-label="${label}"]`).then((button) => button.tap());
}

function expected(...pressed) {
  return web.firstStepsPicture(pictureTool, web.shippedData(), ...pressed);
}

// The page shows the part of the screen as game_picture draws it after the keys: the board's
// creatures wander, and its water blinks.
function waitForPart(page, pressed, part) {
  return web.waitForCells(page, `the page after ${pressed.join(' ') || 'no key'}`,
    expected(...pressed), part);
}

// Each tap waits for what its key shows.
async function tapThrough(page, pressed, label, key, part) {
  await tap(page, label);
  pressed.push(key);
  await waitForPart(page, pressed, part);
}

const panels = web.panels;
// The message box: rows 4 to 12, columns 10 to 71.
const messageBox = [4, 12, 10, 71];

for (const phone of phones) {
  test(`${phone.name}: the picture and the controls are within the viewport`, () => onPhone(phone, async (page) => {
    await waitForPart(page, [], panels);
    const boxes = await page.evaluate((labels, bar) => {
      const box = (element) => element.getBoundingClientRect().toJSON();
      return {
        picture: box(document.getElementById('screen')),
        buttons: labels.map((label) =>
          box(document.querySelector(`button[aria-label="${label}"]`))),
        bar: bar.map((id) => box(document.getElementById(id))),
      };
    }, labels, bar);
    const within = (box) => box.width > 0 && box.left >= 0 && box.top >= 0 &&
      box.right <= phone.width && box.bottom <= phone.height;
    assert.ok(within(boxes.picture), JSON.stringify(boxes.picture));
    assert.ok(Math.abs((boxes.picture.width * 3) / 4 - boxes.picture.height) <= 1, 'at 4:3');
    // The picture takes what the controls leave: at least half the phone's width.
    assert.ok(boxes.picture.width >= phone.width / 2, `${boxes.picture.width} wide`);
    const controls = [...labels, ...bar];
    [...boxes.buttons, ...boxes.bar].forEach((box, at) => {
      const where = `${controls[at]}: ${JSON.stringify(box)}`;
      assert.ok(within(box), where);
      assert.ok(box.width >= 44 && box.height >= 44, where);
    });
    // Beside, below or above the picture, never over it.
    for (const box of [...boxes.buttons, ...boxes.bar]) {
      const apart = box.left >= boxes.picture.right || box.top >= boxes.picture.bottom ||
        box.right <= boxes.picture.left;
      assert.ok(apart, JSON.stringify(box));
    }
  }));

  test(`${phone.name}: on First Steps, taps walk to the hermit and close his window`, () => onPhone(phone, async (page) => {
    const pressed = [];
    await waitForPart(page, pressed, panels);
    for (let step = 0; step < 5; ++step) await tapThrough(page, pressed, 'Right', 'Right', panels);
    for (let step = 0; step < 2; ++step) await tapThrough(page, pressed, 'Up', 'Up', panels);
    // Bumping into the hermit opens his window; Enter closes it, and he has given five rounds.
    await tapThrough(page, pressed, 'Up', 'Up', messageBox);
    await tapThrough(page, pressed, 'Enter', 'Enter', panels);
  }));
}

test('the Keyboard button brings the phone\'s typing to the editor\'s prompts', () => onPhone(phones[0], async (page) => {
  await waitForPart(page, [], panels);
  await tap(page, 'F2');
  await tap(page, 'Keyboard');
  await page.waitForFunction(() => document.activeElement.id == 'typing');
  await page.keyboard.sendCharacter('e');
  await web.waitForCanvas(page, 'the editor', (picture) => picture.width == 640);
  // Typed as a phone's keyboard types: text put in (a character at a time, as Firefox's driver
  // takes it), and a Backspace key.
  const type = async (text) => {
    for (const character of text) await page.keyboard.sendCharacter(character);
  };
  await type('Tinyx');
  await page.keyboard.press('Backspace');
  await tap(page, 'Enter');
  await tap(page, 'Fire');
  await page.keyboard.sendCharacter('s');
  await type('tiny');
  await tap(page, 'Enter');
  const board = await web.waitForStoredFile(page, 'tiny.tmk', (contents) => contents != null);
  assert.ok(board.includes('Tiny') && !board.includes('Tinyx'), 'the board named Tiny');
  assert.equal(await page.$eval('#typing', (input) => input.value), '');
}));

test('a swipe on the picture is an arrow', () => onPhone(phones[0], async (page) => {
  const pressed = [];
  await waitForPart(page, pressed, panels);
  const picture = await page.$eval('#screen', (canvas) => canvas.getBoundingClientRect().toJSON());
  const swipe = async (dx, dy, key) => {
    const x = picture.left + picture.width / 2;
    const y = picture.top + picture.height / 2;
    await page.touchscreen.touchStart(x, y);
    await page.touchscreen.touchMove(x + dx, y + dy);
    await page.touchscreen.touchEnd();
    pressed.push(key);
    await waitForPart(page, pressed, panels);
  };
  await swipe(60, 5, 'Right');
  await swipe(4, 60, 'Down');
  await swipe(-60, 0, 'Left');
}));

test('an arrow held on the pad repeats as a held key does, and stops when let go', () => onPhone(phones[0], async (page) => {
  await waitForPart(page, [], panels);
  // Held long enough, the player walks three cells left to the board's edge, and stays there.
  const atTheEdge = expected(...Array(10).fill('Left'));
  const left = await page.$eval('button[aria-label="Left"]', (button) =>
    button.getBoundingClientRect().toJSON());
  await page.touchscreen.touchStart(left.x + left.width / 2, left.y + left.height / 2);
  await web.waitForCells(page, 'the player at the left edge', atTheEdge, panels);
  await page.touchscreen.touchEnd();
  // Let go, no more arrows are due.
  await page.waitForFunction(() => Module.tarnwick.touch.timer == 0);
}));
