// The browser's page at rest: what a load fetches (uncompressed bytes of every file index.html
// brings in), and the CPU that headless chromium's processes use while the game stands still at
// speed 500, by the browser's own accounting (DevTools' SystemInfo.getProcessInfo), per kind of
// process and all together: on a board where nothing moves or blinks, on First Steps (blinking
// water, wandering Ruffians) and, for comparison, in an empty tab. Each board comes in a link
// (#board=), whatever the page opens by itself. For the page's own tab it also says what the
// cost is made of: the program's wake-ups and the canvas updates a second (counted where the
// program calls the page), the changed pixels an update sends, and the time the tab's main
// thread spent on tasks and in scripts (DevTools' Performance.getMetrics).
//   node bench/web_idle.mjs <page folder> <folder with empty.tbk> [seconds]
//   (bench/web_idle.sh runs it)
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateRawSync } from 'node:zlib';

import * as web from '../tests/e2e/web/harness.mjs';

const [pageFolder, boardsFolder, secondsText = '20'] = process.argv.slice(2);
const seconds = Number(secondsText);
// The board is open and its first moments are over: its title, and V8 compiling the functions
// that run at rest again at its top tier, which goes on for a few seconds after a load.
const settling = 15_000;

const percent = (milliseconds) => `${((100 * milliseconds) / 1000 / seconds).toFixed(2)} %`;
const perSecond = (count) => (count / seconds).toFixed(1);

function boardLink(file) {
  return '#board=' + deflateRawSync(readFileSync(file)).toString('base64url');
}

async function processTimes(cdp) {
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  return new Map(processInfo.map((process) => [process.id, process]));
}

// Seconds of CPU used between two readings, by kind of process (the short kind: "network"
// for "network.mojom.NetworkService") and all together, kinds that used nothing left out.
function cpuBetween(before, after) {
  const byKind = {};
  let total = 0;
  for (const [id, process] of after) {
    const used = process.cpuTime - (before.get(id)?.cpuTime ?? 0);
    const kind = process.type.replace(/\.mojom\..*$/, '');
    byKind[kind] = (byKind[kind] ?? 0) + used;
    total += used;
  }
  const parts = Object.entries(byKind).filter(([, used]) => used > 0);
  return [...parts, ['all', total]].map(([kind, used]) => `${kind} ${percent(used * 1000)}`);
}

// Counts, in the page, the program's sleeps (each ends in a wake-up) and its canvas updates.
function countWakeUpsAndUpdates() {
  const program = Module.tarnwick;
  const counts = { sleeps: 0, updates: 0, pixels: 0 };
  const sleep = program.sleep.bind(program);
  program.sleep = (milliseconds) => {
    ++counts.sleeps;
    return sleep(milliseconds);
  };
  const showFrame = program.showFrame.bind(program);
  program.showFrame = (bytes, width, height, x, y, changedWidth, changedHeight) => {
    ++counts.updates;
    counts.pixels += changedWidth * changedHeight;
    return showFrame(bytes, width, height, x, y, changedWidth, changedHeight);
  };
  window.tarnwickCounts = counts;
}

async function pageMetrics(session) {
  const { metrics } = await session.send('Performance.getMetrics');
  return Object.fromEntries(metrics.map((metric) => [metric.name, metric.value]));
}

// One line: the CPU of every process over `seconds`; for a page of ours, what it did meanwhile.
async function idleLine(browser, cdp, label, address, ours) {
  const page = await browser.newPage();
  const session = await page.target().createCDPSession();
  await session.send('Performance.enable');
  await page.goto(address);
  if (ours) {
    await page.waitForFunction(() => document.getElementById('message').hidden);
    // The program takes the linked board when it starts the game.
    await page.waitForFunction(() => !Module.tarnwick.firstBoard);
    await page.evaluate(countWakeUpsAndUpdates);
  }
  await web.sleep(settling);
  const counted = ours && (await page.evaluate(() => ({ ...window.tarnwickCounts })));
  const metrics = await pageMetrics(session);
  const before = await processTimes(cdp);
  await web.sleep(seconds * 1000);
  const after = await processTimes(cdp);
  const parts = cpuBetween(before, after);
  let made = '';
  if (ours) {
    const now = await page.evaluate(() => window.tarnwickCounts);
    const later = await pageMetrics(session);
    const updates = now.updates - counted.updates;
    const pixels = updates ? Math.round((now.pixels - counted.pixels) / updates) : 0;
    const mainThread = (name) => percent((later[name] - metrics[name]) * 1000);
    made = `\n    ${perSecond(now.sleeps - counted.sleeps)} wake-ups/s, ` +
      `${perSecond(updates)} canvas updates/s of ${pixels} pixels, main thread: tasks ` +
      `${mainThread('TaskDuration')}, scripts ${mainThread('ScriptDuration')}`;
  }
  console.log(`${label}, ${seconds} s: ${parts.join(', ')}${made}`);
  await page.close();
}

const server = await web.servePage(pageFolder);
const browser = await web.launchBrowser();
try {
  const cdp = await browser.target().createCDPSession();
  const first = await browser.newPage();
  const loaded = [];
  first.on('response', async (response) => {
    if (!response.ok()) return;
    loaded.push({ url: response.url(), bytes: (await response.buffer()).length });
  });
  await first.goto(server.url);
  await first.waitForFunction(() => document.getElementById('message').hidden);
  await first.close();
  const bytes = loaded.reduce((sum, file) => sum + file.bytes, 0);
  for (const file of loaded) console.log(`${file.bytes.toString().padStart(9)}  ${file.url}`);
  console.log(`${bytes.toString().padStart(9)}  bytes in all (${(bytes / 1e6).toFixed(2)} MB)`);

  const emptyBoard = server.url + boardLink(join(boardsFolder, 'empty.tbk'));
  const firstSteps = server.url + boardLink(join(web.shippedData(), 'start.tbk'));
  await idleLine(browser, cdp, 'idle on an empty board', emptyBoard, true);
  await idleLine(browser, cdp, 'idle on First Steps', firstSteps, true);
  await idleLine(browser, cdp, 'an empty tab, for comparison', 'about:blank', false);
} finally {
  await browser.close();
  server.close();
}
