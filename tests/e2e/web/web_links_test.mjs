// Links that carry a board: such a link opens that board, also when it is set into a page that
// plays, and its game never takes the place of the player's own; "Share this board" shows such a
// link in a field of its own, with a Copy button, on a plain-http host too; a link that is no
// whole board is refused with a line.
//   node web_links_test.mjs <page folder> <game_picture>
import assert from 'node:assert/strict';
import { cpSync, mkdirSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { deflateRawSync } from 'node:zlib';

import * as web from './harness.mjs';
import { field, harbour, inTab, lane, playedFolder, waitForBoard } from './sharing.mjs';

const [pageFolder, pictureTool] = process.argv.slice(2);
const scratch = web.scratchFolder('links');
// A host with the adventure's page in adventure/.
const host = join(scratch, 'host');
const played = join(scratch, 'played');

const served = web.servedForTests(host, () => {
  playedFolder(played);
  mkdirSync(host);
  cpSync(pageFolder, join(host, 'adventure'), { recursive: true });
});
after(() => rmSync(scratch, { recursive: true, force: true }));

const adventure = () => served.url + 'adventure/';

test('a link carrying a board opens it, and "Share this board" makes such links', async () => {
  await inTab(served.browser, web.linkTo(adventure(), lane), async (page) => {
    await waitForBoard(page, 'Back Lane from the link', pictureTool, played, 'lane.tbk');
    // start.tbk of the game folder, shared and opened again; the list of the game folder's
    // boards is made when it is used.
    await page.focus('#boards');
    await page.select('#boards', 'start.tbk');
    await page.click('#share');
    await page.waitForFunction(() => !document.getElementById('shared').hidden);
    assert.equal(await page.$eval('#link-label', (label) => label.textContent),
      'Link to start.tbk:');
    return page.$eval('#link', (field) => field.value);
  }).then(async (link) => {
    assert.match(link, /\/adventure\/#board=[A-Za-z0-9_-]+$/);
    await inTab(served.browser, link, (opened) =>
      waitForBoard(opened, 'First Steps from the shared link', pictureTool,
        web.shippedData(), 'start.tbk'));
  });
});

// What covers what: the picture, and the page's controls.
function controlsAndPicture(page) {
  return page.evaluate(() => {
    const box = (element) => element.getBoundingClientRect().toJSON();
    const controls = [...document.querySelectorAll('#bar button, #bar select, #shared *')]
      .filter((element) => element.offsetParent != null);
    return { picture: box(document.getElementById('screen')), controls: controls.map(box),
      viewport: { width: innerWidth, height: innerHeight } };
  });
}

test('on a plain-http host Share shows the link in its field, Copy selects it, and nothing is covered', async () => {
  const page = await served.browser.newPage();
  try {
    // What a page served by plain http has: no clipboard, no secure context.
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'isSecureContext', { value: false });
      Object.defineProperty(navigator, 'clipboard', { value: undefined });
    });
    await page.goto(adventure());
    await web.waitForTitle(page, 'First Steps');
    await page.click('#share');
    await page.waitForFunction(() => document.getElementById('link').value.includes('#board='));
    await page.click('#copy');
    assert.equal(await page.$eval('#line', (line) => line.textContent),
      'The link is selected: copy it with Ctrl+C.');
    assert.deepEqual(await page.evaluate(() => {
      const field = document.getElementById('link');
      return [document.activeElement.id, field.selectionStart, field.selectionEnd == field.value.length];
    }), ['link', 0, true]);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
    const { picture, controls, viewport } = await controlsAndPicture(page);
    assert.ok(picture.bottom <= viewport.height, JSON.stringify(picture));
    for (const control of controls) {
      assert.ok(control.top >= picture.bottom || control.left >= picture.right,
        `${JSON.stringify(control)} over ${JSON.stringify(picture)}`);
      assert.ok(control.bottom <= viewport.height && control.right <= viewport.width,
        JSON.stringify(control));
    }
  } finally {
    await page.close();
  }
});

test('a link\'s game never takes the place of the player\'s kept game', async () => {
  await inTab(served.browser, adventure(), async (page) => {
    await web.waitForPlayerAt(page, 'First Steps', 4, 7);
    await web.pressKeys(page, 'ArrowRight');
    await web.waitForPlayerAt(page, 'a step right', 5, 7);
    await page.goto(web.linkTo(adventure(), field));
    await web.waitForPlayerAt(page, 'the linked field', 10, 7);
    const kept = await web.storedFile(page, 'save.tws');
    assert.ok(kept.includes('\nplayer 5 7 '), 'the adventure\'s game, kept before the link');
    await web.pressKeys(page, 'ArrowDown');
    await web.waitForPlayerAt(page, 'a step down on the field', 10, 8);
    // Hidden and then left, the link's game keeps nothing.
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await page.goto(adventure());
    await web.waitForPlayerAt(page, 'the adventure\'s game again', 5, 7);
    assert.equal(await web.storedFile(page, 'save.tws'), kept);
  });
});

test('a link set into a page that plays keeps the game there and opens its board', async () => {
  await inTab(served.browser, adventure(), async (page) => {
    await web.waitForPlayerAt(page, 'the adventure\'s game', 5, 7);
    await web.pressKeys(page, 'ArrowRight');
    await web.waitForPlayerAt(page, 'a step right', 6, 7);
    await page.evaluate((hash) => {
      location.hash = hash;
    }, '#board=' + deflateRawSync(field).toString('base64url'));
    await web.waitForTitle(page, 'Open Field');
    assert.ok((await web.storedFile(page, 'save.tws')).includes('\nplayer 6 7 '));
    // The editor and back: the link's board is played once, and the player's game comes after.
    await web.pressKeys(page, 'F2', 'e');
    await web.waitForCanvas(page, 'the editor', (picture) => picture.width == 640);
    await web.pressKeys(page, 'Enter', 'Escape');
    await web.waitForPlayerAt(page, 'the adventure\'s game after the editor', 6, 7);
  });
});

// Links that carry no whole board: not base64url, not deflated, deflated plain text, a board cut
// short, a deflated flood of a few megabytes, and nothing.
const brokenLinks = [
  { what: 'letters outside base64url', carried: '!!not*a*board' },
  { what: 'no deflated data', carried: Buffer.from('plain words').toString('base64url') },
  { what: 'deflated plain text', carried: deflateRawSync('plain words\r\nand more\r\n') },
  { what: 'a board cut short', carried: deflateRawSync(harbour.subarray(0, 3000)) },
  { what: 'a flood', carried: deflateRawSync(Buffer.alloc(8 << 20, 32)) },
  { what: 'nothing', carried: '' },
];

test('a link that is no whole board is refused with a line, and the page plays on', async () => {
  // One tab, each link loaded afresh from an empty page.
  await inTab(served.browser, 'about:blank', async (page) => {
    for (const link of brokenLinks) {
      const carried = typeof link.carried == 'string' ? link.carried
        : link.carried.toString('base64url');
      await page.goto('about:blank');
      await page.goto(`${adventure()}#board=${carried}`);
      await web.waitForTitle(page, 'First Steps');
      await page.waitForFunction(() => document.getElementById('line').textContent != '');
      assert.equal(await page.$eval('#line', (line) => line.textContent),
        'The board in this link cannot be read: the link is broken or not one of ours.',
        link.what);
    }
  });
});
