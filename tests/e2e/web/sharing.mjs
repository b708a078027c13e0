// Boards and tabs for the tests of sharing: exported pages (web_share_test.mjs) and links that
// carry a board (web_links_test.mjs).
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import * as web from './harness.mjs';

// A shipped board under another title.
function handMade(shipped, title) {
  const lines = readFileSync(join(web.shippedData(), shipped), 'latin1').split('\r\n');
  lines[1] = title;
  return Buffer.from(lines.join('\r\n'), 'latin1');
}

export const harbour = handMade('start.tbk', 'Harbour Gate');
export const lane = handMade('wood.tbk', 'Back Lane');
// A board of the player's own, without creatures: every key is a step.
export const field = web.boardFile({ title: 'Open Field', startX: 10, startY: 7 });

// A designer's folder of two boards: start.tbk and lane.tbk.
export function designersFolder(folder) {
  mkdirSync(folder);
  writeFileSync(join(folder, 'start.tbk'), harbour);
  writeFileSync(join(folder, 'lane.tbk'), lane);
}

// The designer's folder as game_picture plays it: the boards, the help and the settings.
export function playedFolder(folder) {
  designersFolder(folder);
  for (const file of ['help.dat', 'Config.dat']) {
    copyFileSync(join(web.shippedData(), file), join(folder, file));
  }
}

// The panels below the board (its creatures wander) as game_picture draws them once the board
// NAME of the folder is open.
export function waitForBoard(page, what, pictureTool, data, name) {
  const board = web.gamePicture(pictureTool, data, '--board', join(data, name));
  return web.waitForCells(page, what, board, web.panels);
}

// A tab at the address, closed after `use` however it ends.
export async function inTab(browser, address, use) {
  const page = await web.openPage(browser, address);
  try {
    return await use(page);
  } finally {
    await page.close();
  }
}
