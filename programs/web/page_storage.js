// The game folder in the browser's storage: IndexedDB through emscripten's IDBFS, file by file.
// Every file the programs write, rename or remove in the folder is stored or removed on its own,
// soon after; the file system's change hook (its tracking delegate) says which. Only the tab that
// owns the game (page_tabs.js) opens the folder, so nothing here ever meets another tab's writes.
// A page that goes away keeps its last changes in localStorage too, which the next load brings in.

// The writes into IndexedDB: a batch of changes (path, and whether it is to be stored as the
// page's file system has it, or removed) in one transaction.
function tarnwickFolderWriter(env) {
  const IDBFS = env.IDBFS;
  const files = (database) =>
    database.transaction([IDBFS.DB_STORE_NAME], 'readwrite').objectStore(IDBFS.DB_STORE_NAME);
  const writeOne = (store, path, kept) => {
    if (!kept) {
      store.delete(path);
      // A folder renamed or removed takes what was in it along.
      store.delete(env.IDBKeyRange.bound(path + '/', path + '/\uffff'));
      return;
    }
    IDBFS.loadLocalEntry(path, (error, entry) => {
      if (error) return store.delete(path);
      IDBFS.storeRemoteEntry(store, path, entry, () => {});
    });
  };
  return {
    // done(error) once the transaction has ended.
    write(changes, done) {
      IDBFS.getDB(env.folder, (error, database) => {
        if (error) return done(error);
        try {
          const store = files(database);
          store.transaction.oncomplete = () => done(null);
          store.transaction.onerror = () => done(store.transaction.error || 'failed');
          for (const change of changes) writeOne(store, change[0], change[1]);
        } catch (failure) {
          done(failure);
        }
      });
    },
    // From inside the page's last event, where no callback runs any more: the transaction is
    // given its changes at once and committed.
    writeAtOnce(changes) {
      const database = IDBFS.dbs[env.folder];
      if (!database) return false;
      const store = files(database);
      for (const change of changes) writeOne(store, change[0], change[1]);
      if (store.transaction.commit) store.transaction.commit();
      return true;
    },
  };
}

// env: FS, PATH_FS, localStorage, folder (the game folder's path), pendingKey (its localStorage
// key), writer (above), setTimeout, clearTimeout, now (Date.now), warn.
function tarnwickStorageOf(env) {
  const FS = env.FS;
  const inFolder = (path) => typeof path == 'string' && path.startsWith(env.folder + '/');
  // A file of up to this many bytes goes into localStorage when the page goes away, and all of
  // them up to twice as many: it holds a few megabytes, for boards and settings, not recordings.
  const pendingFileLimit = 1 << 20;
  const pendingLimit = 2 << 20;

  const storage = {
    due: new Map(), // path: true to store it as the file system has it, false to remove it
    timer: 0,
    running: false,
    waiting: [], // run once what changed before they came is stored
    writing: new Set(), // files open for writing

    note(path, kept) {
      if (!inFolder(path)) return;
      storage.due.delete(path);
      storage.due.set(path, kept);
      if (!storage.timer && !storage.leaving) storage.timer = env.setTimeout(() => storage.now(), 0);
    },

    // The page is going (its pagehide): what is due is stored at once (atOnce), and no timer is
    // set, which Firefox does not let a page that is closing do (it ends the script there).
    leaving: false,

    // Stores what is due; `then` runs once what changed before the call is stored.
    now(then) {
      if (then) storage.waiting.push(then);
      env.clearTimeout(storage.timer);
      storage.timer = 0;
      if (storage.running) {
        storage.timer = env.setTimeout(() => storage.now(), 10);
        return;
      }
      const due = [...storage.due];
      const done = storage.waiting.splice(0);
      storage.due.clear();
      if (!due.length) return done.forEach((waiting) => waiting());
      storage.running = true;
      env.writer.write(due, (error) => storage.written(due, done, error));
    },

    written(due, done, error) {
      if (error) {
        env.warn('Tarnwick: the game folder could not be stored in the browser', error);
        // Tried again a second later, before what changed since, and a change of the same file
        // made since replaces it.
        const since = storage.due;
        storage.due = new Map();
        for (const change of due) if (!since.has(change[0])) storage.due.set(change[0], change[1]);
        for (const change of since) storage.due.set(change[0], change[1]);
      }
      storage.running = false;
      done.forEach((waiting) => waiting());
      if (!storage.due.size || storage.timer) return;
      if (error) storage.timer = env.setTimeout(() => storage.now(), 1000);
      else storage.now();
    },

    // From inside the page's last event: what is due goes into one transaction at once. A
    // browser may drop the transaction of a page that unloads, so it goes into localStorage too,
    // which is written before the page has gone.
    atOnce() {
      if (!storage.due.size) return;
      const due = [...storage.due];
      storage.due.clear();
      storage.keepPending(due);
      try {
        env.writer.writeAtOnce(due);
      } catch (failure) {
        env.warn('Tarnwick: the game folder could not be stored in the browser', failure);
      }
    },

    // [path, contents as a string of bytes or null for a removal, time of the change].
    pendingEntry(change) {
      const path = change[0];
      if (!change[1]) return [path, null, env.now()];
      try {
        const stat = FS.stat(path);
        if (!FS.isFile(stat.mode) || stat.size > pendingFileLimit) return null;
        let text = '';
        for (const byte of FS.readFile(path)) text += String.fromCharCode(byte);
        return [path, text, stat.mtime.getTime()];
      } catch (error) {
        return null; // gone meanwhile: nothing to keep
      }
    },

    keepPending(due) {
      const pending = [];
      let size = 0;
      for (const change of due) {
        const entry = storage.pendingEntry(change);
        const length = entry ? entry[0].length + (entry[1] || '').length : 0;
        if (!entry || size + length > pendingLimit) continue;
        size += length;
        pending.push(entry);
      }
      try {
        env.localStorage.setItem(env.pendingKey, JSON.stringify(pending));
      } catch (error) {
        env.warn('Tarnwick: the last changes could not be kept for the next load', error);
      }
    },

    // What a page that went away kept there goes into the game folder, unless the folder has
    // the file as it was then or newer.
    bringInPending() {
      const text = env.localStorage.getItem(env.pendingKey);
      if (text == null) return;
      env.localStorage.removeItem(env.pendingKey);
      let pending = [];
      try {
        pending = JSON.parse(text);
      } catch (error) {
        return;
      }
      for (const entry of Array.isArray(pending) ? pending : []) {
        if (Array.isArray(entry) && typeof entry[0] == 'string' && typeof entry[2] == 'number') {
          storage.bringIn(env.PATH_FS.resolve(entry[0]), entry[1], entry[2]);
        }
      }
    },

    bringIn(path, contents, time) {
      const there = FS.analyzePath(path).exists ? FS.stat(path) : null;
      if (!inFolder(path) || (there && there.mtime.getTime() >= time)) return;
      try {
        if (typeof contents == 'string') {
          FS.writeFile(path, Uint8Array.from(contents, (c) => c.charCodeAt(0) & 0xff));
          FS.utime(path, time, time);
        } else if (there && FS.isFile(there.mode)) {
          FS.unlink(path);
        }
      } catch (error) {
        env.warn(`Tarnwick: ${path} could not be brought back`, error);
      }
    },

    // What a renamed folder holds is stored under its new name.
    noteWhatIsIn(folder) {
      let names = [];
      try {
        if (!FS.isDir(FS.stat(folder).mode)) return;
        names = FS.readdir(folder).filter((name) => name != '.' && name != '..');
      } catch (error) {
        return;
      }
      for (const name of names) {
        storage.note(folder + '/' + name, true);
        storage.noteWhatIsIn(folder + '/' + name);
      }
    },

    // The file system's one change hook: every change the programs make in the folder is noted.
    // Its paths may be relative to the programs' current folder.
    follow(delegate) {
      const at = (path) => env.PATH_FS.resolve(path);
      // Flags 1 and 2: opened for writing.
      delegate.onOpenFile = (path, flags) => {
        if ((flags & 3) != 0) storage.writing.add(at(path));
      };
      delegate.onCloseFile = (path) => {
        if (storage.writing.delete(at(path))) storage.note(at(path), true);
      };
      delegate.onDeletePath = (path) => storage.note(at(path), false);
      delegate.onMakeDirectory = (path) => storage.note(at(path), true);
      delegate.onMovePath = (from, to) => {
        storage.note(at(from), false);
        storage.note(at(to), true);
        storage.noteWhatIsIn(at(to));
      };
    },
  };
  return storage;
}
