// The page on a phone's gestures: the Keyboard button brings the phone's typing to a prompt; a
// swipe on the picture walks; an arrow held on the pad repeats.
//   node web_gestures_test.mjs <page folder> <game_picture>
import assert from 'node:assert/strict';
import { test } from 'node:test';

import * as web from './harness.mjs';
import { expected, onPhone, phones, servedForTouch, tap, waitForPart } from './touch.mjs';

const [pageFolder, pictureTool] = process.argv.slice(2);
servedForTouch(pageFolder, pictureTool);
const panels = web.panels;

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
