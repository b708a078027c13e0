// The page's scripts (programs/web/), loaded into Node as the page loads them into the browser:
// each defines its part's function, which the tests call with fakes of what the page gives it.
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';

const scripts = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..', 'programs', 'web');

// The named functions of the scripts, from a context of their own.
export function loadScripts(...names) {
  const context = vm.createContext({ console });
  for (const name of names) {
    vm.runInContext(readFileSync(join(scripts, name), 'utf8'), context, { filename: name });
  }
  return context;
}

// Timers that run when the test says: run() runs those due (all of them, by default).
export function fakeTimers() {
  const timers = new Map();
  let next = 1;
  return {
    setTimeout(run, wait = 0) {
      timers.set(next, { run, wait });
      return next++;
    },
    clearTimeout(timer) {
      timers.delete(timer);
    },
    pending: () => timers.size,
    run() {
      for (const [timer, { run }] of [...timers]) {
        timers.delete(timer);
        run();
      }
    },
  };
}

// A small file system in the manner of emscripten's FS: files and folders by absolute path,
// with their times.
export function fakeFileSystem(clock) {
  const nodes = new Map([['/', { folder: true, mtime: 0 }]]);
  const fileMode = 0o100644;
  const folderMode = 0o40755;
  const missing = () => Object.assign(new Error('missing'), { errno: 44 });
  const fs = {
    nodes,
    isFile: (mode) => (mode & 0o170000) == 0o100000,
    isDir: (mode) => (mode & 0o170000) == 0o040000,
    analyzePath: (path) => ({ exists: nodes.has(path) }),
    stat(path) {
      const node = nodes.get(path);
      if (!node) throw missing();
      return { mode: node.folder ? folderMode : fileMode, size: node.bytes?.length ?? 0,
        mtime: new Date(node.mtime) };
    },
    readFile(path) {
      const node = nodes.get(path);
      if (!node || node.folder) throw missing();
      return node.bytes;
    },
    writeFile(path, bytes) {
      const data = typeof bytes == 'string' ? Uint8Array.from(bytes, (c) => c.charCodeAt(0)) : bytes;
      nodes.set(path, { bytes: data, mtime: clock() });
    },
    utime(path, atime, mtime) {
      nodes.get(path).mtime = mtime;
    },
    unlink(path) {
      if (!nodes.delete(path)) throw missing();
    },
    mkdir(path) {
      nodes.set(path, { folder: true, mtime: clock() });
    },
    readdir(path) {
      const prefix = path.endsWith('/') ? path : path + '/';
      const names = [...nodes.keys()].filter((name) => name.startsWith(prefix) &&
        !name.slice(prefix.length).includes('/')).map((name) => name.slice(prefix.length));
      return ['.', '..', ...names];
    },
  };
  return fs;
}

// Paths as the programs name them: relative ones from the game folder.
export function fakePaths(folder) {
  return { resolve: (path) => (path.startsWith('/') ? path : `${folder}/${path}`) };
}

export function fakeLocalStorage() {
  const items = new Map();
  return {
    items,
    getItem: (key) => (items.has(key) ? items.get(key) : null),
    setItem: (key, value) => items.set(key, String(value)),
    removeItem: (key) => items.delete(key),
  };
}
