// The page on a phone, with touch, upright and on its side, down to 320 pixels wide: the whole
// picture and every control within the viewport, every button at least 44 pixels each way; on
// First Steps, where the page starts, taps on the labelled buttons alone walk to the hermit and
// close his window. The phones upright, or on their side (each a test of its own, side by
// side); the gestures: web_gestures_test.mjs.
//   node web_touch_test.mjs <page folder> <game_picture> upright|sideways
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import * as web from './harness.mjs';
import { closePhone, labels, openPhone, phones, servedForTouch, tap, waitForPart }
  from './touch.mjs';

const [pageFolder, pictureTool, held] = process.argv.slice(2);
if (!['upright', 'sideways'].includes(held)) throw new Error('upright or sideways?');
servedForTouch(pageFolder, pictureTool);
// The bar's controls, by id.
const bar = ['mute', 'full', 'boards', 'share'];

// Each tap waits for what its key shows.
async function tapThrough(page, pressed, label, key, part) {
  await tap(page, label);
  pressed.push(key);
  await waitForPart(page, pressed, part);
}

const panels = web.panels;
// The message box: rows 4 to 12, columns 10 to 71.
const messageBox = [4, 12, 10, 71];

// Each phone's two tests on one page: the first presses nothing.
const heldPhones = phones.filter((phone) => phone.upright == (held == 'upright'));
for (const phone of heldPhones) describe(phone.name, () => {
  let page;
  before(async () => {
    page = await openPhone(phone);
  });
  after(() => page && closePhone(page));

  test('the picture and the controls are within the viewport', async () => {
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
  });

  test('on First Steps, taps walk to the hermit and close his window', async () => {
    const pressed = [];
    await waitForPart(page, pressed, panels);
    for (let step = 0; step < 5; ++step) await tapThrough(page, pressed, 'Right', 'Right', panels);
    for (let step = 0; step < 2; ++step) await tapThrough(page, pressed, 'Up', 'Up', panels);
    // Bumping into the hermit opens his window; Enter closes it, and he has given five rounds.
    await tapThrough(page, pressed, 'Up', 'Up', messageBox);
    await tapThrough(page, pressed, 'Enter', 'Enter', panels);
  });
});
