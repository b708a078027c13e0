// When the page's program keeps what it has (programs/web/page_keeping.js) and which tab owns the
// game (programs/web/page_tabs.js), with a clock, timers, Web Locks and a broadcast channel of
// the tests' own.
//   node --test page_keeping_test.mjs
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { fakeTimers, loadScripts } from './page_scripts.mjs';

const page = loadScripts('page_keeping.js', 'page_tabs.js');

function keepingWithClock() {
  let time = 0;
  const timers = fakeTimers();
  const keeping = page.tarnwickKeepingOf({ now: () => time, setTimeout: timers.setTimeout,
    clearTimeout: timers.clearTimeout });
  return { keeping, timers, later: (by) => (time += by) };
}

test('hidden, the page asks once for the game to be kept, and then its clock stands still', () => {
  const { keeping, later } = keepingWithClock();
  later(1000);
  assert.equal(keeping.takeKeepRequest(), false, 'nothing asked while shown');
  keeping.pageHidden();
  later(10);
  assert.equal(keeping.clock(), 1010, 'it runs on until the game has kept itself');
  assert.equal(keeping.restsHidden(), false, 'the program runs its next tick to keep the game');
  assert.equal(keeping.takeKeepRequest(), true);
  assert.equal(keeping.restsHidden(), true);
  assert.equal(keeping.takeKeepRequest(), false, 'asked once');
  later(5000);
  assert.equal(keeping.clock(), 1010);
  keeping.pageShown();
  later(20);
  assert.equal(keeping.clock(), 1030, 'and goes on from where it stood');
});

test('hidden while no tick comes (a menu waits), the clock stands a moment later anyway', () => {
  const { keeping, timers, later } = keepingWithClock();
  keeping.pageHidden();
  later(1000);
  timers.run();
  later(1000);
  assert.equal(keeping.clock(), 1000);
  // Shown before the game took the request: it is not asked for any more.
  keeping.pageShown();
  assert.equal(keeping.takeKeepRequest(), false);
  assert.equal(keeping.clock(), 1000);
});

test('a closing asked for is taken once, and what waits for the end runs when the program ends', () => {
  const { keeping } = keepingWithClock();
  const ran = [];
  keeping.close(() => ran.push('reload'));
  assert.equal(keeping.takeClosing(), true);
  assert.equal(keeping.takeClosing(), false);
  assert.deepEqual(ran, []);
  keeping.programEnded();
  assert.deepEqual(ran, ['reload']);
  keeping.close(() => ran.push('after the end'));
  assert.deepEqual(ran, ['reload', 'after the end'], 'a program that has ended runs it at once');
});

// Web Locks of one browser: a lock is held while its callback's promise is unsettled.
function fakeLocks() {
  const held = new Set();
  const queued = [];
  const grant = (name, callback) => {
    held.add(name);
    Promise.resolve(callback({ name })).finally(() => {
      held.delete(name);
      const next = queued.findIndex((entry) => entry.name == name);
      if (next >= 0) grant(name, queued.splice(next, 1)[0].callback);
    });
  };
  return {
    request(name, options, callback) {
      if (!callback) [options, callback] = [{}, options];
      if (!held.has(name)) return grant(name, callback);
      if (options.ifAvailable) return callback(null);
      queued.push({ name, callback });
    },
  };
}

// Broadcast channels of one browser: a message reaches every other channel of the name.
function fakeChannels() {
  const open = [];
  return class {
    constructor(name) {
      this.name = name;
      open.push(this);
    }
    postMessage(data) {
      for (const other of open) {
        if (other != this && other.name == this.name) queueMicrotask(() => other.onmessage?.({ data }));
      }
    }
  };
}

// A tab's ownership, and what the page would have shown.
function tab(locks, Channel) {
  const seen = { owning: false, waiting: null, asked: 0 };
  const ownership = page.tarnwickOwnershipOf({
    locks, Channel, name: '/tarnwick',
    waiting: (takeOver) => (seen.waiting = takeOver),
    owning: () => (seen.owning = true),
    askedToGo(release) {
      ++seen.asked;
      // The program ends, keeping its game, and then lets go.
      queueMicrotask(release);
    },
  });
  return { ownership, seen };
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

test('one tab owns the game; another waits, takes it over when asked, and the first lets go', async () => {
  const locks = fakeLocks();
  const Channel = fakeChannels();
  const first = tab(locks, Channel);
  await first.ownership.acquire();
  assert.equal(first.seen.owning, true);
  assert.equal(first.seen.waiting, null, 'a free game is no wait');

  const second = tab(locks, Channel);
  let owned = false;
  second.ownership.acquire().then(() => (owned = true));
  await settle();
  assert.equal(typeof second.seen.waiting, 'function', 'it says the game is open elsewhere');
  assert.equal(owned, false, 'and does not go on');

  second.seen.waiting();
  await settle();
  assert.equal(first.seen.asked, 1);
  assert.equal(first.ownership.owner, false);
  assert.equal(owned, true);
  assert.equal(second.seen.owning, true);
});

test('without Web Locks a tab owns the game at once', async () => {
  const lone = tab(undefined, undefined);
  await lone.ownership.acquire();
  assert.equal(lone.seen.owning, true);
});
