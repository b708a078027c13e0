// The page's game folder in the browser's storage (programs/web/page_storage.js), against a small
// file system, a fake IndexedDB and localStorage: what is stored when, in which order, what a
// failed write does, what a closing page leaves in localStorage and what the next load takes
// from there, and what the file system's change hook notes.
//   node --test page_storage_test.mjs
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { fakeFileSystem, fakeLocalStorage, fakePaths, fakeTimers, loadScripts } from './page_scripts.mjs';

const page = loadScripts('page_storage.js');
const folder = '/tarnwick';
const at = (name) => `${folder}/${name}`;

// A storage over the fakes; its writer keeps every batch and leaves it open until the test ends
// it, well or with an error.
function storageOver({ files = {}, pending } = {}) {
  let time = 1000;
  const clock = () => time;
  const fs = fakeFileSystem(clock);
  fs.mkdir(folder);
  for (const [name, text] of Object.entries(files)) fs.writeFile(at(name), text);
  const localStorage = fakeLocalStorage();
  if (pending) localStorage.setItem('pending', JSON.stringify(pending));
  const timers = fakeTimers();
  const batches = [];
  const writer = {
    write(changes, done) {
      batches.push({ changes: Array.from(changes, (change) => [change[0], change[1]]), done });
    },
    writeAtOnce(changes) {
      batches.push({ changes: Array.from(changes, (change) => [change[0], change[1]]), atOnce: true });
    },
  };
  const storage = page.tarnwickStorageOf({
    FS: fs, PATH_FS: fakePaths(folder), localStorage, folder, pendingKey: 'pending', writer,
    setTimeout: timers.setTimeout, clearTimeout: timers.clearTimeout, now: clock,
    warn: () => {},
  });
  return { storage, fs, localStorage, timers, batches, later: (by) => (time += by) };
}

test('each change is stored soon after, the last change of a file counting', () => {
  const { storage, timers, batches } = storageOver();
  storage.note(at('a.tmk'), true);
  storage.note(at('b.tmk'), true);
  storage.note(at('a.tmk'), false);
  storage.note('/shipped/start.tbk', true);
  assert.equal(batches.length, 0, 'nothing at once');
  timers.run();
  assert.deepEqual(batches[0].changes, [[at('b.tmk'), true], [at('a.tmk'), false]]);
});

test('a failed write is tried again a second later, and what changed since comes after it and wins', () => {
  const { storage, timers, batches } = storageOver();
  storage.note(at('save.tws'), true);
  storage.note(at('more'), false);
  timers.run();
  // Meanwhile the save is removed, and a file is written into a new folder of that name.
  storage.note(at('save.tws'), false);
  storage.note(at('more/x.tmk'), true);
  batches[0].done('the disk is full');
  assert.equal(batches.length, 1, 'not at once');
  timers.run();
  assert.deepEqual(batches[1].changes,
    [[at('more'), false], [at('save.tws'), false], [at('more/x.tmk'), true]]);
});

test('what waits for the storage runs once what changed before it is stored', () => {
  const { storage, timers, batches } = storageOver();
  const done = [];
  storage.note(at('a.tmk'), true);
  storage.now(() => done.push('first'));
  assert.deepEqual(done, []);
  // Changed while the first write runs: stored after it.
  storage.note(at('b.tmk'), true);
  storage.now(() => done.push('second'));
  batches[0].done(null);
  assert.deepEqual(done, ['first']);
  timers.run();
  batches[1].done(null);
  assert.deepEqual(done, ['first', 'second']);
  storage.now(() => done.push('nothing due'));
  assert.deepEqual(done, ['first', 'second', 'nothing due']);
});

test('a page that goes stores what is due at once, and keeps it in localStorage, within its size', () => {
  const big = 'x'.repeat(1100 << 10);
  const large = 'y'.repeat(900 << 10);
  const { storage, localStorage, timers, batches } = storageOver({
    files: { 'save.tws': 'the game', 'huge.rec': big, 'one.tmk': large, 'two.tmk': large,
      'three.tmk': large },
  });
  storage.leaving = true;
  for (const name of ['save.tws', 'huge.rec', 'one.tmk', 'two.tmk', 'three.tmk']) {
    storage.note(at(name), true);
  }
  storage.note(at('old.tmk'), false);
  assert.equal(timers.pending(), 0, 'a page that goes sets no timer');
  storage.atOnce();
  assert.equal(batches[0].atOnce, true);
  assert.equal(batches[0].changes.length, 6);
  const pending = JSON.parse(localStorage.getItem('pending'));
  assert.deepEqual(pending.map((entry) => [entry[0], entry[1]?.length ?? null, entry[2]]), [
    [at('save.tws'), 8, 1000],
    // Over a megabyte: left out. Then as many as two megabytes hold.
    [at('one.tmk'), large.length, 1000],
    [at('two.tmk'), large.length, 1000],
    [at('old.tmk'), null, 1000],
  ]);
});

test('the next load brings in what a page that went kept, unless the folder has it newer', () => {
  const { storage, fs, localStorage, timers, later } = storageOver({
    files: { 'newer.tmk': 'written since', 'older.tmk': 'before', 'gone.tmk': 'to go' },
    pending: [
      [at('newer.tmk'), 'kept then', 500],
      [at('older.tmk'), 'kept then', 5000],
      [at('gone.tmk'), null, 5000],
      [at('fresh.tmk'), '\u00e9t\u00e9', 5000],
      ['/shipped/start.tbk', 'not ours', 5000],
      ['not an entry'],
    ],
  });
  later(10);
  storage.bringInPending();
  const text = (name) => String.fromCharCode(...fs.readFile(at(name)));
  assert.equal(text('newer.tmk'), 'written since');
  assert.equal(text('older.tmk'), 'kept then');
  assert.equal(fs.stat(at('older.tmk')).mtime.getTime(), 5000);
  assert.equal(fs.analyzePath(at('gone.tmk')).exists, false);
  assert.deepEqual([...fs.readFile(at('fresh.tmk'))], [0xe9, 0x74, 0xe9]);
  assert.equal(fs.analyzePath('/shipped/start.tbk').exists, false);
  assert.equal(localStorage.getItem('pending'), null, 'taken once');
  void timers;
});

test('the change hook notes what the programs write, remove and rename in the folder', () => {
  const { storage, fs, timers, batches } = storageOver({ files: { 'save.tws': 'game' } });
  const hook = {};
  storage.follow(hook);
  hook.onOpenFile('Config.dat', 577); // O_WRONLY | O_CREAT | O_TRUNC, relative to the folder
  hook.onOpenFile(at('help.dat'), 0);
  hook.onCloseFile(at('help.dat'));
  hook.onCloseFile(at('Config.dat'));
  hook.onDeletePath('unsaved.tmk');
  hook.onMakeDirectory(at('levels'));
  fs.mkdir(at('moved'));
  fs.writeFile(at('moved/gate.tbk'), 'board');
  hook.onMovePath(at('levels'), at('moved'));
  hook.onDeletePath('/tmp/elsewhere');
  timers.run();
  assert.deepEqual(batches[0].changes, [
    [at('Config.dat'), true],
    [at('unsaved.tmk'), false],
    [at('levels'), false],
    [at('moved'), true],
    [at('moved/gate.tbk'), true],
  ]);
});

// IndexedDB as IDBFS uses it: an object store of entries by path.
function fakeIndexedDB(fs) {
  const entries = new Map();
  const store = {
    delete(key) {
      if (typeof key == 'string') return entries.delete(key);
      for (const path of [...entries.keys()]) if (path >= key.lower && path <= key.upper) entries.delete(path);
    },
    put: (entry, path) => entries.set(path, entry),
    transaction: {},
  };
  const database = { transaction: () => ({ objectStore: () => store }) };
  const IDBFS = {
    DB_STORE_NAME: 'FILE_DATA',
    dbs: { [folder]: database },
    getDB: (name, done) => done(null, database),
    loadLocalEntry(path, done) {
      try {
        done(null, { timestamp: fs.stat(path).mtime, contents: fs.readFile(path) });
      } catch (error) {
        done(error);
      }
    },
    storeRemoteEntry(files, path, entry, done) {
      files.put(entry, path);
      done(null);
    },
  };
  const IDBKeyRange = { bound: (lower, upper) => ({ lower, upper }) };
  return { entries, store, IDBFS, IDBKeyRange };
}

test('the writer stores a file as the folder has it, and a folder removed takes its files along', () => {
  const fs = fakeFileSystem(() => 7);
  fs.mkdir(folder);
  fs.writeFile(at('start.tbk'), 'board');
  const idb = fakeIndexedDB(fs);
  for (const path of [at('levels'), at('levels/gate.tbk'), at('levels/deep/far.tmk'),
    at('levelsmore.tmk')]) {
    idb.entries.set(path, { contents: 'old' });
  }
  const writer = page.tarnwickFolderWriter({ IDBFS: idb.IDBFS, IDBKeyRange: idb.IDBKeyRange,
    folder });
  let ended = 'not yet';
  writer.write([[at('start.tbk'), true], [at('levels'), false], [at('gone.tmk'), true]],
    (error) => (ended = error));
  idb.store.transaction.oncomplete();
  assert.equal(ended, null);
  assert.deepEqual([...idb.entries.keys()].sort(), [at('levelsmore.tmk'), at('start.tbk')]);
  assert.equal(String.fromCharCode(...idb.entries.get(at('start.tbk')).contents), 'board');
});
