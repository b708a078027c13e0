// The browser's page at rest: what a load fetches (uncompressed bytes of every file index.html
// brings in), and the CPU that the browser's processes use while the game stands still at speed
// 500, by the kernel's accounting of the browser's process tree (/proc), per kind of process and
// all together: on a board where nothing moves or blinks, on First Steps (blinking water,
// wandering Ruffians) and, for comparison, in an empty tab. Each board comes in a link
// (#board=), whatever the page opens by itself. For the page's own tab it also says what the
// cost is made of: the program's wake-ups and the canvas updates a second (counted where the
// program calls the page) and the changed pixels an update sends; in Chromium also the time the
// tab's main thread spent on tasks and in scripts (DevTools' Performance.getMetrics).
//   node bench/web_idle.mjs <page folder> <folder with empty.tbk> [seconds]
//   (bench/web_idle.sh runs it, in Chromium or, with TARNWICK_BROWSER=firefox, in Firefox ESR)
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateRawSync } from 'node:zlib';

import * as web from '../tests/e2e/web/harness.mjs';

const [pageFolder, boardsFolder, secondsText = '20'] = process.argv.slice(2);
const seconds = Number(secondsText);
// The board is open and its first moments are over: its title, and the engine compiling the
// functions that run at rest again at its top tier, which goes on for a few seconds after a load.
const settling = 15_000;
const ticksPerSecond = 100; // the kernel's clock ticks (USER_HZ)

const percent = (milliseconds) => `${((100 * milliseconds) / 1000 / seconds).toFixed(2)} %`;
const perSecond = (count) => (count / seconds).toFixed(1);

function boardLink(file) {
  return '#board=' + deflateRawSync(readFileSync(file)).toString('base64url');
}

// Every process of the machine: its parent, its kind and its CPU time so far, in milliseconds.
function processes() {
  const all = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      // Chromium's processes write their command line over with blanks between the words.
      const command = readFileSync(`/proc/${name}/cmdline`, 'utf8').split(/[\0 ]/);
      const type = command.find((word) => word.startsWith('--type='))?.slice(7);
      const comm = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
      all.set(Number(name), {
        parent: Number(fields[1]),
        kind: type ?? (comm == 'chromium' ? 'browser' : comm),
        cpu: ((Number(fields[11]) + Number(fields[12])) * 1000) / ticksPerSecond,
      });
    } catch (error) {
      // Gone meanwhile.
    }
  }
  return all;
}

// The browser's processes, by pid.
function browserTree(root) {
  const all = processes();
  const tree = new Map();
  const within = (pid) => pid == root || (all.has(pid) && pid > 1 && within(all.get(pid).parent));
  for (const [pid, process] of all) if (within(pid)) tree.set(pid, process);
  return tree;
}

// The CPU used between two readings, by kind of process and all together, kinds that used
// nothing left out.
function cpuBetween(before, after) {
  const byKind = {};
  let total = 0;
  for (const [pid, process] of after) {
    const used = process.cpu - (before.get(pid)?.cpu ?? 0);
    byKind[process.kind] = (byKind[process.kind] ?? 0) + used;
    total += used;
  }
  const parts = Object.entries(byKind).filter(([, used]) => used > 0);
  return [...parts, ['all', total]].map(([kind, used]) => `${kind} ${percent(used)}`);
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

async function mainThreadMetrics(session) {
  if (!session) return null;
  const { metrics } = await session.send('Performance.getMetrics');
  return Object.fromEntries(metrics.map((metric) => [metric.name, metric.value]));
}

// One line: the CPU of every process over `seconds`; for a page of ours, what it did meanwhile.
async function idleLine(browser, label, address, title) {
  const page = await browser.newPage();
  const session = web.engine == 'chromium' ? await page.target().createCDPSession() : null;
  await session?.send('Performance.enable');
  await page.goto(address);
  if (title) {
    await web.waitForTitle(page, title);
    await page.evaluate(countWakeUpsAndUpdates);
  }
  await web.sleep(settling);
  const counted = title && (await page.evaluate(() => ({ ...window.tarnwickCounts })));
  const metrics = await mainThreadMetrics(session);
  const root = browser.process().pid;
  const before = browserTree(root);
  await web.sleep(seconds * 1000);
  const after = browserTree(root);
  const parts = cpuBetween(before, after);
  let made = '';
  if (title) {
    const now = await page.evaluate(() => window.tarnwickCounts);
    const updates = now.updates - counted.updates;
    const pixels = updates ? Math.round((now.pixels - counted.pixels) / updates) : 0;
    made = `\n    ${perSecond(now.sleeps - counted.sleeps)} wake-ups/s, ` +
      `${perSecond(updates)} canvas updates/s of ${pixels} pixels`;
    const later = await mainThreadMetrics(session);
    if (later) {
      const mainThread = (name) => percent((later[name] - metrics[name]) * 1000);
      made += `, main thread: tasks ${mainThread('TaskDuration')}, scripts ` +
        `${mainThread('ScriptDuration')}`;
    }
  }
  console.log(`${label}, ${seconds} s: ${parts.join(', ')}${made}`);
  await page.close();
}

const server = await web.servePage(pageFolder);
const browser = await web.launchBrowser();
try {
  console.log(`${web.engine}, ${(await browser.version()).replace(/^\w+\//, '')}`);
  const first = await browser.newPage();
  const loaded = [];
  first.on('response', async (response) => {
    if (!response.ok()) return;
    const body = await response.buffer().catch(() => null);
    if (body) loaded.push({ url: response.url(), bytes: body.length });
  });
  await first.goto(server.url);
  await web.waitForTitle(first, 'First Steps');
  await first.close();
  const bytes = loaded.reduce((sum, file) => sum + file.bytes, 0);
  for (const file of loaded) console.log(`${file.bytes.toString().padStart(9)}  ${file.url}`);
  console.log(`${bytes.toString().padStart(9)}  bytes in all (${(bytes / 1e6).toFixed(2)} MB)`);

  const emptyBoard = server.url + boardLink(join(boardsFolder, 'empty.tbk'));
  const firstSteps = server.url + boardLink(join(web.shippedData(), 'start.tbk'));
  await idleLine(browser, 'idle on an empty board', emptyBoard, 'Empty Board');
  await idleLine(browser, 'idle on First Steps', firstSteps, 'First Steps');
  await idleLine(browser, 'an empty tab, for comparison', 'about:blank', null);
} finally {
  await browser.close();
  server.close();
}
