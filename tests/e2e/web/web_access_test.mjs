// The page for a screen reader, in an exported page of one board, the Sage's hut: the browser's
// accessibility tree holds the screen's text (the board's title, the panel's "Health"), the
// picture is labelled, and what the Sage says when the player bumps into him reaches the polite
// live region, as does the status line's message.
//   node web_access_test.mjs <page folder> <game_picture> <tarnwick-play>
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import * as web from './harness.mjs';

const [pageFolder, , launcher] = process.argv.slice(2);
const scratch = web.scratchFolder('access');
const designs = join(scratch, 'designs');
const exported = join(scratch, 'exported');

// The player left of the Sage, water below the player.
const hut = web.boardFile({
  title: 'The Sage\'s Hut',
  startX: 9,
  startY: 5,
  cells: [{ x: 9, y: 6, kind: 7, foreground: 9, background: 1 }],
  objects: [{ name: 'Sage', x: 10, y: 5, foreground: 14, lines: ['#end', ';touch',
    '$Well met, traveller.', '$The road runs east.', '#end'] }],
});

let server;
let browser;
let page;

before(async () => {
  mkdirSync(designs);
  writeFileSync(join(designs, 'start.tbk'), hut);
  execFileSync(launcher, ['--page', pageFolder, '--export-page', designs, exported],
    { stdio: 'inherit' });
  server = await web.servePage(exported);
  browser = await web.launchBrowser();
  page = await web.openPage(browser, server.url);
});

after(async () => {
  await browser?.close();
  server?.close();
  rmSync(scratch, { recursive: true, force: true });
});

// Every name and text of the accessibility tree, depth first.
function namesOf(node, names = []) {
  if (!node) return names;
  if (node.name) names.push(node.name);
  for (const child of node.children ?? []) namesOf(child, names);
  return names;
}

// The tree as the browser gives it to screen readers; Firefox's driver has none to give, and
// the elements the tree is made of stand in for it there.
async function accessibleText() {
  if (web.engine == 'chromium') return namesOf(await page.accessibility.snapshot()).join('\n');
  return page.evaluate(() => [document.getElementById('screen').getAttribute('aria-label'),
    document.getElementById('screen-text').innerText].join('\n'));
}

const announced = () => page.$eval('#announced', (region) => region.textContent);

test('the accessibility tree holds the board\'s title, the panel and the picture\'s label', async () => {
  await web.waitForTitle(page, 'The Sage\'s Hut');
  const text = await accessibleText();
  assert.match(text, /<<< The Sage's Hut >>>/);
  assert.match(text, /Health: +100\/ +100/);
  assert.match(text, /Tarnwick's screen/);
  assert.equal(await page.$eval('#announced', (region) => region.getAttribute('aria-live')),
    'polite');
});

test('the Sage\'s words reach the live region once the player bumps into him', async () => {
  await web.pressKeys(page, 'ArrowRight');
  await page.waitForFunction(() =>
    document.getElementById('announced').textContent.includes('Well met'));
  assert.equal(await announced(), 'Well met, traveller.\nThe road runs east.');
  await web.pressKeys(page, 'Enter');
  await web.waitForText(page, 'the window closed', (rows) =>
    !rows.join('\n').includes('Well met'));
});

test('the status line\'s message is told too', async () => {
  await web.pressKeys(page, 'ArrowDown');
  await page.waitForFunction(() =>
    document.getElementById('announced').textContent == 'Your way is blocked by water!');
});
