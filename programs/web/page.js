// The page around the programs (emcc puts this before the generated code): the canvas, the
// program's sleeps, the game folder in the browser's storage, the sound once the player has
// pressed a key or clicked, and a line in place of the picture when the game has ended.

Module.canvas = document.getElementById('screen');
// The right button picks up in the editor; the browser's own menu would cover the picture.
Module.canvas.addEventListener('contextmenu', (event) => event.preventDefault());

// The game folder lives in IndexedDB; the page's file system holds a copy of it.
const tarnwickFolder = '/tarnwick';

function tarnwickSay(text) {
  const line = document.getElementById('message');
  line.textContent = text;
  line.hidden = false;
}

// A line under the picture: what the programs or the page have to tell.
function tarnwickLine(text) {
  document.getElementById('line').textContent = text;
}

// The line a closed page had to tell, shown after the next load.
const tarnwickLineKey = 'tarnwick.line';
function tarnwickShowLineFromLastPage() {
  const line = localStorage.getItem(tarnwickLineKey);
  if (line == null) return;
  localStorage.removeItem(tarnwickLineKey);
  tarnwickLine(line);
}

// The game folder in the browser's storage, file by file: each file the programs write, rename
// or remove is stored or removed on its own, soon after, so that nothing another tab stored is
// ever written over or removed by this one. `then` runs once what changed before the call is
// stored.
const tarnwickStorage = {
  due: new Map(), // path: true to store it as the page's file system has it, false to remove it
  timer: 0,
  running: false,
  waiting: [],
  quiet: false, // while files come in from the storage: they are stored already
  note(path, store) {
    if (this.quiet) return;
    this.due.set(path, store);
    if (!this.timer) this.timer = setTimeout(() => this.now(), 0);
  },
  now(then) {
    if (then) this.waiting.push(then);
    clearTimeout(this.timer);
    this.timer = 0;
    if (this.running) {
      this.timer = setTimeout(() => this.now(), 10);
      return;
    }
    const due = [...this.due];
    const done = this.waiting.splice(0);
    this.due.clear();
    if (!due.length) return done.forEach((then) => then());
    this.running = true;
    IDBFS.getDB(tarnwickFolder, (error, database) => {
      let finished = false;
      const finish = (error) => {
        if (finished) return;
        finished = true;
        if (error) {
          console.warn('Tarnwick: the game folder could not be stored in the browser', error);
          // Tried again a second later; a later change of the same file comes first.
          for (const change of due) if (!this.due.has(change[0])) this.due.set(change[0], change[1]);
        }
        this.running = false;
        done.forEach((then) => then());
        if (!this.due.size || this.timer) return;
        if (error) this.timer = setTimeout(() => this.now(), 1000);
        else this.now();
      };
      if (error) return finish(error);
      try {
        const transaction = database.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        const files = transaction.objectStore(IDBFS.DB_STORE_NAME);
        transaction.oncomplete = () => finish(null);
        transaction.onerror = () => finish(transaction.error);
        for (const change of due) this.write(files, change[0], change[1]);
      } catch (failure) {
        finish(failure);
      }
    });
  },
  // From inside the page's last event, where no timer runs any more: what is due goes into one
  // transaction at once. A browser may drop the transaction of a page that unloads, so it goes
  // into localStorage too, which is written before the page has gone, and the next load puts it
  // in the game folder (bringInPending).
  atOnce() {
    const database = IDBFS.dbs[tarnwickFolder];
    if (!database || !this.due.size) return this.now();
    const due = [...this.due];
    this.due.clear();
    this.keepPending(due);
    try {
      const transaction = database.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      const files = transaction.objectStore(IDBFS.DB_STORE_NAME);
      for (const change of due) this.write(files, change[0], change[1]);
      if (transaction.commit) transaction.commit();
    } catch (failure) {
      console.warn('Tarnwick: the game folder could not be stored in the browser', failure);
    }
  },
  keepPending(due) {
    const pending = [];
    // No destructuring: emcc's optimiser does not take it in a for-of.
    for (const change of due) {
      const path = change[0];
      try {
        if (!change[1]) {
          pending.push([path, null, Date.now()]);
        } else {
          const stat = FS.stat(path);
          // localStorage holds a few megabytes: boards and settings, not long recordings.
          if (FS.isFile(stat.mode) && stat.size <= tarnwickPendingLimit) {
            pending.push([path, tarnwickBytesAsText(path), stat.mtime.getTime()]);
          }
        }
      } catch (error) {
        // Gone meanwhile: nothing to keep.
      }
    }
    try {
      localStorage.setItem(tarnwickPendingKey, JSON.stringify(pending));
    } catch (error) {
      console.warn('Tarnwick: the last changes could not be kept for the next load', error);
    }
  },
  bringInPending() {
    const text = localStorage.getItem(tarnwickPendingKey);
    if (text == null) return;
    localStorage.removeItem(tarnwickPendingKey);
    let pending = [];
    try {
      pending = JSON.parse(text);
    } catch (error) {
      return;
    }
    for (const entry of Array.isArray(pending) ? pending : []) {
      if (!Array.isArray(entry) || typeof entry[0] != 'string' || typeof entry[2] != 'number') {
        continue;
      }
      const path = PATH_FS.resolve(entry[0]);
      const contents = entry[1];
      const time = entry[2];
      // The storage may have it already, or a newer one that another tab wrote since.
      const there = FS.analyzePath(path).exists ? FS.stat(path) : null;
      if (!inGameFolder(path) || (there && there.mtime.getTime() >= time)) continue;
      try {
        if (typeof contents == 'string') {
          FS.writeFile(path, Uint8Array.from(contents, (c) => c.charCodeAt(0) & 0xff));
          FS.utime(path, time, time);
        } else if (there && FS.isFile(there.mode)) {
          FS.unlink(path);
        }
      } catch (error) {
        console.warn(`Tarnwick: ${path} could not be brought back`, error);
      }
    }
  },
  write(files, path, store) {
    const ignore = () => {};
    if (!store) {
      files.delete(path);
      // A folder renamed or removed takes what was in it along.
      files.delete(IDBKeyRange.bound(path + '/', path + '/\uffff'));
      return;
    }
    IDBFS.loadLocalEntry(path, (error, entry) => {
      if (error) return files.delete(path);
      IDBFS.storeRemoteEntry(files, path, entry, ignore);
    });
  },
  // Brings in what other tabs stored since: files that are new or newer there. A file this tab
  // has and the storage has not stays.
  refreshing: null, // a promise while it does: the programs wait for it before they go on
  refresh() {
    if (this.refreshing) return;
    this.refreshing = new Promise((resolve) => this.bringInNewer(resolve)).then(() => {
      this.refreshing = null;
    });
  },
  bringInNewer(then) {
    this.now(() => IDBFS.getDB(tarnwickFolder, (error, database) => {
      if (error) return then();
      // The programs wait for this: whatever goes wrong, they go on.
      try {
        const transaction = database.transaction([IDBFS.DB_STORE_NAME]);
        transaction.onerror = () => then();
        const files = transaction.objectStore(IDBFS.DB_STORE_NAME);
        const newer = [];
        files.index('timestamp').openKeyCursor().onsuccess = (event) => {
          const cursor = event.target.result;
          if (cursor) {
            if (this.isNewer(cursor.primaryKey, cursor.key)) newer.push(cursor.primaryKey);
            return cursor.continue();
          }
          this.bringIn(files, newer.sort(), then);
        };
      } catch (failure) {
        console.warn('Tarnwick: the game folder could not be read from the browser', failure);
        then();
      }
    }));
  },
  isNewer(path, stored) {
    if (!inGameFolder(path)) return false;
    try {
      return FS.stat(path).mtime.getTime() < stored.getTime();
    } catch (error) {
      return true;
    }
  },
  bringIn(files, paths, then) {
    if (!paths.length) return then();
    const path = paths.shift();
    IDBFS.loadRemoteEntry(files, path, (error, entry) => {
      this.quiet = true;
      if (!error && entry) IDBFS.storeLocalEntry(path, entry, () => {});
      this.quiet = false;
      this.bringIn(files, paths, then);
    });
  },
};

const tarnwickPendingKey = 'tarnwick.pending';
const tarnwickPendingLimit = 1 << 20;

function tarnwickBytesAsText(path) {
  let text = '';
  for (const byte of FS.readFile(path)) text += String.fromCharCode(byte);
  return text;
}

function inGameFolder(path) {
  return typeof path == 'string' && path.startsWith(tarnwickFolder + '/');
}

// The last game's recording (last.rec, written when a game ends) offered for download, for a
// report of a problem.
function tarnwickOfferRecording() {
  const link = document.getElementById('recording');
  const file = tarnwickFolder + '/last.rec';
  if (!FS.analyzePath(file).exists) return;
  if (link.href) URL.revokeObjectURL(link.href);
  link.href = URL.createObjectURL(new Blob([FS.readFile(file)], { type: 'text/plain' }));
  link.hidden = false;
}

// Every change the programs make in the game folder is stored soon after, while they wait.
function tarnwickWatchTheFolder() {
  const watch = (name, changes) => {
    const original = FS[name];
    FS[name] = (...args) => {
      const result = original.apply(FS, args);
      changes(...args);
      return result;
    };
  };
  // The programs name files relative to their current folder too.
  const note = (path, store) => {
    if (typeof path != 'string') return;
    const absolute = PATH_FS.resolve(path);
    if (inGameFolder(absolute)) tarnwickStorage.note(absolute, store);
  };
  // Flags 1 and 2: opened for writing.
  watch('close', (stream) => {
    if ((stream.flags & 3) != 0) note(stream.path, true);
  });
  watch('unlink', (path) => note(path, false));
  watch('rmdir', (path) => note(path, false));
  watch('mkdir', (path) => note(path, true));
  watch('rename', (from, to) => {
    note(from, false);
    note(to, true);
    if (typeof to == 'string') storeWhatIsIn(PATH_FS.resolve(to));
  });
  // The picker's top is the game folder: the page's own folders are not the player's.
  const enter = FS.chdir;
  FS.chdir = (path) => {
    const target = FS.lookupPath(path, { follow: true }).path;
    if (target != tarnwickFolder && !inGameFolder(target)) {
      throw new FS.ErrnoError(2); // EACCES
    }
    return enter.call(FS, path);
  };
}

// What a renamed folder holds is stored under its new name.
function storeWhatIsIn(folder) {
  let names = [];
  try {
    if (!FS.isDir(FS.stat(folder).mode)) return;
    names = FS.readdir(folder).filter((name) => name != '.' && name != '..');
  } catch (error) {
    return;
  }
  for (const name of names) {
    const path = folder + '/' + name;
    tarnwickStorage.note(path, true);
    storeWhatIsIn(path);
  }
}

// The file packager's loading of the shipped data is in the list already.
Module.preRun = Module.preRun || [];
// The programs' fsync asks for the whole mount to be written back, which would remove from the
// storage what other tabs stored since this one read it, and would make the program wait for it:
// each file goes on its own instead (tarnwickStorage), and fsync returns at once. So it also
// works from inside the page's last event, where nothing may wait.
function tarnwickStoreFileByFile() {
  const syncWhole = IDBFS.syncfs;
  IDBFS.syncfs = (mount, populate, callback) => {
    if (populate) return syncWhole(mount, populate, callback);
    callback(null);
  };
}

Module.preRun.push(() => {
  FS.mkdir(tarnwickFolder);
  FS.mount(IDBFS, {}, tarnwickFolder);
  tarnwickStoreFileByFile();
  addRunDependency('the game folder');
  FS.syncfs(true, (error) => {
    if (error) console.warn('Tarnwick: the game folder could not be read from the browser', error);
    tarnwickWatchTheFolder();
    tarnwickStorage.bringInPending();
    tarnwickOfferRecording();
    removeRunDependency('the game folder');
  });
});

// An exported page ships the designer's boards (boards/index.txt: "start NAME", then a name a
// line) in place of the adventure's; the program finds them in /exported.
const tarnwickBoardName = /^[A-Za-z0-9_][A-Za-z0-9_. -]{0,63}\.[Tt][A-Za-z0-9]?[Kk]$/;

async function tarnwickFetchExported() {
  const index = await fetch('boards/index.txt').catch(() => null);
  if (!index || !index.ok) return;
  const lines = (await index.text()).split(/\r?\n/).map((line) => line.trim()).filter(Boolean);
  const start = (lines[0] || '').replace(/^start /, '');
  const names = lines.slice(1).filter((name) => tarnwickBoardName.test(name));
  FS.mkdir('/exported');
  for (const name of names) {
    const file = await fetch('boards/' + encodeURIComponent(name));
    if (file.ok) FS.writeFile('/exported/' + name, new Uint8Array(await file.arrayBuffer()));
  }
  if (names.includes(start) && !Module.tarnwick.firstBoard) {
    Module.tarnwick.firstBoard = [tarnwickFolder, start];
  }
}

// A board carried in the page's address: #board= and the file deflated, in base64url. It is
// opened from a folder of its own, outside the game folder, and refused with a line when it is
// not what it should be.
const tarnwickLinkLimit = 1 << 20;

async function tarnwickInflate(text) {
  if (!/^[A-Za-z0-9_-]+$/.test(text) || text.length > tarnwickLinkLimit) throw new Error('letters');
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  const deflated = Uint8Array.from(binary, (c) => c.charCodeAt(0));
  const stream = new Blob([deflated]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
  const reader = stream.getReader();
  const parts = [];
  let size = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    size += value.length;
    if (size > tarnwickLinkLimit) {
      reader.cancel();
      throw new Error('too large');
    }
    parts.push(value);
  }
  if (!size) throw new Error('empty');
  const board = new Uint8Array(size);
  let at = 0;
  for (const part of parts) {
    board.set(part, at);
    at += part.length;
  }
  return board;
}

async function tarnwickOpenLinkedBoard() {
  const carried = /^#board=(.*)$/.exec(location.hash);
  if (!carried) return;
  try {
    const board = await tarnwickInflate(carried[1]);
    FS.mkdir('/link');
    FS.writeFile('/link/shared.tbk', board);
    Module.tarnwick.firstBoard = ['/link', 'shared.tbk'];
  } catch (error) {
    tarnwickLine('The board in this link cannot be read: the link is broken or not one of ours.');
  }
}

async function tarnwickDeflate(bytes) {
  const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
  const deflated = new Uint8Array(await new Response(stream).arrayBuffer());
  let binary = '';
  for (const byte of deflated) binary += String.fromCharCode(byte);
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

Module.preRun.push(() => {
  addRunDependency('the boards to open');
  tarnwickOpenLinkedBoard()
    .then(tarnwickFetchExported)
    .catch((error) => console.warn('Tarnwick: the exported boards could not be read', error))
    .then(() => removeRunDependency('the boards to open'));
});

// ?check=NAME: the recording of that name beside the page, replayed as tarnwick --replay NAME
// --check replays it; the program writes its line to the console. Only a plain file name is
// taken.
const tarnwickCheck = new URLSearchParams(location.search).get('check');
if (tarnwickCheck && /^[A-Za-z0-9][A-Za-z0-9._-]*$/.test(tarnwickCheck)) {
  const path = '/replay/' + tarnwickCheck;
  Module.arguments = ['--replay', path, '--check'];
  Module.preRun.push(() => {
    addRunDependency('the recording');
    fetch(tarnwickCheck)
      .then((answer) => (answer.ok ? answer.arrayBuffer() : Promise.reject(answer.statusText)))
      .then((bytes) => {
        FS.mkdir('/replay');
        FS.writeFile(path, new Uint8Array(bytes));
      })
      .catch((error) => console.warn(`Tarnwick: ${tarnwickCheck} could not be fetched`, error))
      .finally(() => removeRunDependency('the recording'));
  });
}

Module.onRuntimeInitialized = () => {
  document.getElementById('message').hidden = true;
};

Module.onAbort = () => {
  Module.canvas.hidden = true;
  tarnwickSay('Tarnwick stopped on an error. Reload the page to play again.');
};

// What the program calls (frontends/browser/canvas_screen.cpp, frontends/browser/web_speaker.cpp,
// frontends/browser/page_hooks.cpp).
Module.tarnwick = {
  waking: null,
  // Resolves when the page wakes the program or the time has passed (negative: no time).
  sleep(milliseconds) {
    return new Promise((resolve) => {
      let timer = 0;
      const wake = () => {
        clearTimeout(timer);
        if (this.waking == wake) this.waking = null;
        // What other tabs stored comes in before the programs look at the folder again.
        if (tarnwickStorage.refreshing) tarnwickStorage.refreshing.then(resolve);
        else resolve();
      };
      if (milliseconds >= 0) timer = setTimeout(wake, milliseconds);
      this.waking = wake;
    });
  },
  // Called from inside the program's event callbacks: the program wakes once they are done.
  wake() {
    if (this.waking) queueMicrotask(this.waking);
  },
  placeCanvas() {
    tarnwickLayout();
  },
  // The program's clock: it stands still while the page is hidden.
  hiddenFor: 0,
  hiddenSince: null,
  clock() {
    const time = performance.now();
    return time - this.hiddenFor - (this.hiddenSince == null ? 0 : time - this.hiddenSince);
  },
  // The editor's unsaved changes: the page warns before it is left and, when it is hidden,
  // asks the editor to keep them and end (`closing`, taken once).
  unsaved: false,
  closing: false,
  noteUnsaved(unsaved) {
    this.unsaved = unsaved;
    if (!unsaved) this.closing = false;
  },
  takeClosing() {
    const closing = this.closing;
    this.closing = false;
    return closing;
  },
  pointerFollowed: false,
  say(text) {
    tarnwickLine(text);
  },
  // Set while the editor runs: keeps its unsaved changes at once, when the page is closed.
  keepOnClosing: null,
  followClosing(keeper) {
    this.keepOnClosing = keeper ? () => Module['_tarnwickKeepOnPageClosing'](keeper) : null;
  },
  // A closed page cannot show a line: the next load does.
  sayAfterNextLoad(text) {
    tarnwickLine(text);
    localStorage.setItem(tarnwickLineKey, text);
  },
  // `bytes`: R, G, B, A of every pixel, row by row, in the program's memory; only the
  // rectangle x, y, changedWidth, changedHeight has changed. The canvas is desynchronized: its
  // updates go to the screen without a compositing pass of the page, which at rest (blinking
  // water) cost the browser more than anything else. The image over the program's memory is
  // made again only when that memory or the frame's size changes.
  frame: { context: null, image: null },
  showFrame(bytes, width, height, x, y, changedWidth, changedHeight) {
    const canvas = Module.canvas;
    const frame = this.frame;
    if (canvas.width != width || canvas.height != height) {
      canvas.width = width;
      canvas.height = height;
      tarnwickLayout();
    }
    if (!frame.context) frame.context = canvas.getContext('2d', { desynchronized: true });
    const image = frame.image;
    if (!image || image.data.buffer != bytes.buffer || image.data.byteOffset != bytes.byteOffset ||
        image.width != width || image.height != height) {
      const pixels = new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, bytes.length);
      frame.image = new ImageData(pixels, width, height);
    }
    frame.context.putImageData(frame.image, 0, 0, x, y, changedWidth, changedHeight);
  },
  // A hidden page may be closed without a word: the game is asked to keep itself on its next
  // tick, while the page still runs it.
  keepAsked: false,
  takeKeepRequest() {
    const asked = this.keepAsked;
    this.keepAsked = false;
    if (asked) this.freezeClock();
    return asked;
  },
  // Hidden, the clock stands still once the game has kept itself (or a moment later, when no
  // tick comes to do it: a menu or a text window waits).
  freezeTimer: 0,
  freezeClock() {
    clearTimeout(this.freezeTimer);
    if (document.hidden && this.hiddenSince == null) this.hiddenSince = performance.now();
  },
  // When a program ends; what it wrote has been saved already or is on its way.
  save() {
    tarnwickOfferRecording();
    tarnwickStorage.now();
  },
  ended() {
    tarnwickOfferRecording();
    tarnwickStorage.now(() => {
      Module.canvas.hidden = true;
      tarnwickSay('Tarnwick has ended. Reload the page to play again.');
    });
  },
  // Browsers let a page sound only after a key or a click. The samples of the game's speaker
  // are played one buffer after another, each where the one before ends. A second after the
  // last one the sound rests (a running context costs the machine even in silence), and the
  // next samples wake it.
  sound: {
    context: null,
    mayPlay: false, // the context has run: the browser lets the page sound
    end: 0,
    restTimer: 0,
    volume: null,
    muted: localStorage.getItem('tarnwick.muted') == 'yes',
    mute(muted) {
      this.muted = muted;
      localStorage.setItem('tarnwick.muted', muted ? 'yes' : 'no');
      if (this.volume) this.volume.gain.value = muted ? 0 : 1;
    },
    start() {
      if (!this.context) {
        this.context = new AudioContext();
        this.volume = this.context.createGain();
        this.volume.gain.value = this.muted ? 0 : 1;
        this.volume.connect(this.context.destination);
        this.context.onstatechange = () => this.noteRunning();
        this.restSoon();
      } else if (!this.mayPlay) {
        this.context.resume();
      }
    },
    noteRunning() {
      if (this.context.state == 'running') this.mayPlay = true;
    },
    // Seconds still to play, or -1 while the page cannot sound.
    ahead() {
      if (!this.context) return -1;
      this.noteRunning();
      if (!this.mayPlay) return -1;
      return Math.max(0, this.end - this.context.currentTime);
    },
    play(samples, rate) {
      const context = this.context;
      if (context.state == 'suspended') context.resume();
      const buffer = context.createBuffer(1, samples.length, rate);
      const channel = buffer.getChannelData(0);
      for (let i = 0; i < samples.length; ++i) channel[i] = samples[i] / 32768;
      const source = context.createBufferSource();
      source.buffer = buffer;
      source.connect(this.volume);
      const at = Math.max(this.end, context.currentTime + 0.02);
      source.start(at);
      this.end = at + samples.length / rate;
      this.restSoon();
    },
    restSoon() {
      clearTimeout(this.restTimer);
      const seconds = Math.max(0, this.end - this.context.currentTime) + 1;
      this.restTimer = setTimeout(() => this.rest(), seconds * 1000);
    },
    rest() {
      if (this.context.currentTime < this.end) return this.restSoon();
      this.context.suspend();
    },
  },
};

for (const type of ['keydown', 'mousedown', 'touchend']) {
  window.addEventListener(type, () => Module.tarnwick.sound.start(), true);
}


// The picture at 4:3, as large as its place allows: by a whole number of the mode's pixels where
// that fits and fills most of the place (even strokes), else the largest fit, which the browser
// draws nearest-neighbour.
const tarnwickWholeEnough = 0.8;
function tarnwickLayout() {
  const main = document.getElementById('main');
  const touching = !document.getElementById('controls').hidden;
  const portrait = window.innerHeight > window.innerWidth;
  main.classList.toggle('below', touching && portrait);
  main.classList.toggle('beside', touching && !portrait);
  const stage = document.getElementById('stage');
  const room = { width: stage.clientWidth, height: stage.clientHeight };
  const canvas = Module.canvas;
  const ratio = window.devicePixelRatio || 1;
  let width = Math.min(room.width, (room.height * 4) / 3);
  const whole = (Math.floor((width * ratio) / canvas.width) * canvas.width) / ratio;
  if (whole >= width * tarnwickWholeEnough) width = whole;
  width = Math.floor(width);
  const height = Math.floor((width * 3) / 4);
  const style = canvas.style;
  style.width = width + 'px';
  style.height = height + 'px';
  style.left = Math.floor((room.width - width) / 2) + 'px';
  style.top = (portrait ? 0 : Math.floor((room.height - height) / 2)) + 'px';
}

// A key as the keyboard gives it: the program hears it through its keydown callback.
function tarnwickPress(key) {
  document.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
}

// On a touch screen: the controls, held arrows repeating as a keyboard's do.
const tarnwickTouch = {
  repeatAfter: 500,
  repeatEvery: 33,
  timer: 0,
  show() {
    const controls = document.getElementById('controls');
    if (!controls.hidden) return;
    controls.hidden = false;
    tarnwickLayout();
  },
  hold(key) {
    this.release();
    tarnwickPress(key);
    if (!key.startsWith('Arrow')) return;
    const again = (wait) => {
      this.timer = setTimeout(() => {
        tarnwickPress(key);
        again(this.repeatEvery);
      }, wait);
    };
    again(this.repeatAfter);
  },
  release() {
    clearTimeout(this.timer);
    this.timer = 0;
  },
  // A swipe on the picture is an arrow, unless the program follows the pointer there.
  swipe(from, to) {
    const dx = to.clientX - from.clientX;
    const dy = to.clientY - from.clientY;
    if (Math.max(Math.abs(dx), Math.abs(dy)) < 16) return;
    if (Math.abs(dx) > Math.abs(dy)) tarnwickPress(dx > 0 ? 'ArrowRight' : 'ArrowLeft');
    else tarnwickPress(dy > 0 ? 'ArrowDown' : 'ArrowUp');
  },
};

function tarnwickSetUpControls() {
  if (window.matchMedia('(pointer: coarse)').matches) tarnwickTouch.show();
  window.addEventListener('touchstart', () => tarnwickTouch.show(), { capture: true, passive: true });
  for (const button of document.querySelectorAll('#controls button[data-key]')) {
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      tarnwickTouch.hold(button.dataset.key);
    });
    for (const type of ['pointerup', 'pointercancel', 'pointerleave']) {
      button.addEventListener(type, () => tarnwickTouch.release());
    }
    button.addEventListener('contextmenu', (event) => event.preventDefault());
  }
  let start = null;
  Module.canvas.addEventListener('touchstart', (event) => {
    start = event.touches.length == 1 ? event.touches[0] : null;
  }, { passive: true });
  Module.canvas.addEventListener('touchend', (event) => {
    if (start && !Module.tarnwick.pointerFollowed) tarnwickTouch.swipe(start, event.changedTouches[0]);
    start = null;
  });
  tarnwickSetUpTyping();
}

// The phone's keyboard comes up for a focused input; what is typed there goes to the program
// as keys, and the input stays empty.
function tarnwickSetUpTyping() {
  const typing = document.getElementById('typing');
  document.getElementById('keyboard').addEventListener('click', () => typing.focus());
  typing.addEventListener('beforeinput', (event) => {
    const type = event.inputType;
    if (type == 'insertCompositionText') return;
    event.preventDefault();
    if (type == 'insertText' && event.data) [...event.data].forEach(tarnwickPress);
    else if (type.startsWith('deleteContentBackward')) tarnwickPress('Backspace');
    else if (type == 'insertLineBreak' || type == 'insertParagraph') tarnwickPress('Enter');
  });
  // What a keyboard composed arrives here instead.
  typing.addEventListener('input', () => {
    if (!typing.value) return;
    [...typing.value].forEach(tarnwickPress);
    typing.value = '';
  });
}

function tarnwickSetUpBar() {
  const sound = Module.tarnwick.sound;
  const mute = document.getElementById('mute');
  const showMute = () => {
    mute.textContent = sound.muted ? 'Sound off' : 'Sound on';
    mute.setAttribute('aria-pressed', sound.muted ? 'true' : 'false');
  };
  showMute();
  mute.addEventListener('click', () => {
    sound.mute(!sound.muted);
    showMute();
  });
  document.getElementById('full').addEventListener('click', () => {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  });
  tarnwickSetUpSharing();
  // Buttons give the keys back to the picture once clicked.
  for (const button of document.querySelectorAll('#bar button')) {
    button.addEventListener('click', () => button.blur());
  }
}

// Any board of the game folder, as a link that opens it.
function tarnwickSetUpSharing() {
  const boards = document.getElementById('boards');
  const list = () => {
    let names = [];
    try {
      names = FS.readdir(tarnwickFolder).filter((name) => tarnwickBoardName.test(name)).sort();
    } catch (error) {
      return;
    }
    const chosen = boards.value;
    boards.replaceChildren(...names.map((name) => new Option(name, name)));
    if (names.includes(chosen)) boards.value = chosen;
  };
  for (const type of ['pointerdown', 'focus', 'keydown']) boards.addEventListener(type, list);
  document.getElementById('share').addEventListener('click', async () => {
    list();
    const name = boards.value;
    if (!name) return tarnwickLine('There is no board in the game folder to share.');
    try {
      const encoded = await tarnwickDeflate(FS.readFile(tarnwickFolder + '/' + name));
      const link = location.href.replace(/#.*$/, '') + '#board=' + encoded;
      Module.tarnwick.sharedLink = link;
      const copied = await navigator.clipboard.writeText(link).then(() => true, () => false);
      tarnwickLine((copied ? 'Link to ' + name + ' copied: ' : 'Link to ' + name + ': ') + link);
    } catch (error) {
      tarnwickLine(name + ' could not be shared.');
    }
  });
}

// Hidden, the page's clock stands still and its sound rests; the editor keeps its unsaved
// changes as a closing signal would have it do. Shown again, it brings in what other tabs
// stored meanwhile.
function tarnwickFollowVisibility() {
  const program = Module.tarnwick;
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      program.keepAsked = true;
      program.freezeTimer = setTimeout(() => program.freezeClock(), 250);
      if (program.unsaved) program.closing = true;
      if (program.sound.context) program.sound.context.suspend();
      tarnwickStorage.now();
    } else {
      clearTimeout(program.freezeTimer);
      program.keepAsked = false;
      if (program.hiddenSince != null) program.hiddenFor += performance.now() - program.hiddenSince;
      program.hiddenSince = null;
      tarnwickStorage.refresh();
    }
    program.wake();
  });
  window.addEventListener('focus', () => tarnwickStorage.refresh());
  // Closed or reloaded, the page runs no more of the programs' waits: the game keeps itself and
  // the editor its changes now, and they are stored at once.
  window.addEventListener('pagehide', () => {
    if (program.keepOnClosing) program.keepOnClosing();
    tarnwickStorage.atOnce();
  });
  window.addEventListener('beforeunload', (event) => {
    tarnwickStorage.now();
    if (!program.unsaved) return;
    event.preventDefault();
    event.returnValue = '';
  });
}

window.addEventListener('resize', tarnwickLayout);
tarnwickShowLineFromLastPage();
tarnwickSetUpControls();
tarnwickSetUpBar();
tarnwickFollowVisibility();
tarnwickLayout();

