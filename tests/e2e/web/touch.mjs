// The page on a phone for the touch tests: the page's server and a browser, a page for each phone
// in a context of its own, taps on the labelled buttons, and game_picture's pictures of the same
// game.
import * as web from './harness.mjs';

export const labels = ['Up', 'Down', 'Left', 'Right', 'Fire', 'Enter', 'Esc', 'F1', 'F2', 'F3',
  'F4', 'Keyboard'];
// Upright, the controls are below the picture; on its side, beside it.
export const phones = [
  { name: 'upright', width: 390, height: 844, upright: true },
  { name: 'on its side', width: 844, height: 390, upright: false },
  { name: 'small, upright', width: 360, height: 640, upright: true },
  { name: 'smallest, upright', width: 320, height: 568, upright: true },
  { name: 'smallest, on its side', width: 568, height: 320, upright: false },
];

let served;
let pictureTool;

// The server and the browser for the tests of one file, with the page folder and game_picture
// that it was given.
export function servedForTouch(pageFolder, tool) {
  pictureTool = tool;
  served = web.servedForTests(pageFolder);
}

// The page on the phone for `use`, closed afterwards however `use` ends.
export async function onPhone(phone, use) {
  const page = await openPhone(phone);
  try {
    await use(page);
  } finally {
    await closePhone(page);
  }
}

// Each phone's page starts afresh, in a browser context of its own: a game that an earlier page
// kept would go on here.
export async function openPhone(phone) {
  const page = await (await served.browser.createBrowserContext()).newPage();
  page.on('pageerror', (error) => console.log(`the page: ${error.message}`));
  await page.setViewport({ width: phone.width, height: phone.height, hasTouch: true,
    isMobile: true, deviceScaleFactor: 3 });
  await page.goto(served.url);
  // Firefox does not take the viewport for a phone's: the first touch brings the controls.
  if (web.engine == 'firefox') {
    await web.waitForText(page, 'the game', (rows) => web.titleOf(rows) != '');
    await page.touchscreen.tap(2, 2);
    await page.waitForFunction(() => !document.getElementById('controls').hidden);
  }
  return page;
}

export function closePhone(page) {
  return page.browserContext().close();
}

export function tap(page, label) {
  return page.$(`button[aria-label="${label}"]`).then((button) => button.tap());
}

// game_picture's pictures, drawn once for each list of keys: every phone plays the same game.
const pictures = new Map();

export function expected(...pressed) {
  const keys = pressed.join(' ');
  if (!pictures.has(keys)) {
    pictures.set(keys, web.firstStepsPicture(pictureTool, web.shippedData(), ...pressed));
  }
  return pictures.get(keys);
}

// The page shows the part of the screen as game_picture draws it after the keys: the board's
// creatures wander, and its water blinks.
export function waitForPart(page, pressed, part) {
  return web.waitForCells(page, `the page after ${pressed.join(' ') || 'no key'}`,
    expected(...pressed), part);
}
