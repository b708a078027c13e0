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

// Saves the game folder into the browser's storage, one save at a time; `then` runs once what
// was written before the call is saved.
const tarnwickSaving = {
  running: false,
  due: false,
  waiting: [],
  soon() {
    if (this.due) return;
    this.due = true;
    setTimeout(() => this.now(), 0);
  },
  now(then) {
    if (then) this.waiting.push(then);
    this.due = false;
    if (this.running) {
      this.due = true;
      return;
    }
    this.running = true;
    const done = this.waiting.splice(0);
    FS.syncfs(false, (error) => {
      if (error) console.warn('Tarnwick: the game folder could not be saved in the browser', error);
      this.running = false;
      done.forEach((then) => then());
      if (this.due) this.now();
    });
  },
};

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

// Every change the programs make in the game folder is saved soon after, while they wait.
function tarnwickWatchTheFolder() {
  const inFolder = (path) => typeof path == 'string' && path.startsWith(tarnwickFolder + '/');
  const watch = (name, changes) => {
    const original = FS[name];
    FS[name] = (...args) => {
      const result = original.apply(FS, args);
      if (changes(...args)) tarnwickSaving.soon();
      return result;
    };
  };
  // Flags 1 and 2: opened for writing.
  watch('close', (stream) => (stream.flags & 3) != 0 && inFolder(stream.path));
  watch('unlink', inFolder);
  watch('rmdir', inFolder);
  watch('mkdir', inFolder);
  watch('rename', (from, to) => inFolder(from) || inFolder(to));
}

// The file packager's loading of the shipped data is in the list already.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  FS.mkdir(tarnwickFolder);
  FS.mount(IDBFS, {}, tarnwickFolder);
  addRunDependency('the game folder');
  FS.syncfs(true, (error) => {
    if (error) console.warn('Tarnwick: the game folder could not be read from the browser', error);
    tarnwickWatchTheFolder();
    tarnwickOfferRecording();
    removeRunDependency('the game folder');
  });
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
        resolve();
      };
      if (milliseconds >= 0) timer = setTimeout(wake, milliseconds);
      this.waking = wake;
    });
  },
  // Called from inside the program's event callbacks: the program wakes once they are done.
  wake() {
    if (this.waking) queueMicrotask(this.waking);
  },
  placeCanvas(x, y, width, height) {
    const style = Module.canvas.style;
    style.left = x + 'px';
    style.top = y + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
  },
  // `bytes`: R, G, B, A of every pixel, row by row, in the program's memory; only the
  // rectangle x, y, changedWidth, changedHeight has changed.
  showFrame(bytes, width, height, x, y, changedWidth, changedHeight) {
    const canvas = Module.canvas;
    if (canvas.width != width || canvas.height != height) {
      canvas.width = width;
      canvas.height = height;
    }
    const pixels = new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, bytes.length);
    const image = new ImageData(pixels, width, height);
    canvas.getContext('2d').putImageData(image, 0, 0, x, y, changedWidth, changedHeight);
  },
  // A hidden page may be closed without a word: the game is asked to keep itself on its next
  // tick, while the page still runs it.
  keepAsked: false,
  takeKeepRequest() {
    const asked = this.keepAsked;
    this.keepAsked = false;
    return asked;
  },
  // When a program ends; what it wrote has been saved already or is on its way.
  save() {
    tarnwickOfferRecording();
    tarnwickSaving.now();
  },
  ended() {
    tarnwickOfferRecording();
    tarnwickSaving.now(() => {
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
    start() {
      if (!this.context) {
        this.context = new AudioContext();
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
      source.connect(context.destination);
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

document.addEventListener('visibilitychange', () => {
  if (!document.hidden) return;
  Module.tarnwick.keepAsked = true;
  Module.tarnwick.wake();
});
