// Drives the browser's page for the end-to-end tests and the benchmark: the page's own server on
// 127.0.0.1, Debian's chromium, headless, in a fresh empty profile, through puppeteer-core; the
// canvas's pixels, the game folder in the browser's storage (IndexedDB), and the pictures that
// game_picture draws of the same pages with the window's raster.
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync }
  from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { deflateRawSync, inflateSync } from 'node:zlib';
import { after, before } from 'node:test';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
export const sourceRoot = join(here, '..', '..', '..');

// A wait gives up once the page's program has run this long by its own clock (which stands
// still while the page is hidden) since the wait began, or, before the program runs and while
// the page is hidden, after the longer time: these are no timings, only bounds for a page that
// never shows what is waited for, long past the moment it would have.
const programPatience = 8_000;
const pagePatience = 60_000;

export const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

export function scratchFolder(what) {
  return mkdtempSync(join(tmpdir(), `tarnwick-${what}-`));
}

// The page's server on a free port; resolves to its address.
export function servePage(folder) {
  const server = spawn('python3', [join(sourceRoot, 'programs/web/serve.py'), folder, '0'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.on('exit', (status) => reject(new Error(`the page's server ended (${status})`)));
    server.stdout.setEncoding('utf8');
    server.stdout.once('data', (line) => {
      const address = /http:\/\/127\.0\.0\.1:\d+\//.exec(line);
      if (!address) reject(new Error(`the server said: ${line}`));
      resolve({ url: address[0], close: () => server.kill() });
    });
  });
}

function onPath(name) {
  for (const folder of (process.env.PATH || '').split(delimiter)) {
    const candidate = join(folder, name);
    if (folder && existsSync(candidate)) return candidate;
  }
  throw new Error(`no ${name} on PATH (Debian: apt-get install ${name})`);
}

// The engine the tests run in: Debian's chromium, or its firefox-esr with TARNWICK_BROWSER set to
// firefox (driven through WebDriver BiDi).
export const engine = process.env.TARNWICK_BROWSER == 'firefox' ? 'firefox' : 'chromium';

function chromiumOptions() {
  const args = [
    '--headless',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--window-size=960,720',
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return { browser: 'chrome', executablePath: onPath('chromium'), headless: 'shell', pipe: true,
    args };
}

function firefoxOptions() {
  return {
    browser: 'firefox',
    executablePath: onPath('firefox-esr'),
    headless: true,
    args: ['--width=960', '--height=720'],
    extraPrefsFirefox: {
      // Sound in a page without a click first, as Chromium's tests have it after a key.
      'media.autoplay.default': 0,
      // Touch events, as on a phone: the desktop's Firefox leaves them out.
      'dom.w3c_touch_events.enabled': 1,
      'app.update.enabled': false,
      'browser.safebrowsing.malware.enabled': false,
      'browser.safebrowsing.phishing.enabled': false,
    },
  };
}

// The machine's network is closed: nothing may try to reach out.
export async function launchBrowser() {
  const profile = scratchFolder(engine);
  const options = engine == 'firefox' ? firefoxOptions() : chromiumOptions();
  const browser = await puppeteer.launch(Object.assign(options, {
    userDataDir: profile,
    defaultViewport: { width: 960, height: 720 },
  }));
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// Every buffer of samples the page hands to Web Audio: its length and its loudest sample.
function recordSound() {
  window.soundPlayed = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    const samples = this.buffer.getChannelData(0);
    window.soundPlayed.push({ length: samples.length, peak: Math.max(...samples.map(Math.abs)) });
    return start.apply(this, args);
  };
}

// Whether the machine has somewhere for Firefox to sound: an ALSA playback device, OSS's, or a
// PulseAudio (or PipeWire) server.
function machineSounds() {
  const alsa = existsSync('/dev/snd') &&
    readdirSync('/dev/snd').some((name) => /^pcmC\d+D\d+p$/.test(name));
  const runtime = process.env.XDG_RUNTIME_DIR || `/run/user/${process.getuid?.()}`;
  return alsa || existsSync('/dev/dsp') || Boolean(process.env.PULSE_SERVER) ||
    existsSync(join(runtime, 'pulse', 'native'));
}

// Whether the page's sound, started by a key, runs: Firefox without a sound device (a headless
// machine's) keeps it suspended for good, and says nothing of it, so the machine is asked.
// Chromium's headless shell always runs it.
export async function soundRuns(page) {
  if (engine == 'firefox' && !machineSounds()) return false;
  await page.waitForFunction(() => Module.tarnwick.sound.ahead() >= 0);
  return true;
}

// The page's server on `folder` and a browser for the tests of one file: started before the
// first test, once `prepare` has made what is served, and ended after the last; meanwhile
// `served.url` is the page's address and `served.browser` the browser. (Node starts a file's
// `before` hooks together, not one after the other.)
export function servedForTests(folder, prepare = () => {}) {
  const served = {};
  let server;
  before(async () => {
    await prepare();
    server = await servePage(folder);
    served.url = server.url;
    served.browser = await launchBrowser();
  });
  after(async () => {
    await served.browser?.close();
    server?.close();
  });
  return served;
}

export async function openPage(browser, url) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.log(`the page: ${error.message}`));
  await page.evaluateOnNewDocument(recordSound);
  await page.goto(url);
  return page;
}

// The page served and open in a browser of its own; close() ends both.
export async function openSession(pageFolder) {
  const server = await servePage(pageFolder);
  const browser = await launchBrowser().catch((error) => {
    server.close();
    throw error;
  });
  const page = await openPage(browser, server.url);
  return {
    page,
    browser,
    url: server.url,
    async close() {
      await browser.close();
      server.close();
    },
  };
}

export async function pressKeys(page, ...keys) {
  for (const key of keys) await page.keyboard.press(key);
}

// The canvas's own pixels (not a scaled screenshot), as RGB bytes: all of them, or only those of
// the cells of `part` (see wholePage below), which the page hands over in a fraction of the time;
// the width and height are the whole canvas's.
export async function canvasPicture(page, part = wholePage) {
  const { width, height, data } = await page.evaluate((first, last, left, right) => {
    const canvas = document.getElementById('screen');
    const [cellWidth, cellHeight] = [canvas.width / 80, canvas.height / 25];
    const pixels = canvas.getContext('2d').getImageData((left - 1) * cellWidth,
      (first - 1) * cellHeight, (right - left + 1) * cellWidth, (last - first + 1) * cellHeight)
      .data;
    let text = '';
    for (let i = 0; i < pixels.length; i += 4) {
      text += String.fromCharCode(pixels[i], pixels[i + 1], pixels[i + 2]);
    }
    return { width: canvas.width, height: canvas.height, data: btoa(text) };
  }, ...part);
  return { width, height, rgb: Buffer.from(data, 'base64') };
}

// game_picture's PNG files: RGB, 8 bits, every row with filter 0.
export function readPng(path) {
  const file = readFileSync(path);
  let width = 0;
  let height = 0;
  const compressed = [];
  for (let at = 8; at < file.length; ) {
    const length = file.readUInt32BE(at);
    const type = file.toString('latin1', at + 4, at + 8);
    const data = file.subarray(at + 8, at + 8 + length);
    if (type == 'IHDR') [width, height] = [data.readUInt32BE(0), data.readUInt32BE(4)];
    if (type == 'IDAT') compressed.push(data);
    at += 12 + length;
  }
  const rows = inflateSync(Buffer.concat(compressed));
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; ++y) rows.copy(rgb, y * width * 3, y * (width * 3 + 1) + 1);
  return { width, height, rgb };
}

// The game's page after the keys as the window's raster draws it, at the mode's own size:
// game_picture's frame, the game in a copy of `data` (a game folder).
export function gamePicture(tool, data, ...keys) {
  const folder = scratchFolder('picture');
  try {
    const file = join(folder, 'frame.png');
    execFileSync(tool, [file, 'frame', '--data', data, ...keys], { stdio: 'inherit' });
    return readPng(file);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The same, from the start of the adventure: the game opened start.tbk of `data` first, as the
// page does when there is no game to continue.
export function firstStepsPicture(tool, data, ...keys) {
  return gamePicture(tool, data, '--board', join(data, 'start.tbk'), ...keys);
}

export function samePicture(a, b) {
  return a.width == b.width && a.height == b.height && a.rgb.equals(b.rgb);
}

function writePicture(picture) {
  const file = join(scratchFolder('canvas'), 'canvas.ppm');
  writeFileSync(file, Buffer.concat([Buffer.from(`P6 ${picture.width} ${picture.height} 255\n`),
    picture.rgb]));
  return file;
}

// The program's clock, or null before the program has drawn anything or while the page is
// hidden.
function runningClock(page) {
  return page.evaluate(() => {
    const program = globalThis.Module?.tarnwick;
    if (!program?.text?.screen().some((row) => row) || document.hidden) return null;
    return program.clock();
  }).catch(() => null);
}

// Looks until `look` gives something other than undefined; `failed(last)` says what was seen
// when the wait gives up.
export async function waitUntil(page, look, failed) {
  const until = Date.now() + pagePatience;
  let since = null;
  for (;;) {
    const seen = await look();
    if (seen.value !== undefined) return seen.value;
    const clock = await runningClock(page);
    if (clock == null) since = null;
    else if (since == null) since = clock;
    if ((since != null && clock - since > programPatience) || Date.now() > until) {
      throw new Error(await failed(seen.last));
    }
    await sleep(50);
  }
}

// Waits until the canvas passes the check; a failure keeps what it showed.
export function waitForCanvas(page, what, check) {
  return waitUntil(page, async () => {
    const picture = await canvasPicture(page);
    return { value: check(picture) ? picture : undefined, last: picture };
  }, (picture) => `the canvas never showed ${what}; what it showed is in ${writePicture(picture)}`);
}

// The screen's 25 rows as the page's text layer has them (index 0 is row 1).
export function screenText(page) {
  return page.evaluate(() => Module.tarnwick.text.screen());
}

// Waits until the text layer passes the check; a failure says what it held.
export function waitForText(page, what, check) {
  return waitUntil(page, async () => {
    const rows = await screenText(page).catch(() => []);
    return { value: check(rows) ? rows : undefined, last: rows };
  }, (rows) => `the page never showed ${what}; it showed:\n${rows.join('\n')}`);
}

// The player's place as the panel shows it, "x y", or "" when the panel is not there.
export function playerPlace(rows) {
  const place = /Player \(x, y\): +(\d+) \/ +(\d+)/.exec(rows[15] ?? '');
  return place ? `${place[1]} ${place[2]}` : '';
}

export function waitForPlayerAt(page, what, x, y) {
  return waitForText(page, `${what} (the player at ${x}, ${y})`,
    (rows) => playerPlace(rows) == `${x} ${y}`);
}

// The board's title, as the line above the panel shows it.
export function titleOf(rows) {
  return /<<< (.*) >>>/.exec(rows[17] ?? '')?.[1] ?? '';
}

export function waitForTitle(page, title) {
  return waitForText(page, `the board "${title}"`, (rows) => titleOf(rows) == title);
}

export function waitForPicture(page, what, expected) {
  return waitForCanvas(page, what, (picture) => samePicture(picture, expected));
}


// The text cells of rows `first`..`last` (1-based, all 80 columns), pixel for pixel.
export function rowsOf(picture, first, last) {
  const cellHeight = picture.height / 25;
  const rowBytes = picture.width * 3;
  return picture.rgb.subarray((first - 1) * cellHeight * rowBytes, last * cellHeight * rowBytes);
}

// Every colour in the picture, as #RRGGBB, sorted.
export function coloursOf(picture) {
  const colours = new Set();
  for (let i = 0; i < picture.rgb.length; i += 3) {
    colours.add(picture.rgb.readUIntBE(i, 3));
  }
  const name = (colour) => '#' + colour.toString(16).toUpperCase().padStart(6, '0');
  return [...colours].sort((a, b) => a - b).map(name);
}

// A file of the game folder (the adventure's, unless another is named) as the browser has stored
// it (IndexedDB), or null.
export function storedFile(page, name, folder = '/tarnwick') {
  return page.evaluate((folder, path) => new Promise((resolve, reject) => {
    const opening = indexedDB.open(folder);
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const database = opening.result;
      if (!database.objectStoreNames.contains('FILE_DATA')) return resolve(null);
      const reading = database.transaction('FILE_DATA').objectStore('FILE_DATA').get(path);
      reading.onsuccess = () => {
        const contents = reading.result?.contents;
        resolve(contents ? String.fromCharCode(...contents) : null);
      };
      reading.onerror = () => reject(reading.error);
    };
  }), folder, `${folder}/${name}`);
}

// The page's next load starts the adventure afresh: the running game is ended first (a page keeps
// its game whenever it is closed or reloaded), then its kept game is removed from the storage.
export async function forgetTheGame(page) {
  await page.waitForFunction(() => Module.tarnwick?.keepOnClosing);
  await pressKeys(page, 'F2', 'x');
  await page.waitForFunction(() => document.getElementById('screen').hidden);
  await page.evaluate(() => new Promise((stored) => {
    if (FS.analyzePath('/tarnwick/save.tws').exists) FS.unlink('/tarnwick/save.tws');
    Module.tarnwick.storage.now(stored);
  }));
}

export function waitForStoredFile(page, name, check, folder) {
  return waitUntil(page, async () => {
    const contents = await storedFile(page, name, folder);
    return { value: check(contents) ? contents : undefined, last: contents };
  }, (contents) => `${name} was never stored as it should be: ${contents}`);
}

// Once what the page's storage has to do is done.
export function whenStored(page) {
  return page.evaluate(() => new Promise((stored) => Module.tarnwick.storage.now(stored)));
}

// The game folder as it starts in the page: a copy of the shipped data.
export function shippedData() {
  return join(sourceRoot, 'data');
}

// Parts of the screen as [first row, last row, left column, right column] (1-based): where a
// board's wandering creatures and blinking water cannot reach, pictures of the same game are
// the same.
export const wholePage = [1, 25, 1, 80];
// The status panels below the board: the player's values, position and the board's title.
export const panels = [15, 22, 1, 80];

// Waits until the canvas shows the cells of `part` as `expected` has them, looking at those
// cells alone; gives them, with the canvas's width and height.
export function waitForCells(page, what, expected, part) {
  const cells = cellsOf(expected, ...part);
  return waitUntil(page, async () => {
    const shown = await canvasPicture(page, part);
    const same = shown.width == expected.width && shown.height == expected.height &&
      shown.rgb.equals(cells);
    return { value: same ? shown : undefined };
  }, async () => `the canvas never showed ${what}; what it shows now is in ` +
    writePicture(await canvasPicture(page)));
}

// The cells of rows `first`..`last` and columns `left`..`right` (1-based), pixel for pixel.
export function cellsOf(picture, first, last, left, right) {
  const cellHeight = picture.height / 25;
  const cellWidth = picture.width / 80;
  const rowBytes = picture.width * 3;
  const parts = [];
  for (let y = (first - 1) * cellHeight; y < last * cellHeight; ++y) {
    const from = y * rowBytes + (left - 1) * cellWidth * 3;
    parts.push(picture.rgb.subarray(from, from + (right - left + 1) * cellWidth * 3));
  }
  return Buffer.concat(parts);
}

// A board file as the editor writes it: the title, the player's start, terrain cells
// { x, y, kind, foreground, background } on empty space, and objects { name, x, y, foreground,
// glyph, lines }; no creatures, no items.
export function boardFile({ title, startX = 1, startY = 1, cells = [], objects = [] }) {
  const number = (value) => (value < 0 ? `${value} ` : ` ${value} `);
  const lines = [' 1.71 ', title, ...[startX, startY, 100, 100, 0, 0, 0, 0, 0, 0, 0].map(number)];
  const at = new Map(cells.map((cell) => [`${cell.x} ${cell.y}`, cell]));
  for (let y = 1; y <= 13; ++y) {
    for (let x = 1; x <= 78; ++x) {
      const cell = at.get(`${x} ${y}`) ?? { kind: 2 };
      lines.push(...[cell.kind, cell.foreground ?? 0, cell.background ?? 0].map(number));
    }
  }
  lines.push(number(0), number(0), number(objects.length));
  for (const object of objects) {
    lines.push(object.name.padEnd(15), ...[object.x, object.y, object.foreground ?? 15, 0,
      object.glyph ?? 1, object.lines.length].map(number), ...object.lines);
  }
  return Buffer.from(lines.map((line) => line + '\r\n').join(''), 'latin1');
}

// The address of the page with a board in its link.
export function linkTo(url, board) {
  return `${url}#board=${deflateRawSync(board).toString('base64url')}`;
}
