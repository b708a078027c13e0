// The browser's page at rest: what a load fetches (uncompressed bytes of every file index.html
// brings in), and the CPU that headless chromium's processes use while the game stands still at
// speed 500, by the browser's own accounting (DevTools' SystemInfo.getProcessInfo), on the empty
// board and on First Steps.
//   node bench/web_idle.mjs <page folder> [seconds]      (bench/web_idle.sh runs it)
import * as web from '../tests/e2e/web/harness.mjs';

const [pageFolder, secondsText = '20'] = process.argv.slice(2);
const seconds = Number(secondsText);

async function processTimes(cdp) {
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  return new Map(processInfo.map((process) => [process.id, process]));
}

// Per cent of one core over `seconds`, for every kind of process and all together.
async function idleCpu(cdp) {
  const before = await processTimes(cdp);
  await web.sleep(seconds * 1000);
  const after = await processTimes(cdp);
  const byType = {};
  let total = 0;
  for (const [id, process] of after) {
    const used = process.cpuTime - (before.get(id)?.cpuTime ?? 0);
    byType[process.type] = (byType[process.type] ?? 0) + used;
    total += used;
  }
  const percent = (used) => `${((100 * used) / seconds).toFixed(2)} %`;
  return Object.entries({ ...byType, all: total })
    .map(([type, used]) => `${type} ${percent(used)}`)
    .join(', ');
}

const server = await web.servePage(pageFolder);
const browser = await web.launchBrowser();
try {
  const cdp = await browser.target().createCDPSession();
  const page = await browser.newPage();
  const loaded = [];
  page.on('response', async (response) => {
    if (!response.ok()) return;
    loaded.push({ url: response.url(), bytes: (await response.buffer()).length });
  });
  await page.goto(server.url);
  await page.waitForFunction(() => document.getElementById('message').hidden);
  await web.sleep(2000);
  const bytes = loaded.reduce((sum, file) => sum + file.bytes, 0);
  for (const file of loaded) console.log(`${file.bytes.toString().padStart(9)}  ${file.url}`);
  console.log(`${bytes.toString().padStart(9)}  bytes in all (${(bytes / 1e6).toFixed(2)} MB)`);

  console.log(`idle on the empty board, ${seconds} s: ${await idleCpu(cdp)}`);
  // F2 O and start.tbk, the sixth entry of the picker; the player stands still.
  await web.pressKeys(page, 'F2', 'o', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown',
    'ArrowDown', 'ArrowDown', 'Enter');
  await web.sleep(2000);
  console.log(`idle on First Steps, ${seconds} s: ${await idleCpu(cdp)}`);

  await page.goto('about:blank');
  await web.sleep(2000);
  console.log(`an empty tab, for comparison, ${seconds} s: ${await idleCpu(cdp)}`);
} finally {
  await browser.close();
  server.close();
}
