// One tab at a time plays the browser's page: a second one says so and takes the game over when
// asked, a tab that waits takes it up once the other has gone, and the tab closed last leaves
// the other's game.
//   node web_tabs_test.mjs <page folder> <game_picture>
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import * as web from './harness.mjs';

const [pageFolder, pictureTool] = process.argv.slice(2);

let session;
let page;

before(async () => {
  session = await web.openSession(pageFolder);
  page = session.page;
});

after(async () => {
  await session?.close();
});

const elsewhere = 'The game is open in another tab';

// What a tab shows in place of the picture, and whether it offers to take the game over.
function shownInstead(tab) {
  return tab.evaluate(() => [document.getElementById('screen').hidden,
    document.getElementById('message').textContent,
    !document.getElementById('take-over').hidden]);
}

// A tab of the page that waits for the game, and has not touched the storage.
async function waitingTab() {
  const other = await web.openPage(session.browser, session.url);
  await other.waitForFunction((words) =>
    document.getElementById('message').textContent == words, {}, elsewhere);
  assert.deepEqual(await shownInstead(other), [true, elsewhere, true]);
  return other;
}

test('a second tab says the game is open in another tab, and leaves the storage alone', async () => {
  await web.waitForCells(page, 'the first tab\'s game',
    web.firstStepsPicture(pictureTool, web.shippedData()), web.panels);
  const other = await waitingTab();
  assert.equal(await other.evaluate(() => Module.tarnwick.storage), null);
  await other.close();
});

test('taken over, the first tab keeps its game and stops, and the second goes on with it; the tab closed last leaves the other\'s game', async () => {
  await page.bringToFront();
  const start = web.playerPlace(await web.waitForText(page, 'the game', (rows) =>
    web.playerPlace(rows) != ''));
  const [x, y] = start.split(' ').map(Number);
  await web.pressKeys(page, 'ArrowDown');
  await web.waitForPlayerAt(page, 'a step down in the first tab', x, y + 1);
  const other = await waitingTab();
  await other.bringToFront();
  await other.click('#take-over');
  await web.waitForPlayerAt(other, 'the first tab\'s game in the second', x, y + 1);
  assert.deepEqual(await shownInstead(page), [true, elsewhere, true]);
  await web.pressKeys(other, 'ArrowUp');
  await web.waitForPlayerAt(other, 'a step up in the second tab', x, y);
  await other.close();
  // The first tab, closed last, has nothing to write.
  await page.close();
  page = await web.openPage(session.browser, session.url);
  await web.waitForPlayerAt(page, 'the second tab\'s game', x, y);
});

test('a tab that waits takes the game up by itself once the other has gone', async () => {
  const other = await waitingTab();
  await page.close();
  await web.waitForPlayerAt(other, 'the game, in the tab that waited', ...(await keptPlace(other)));
  page = other;
});

// Where the kept game has the player, from the stored save.
async function keptPlace(tab) {
  const save = await web.waitForStoredFile(tab, 'save.tws', (contents) => contents != null);
  return /\nplayer (\d+) (\d+) /.exec(save).slice(1, 3).map(Number);
}
