// The page around the programs (emcc puts the page's scripts before the generated code, this one
// last): the parts of the page made and joined, the game folder opened once this tab owns it,
// and the page's events. emscripten's FS, IDBFS, PATH and PATH_FS are defined after these
// scripts: the parts find them when they are used, through the getters below.

Module.canvas = document.getElementById('screen');
// The right button picks up in the editor; the browser's own menu would cover the picture.
Module.canvas.addEventListener('contextmenu', (event) => event.preventDefault());

const tarnwickPage = (() => {
  const canvas = Module.canvas;
  const runtime = {
    get FS() {
      return FS;
    },
    get PATH() {
      return PATH;
    },
    get PATH_FS() {
      return PATH_FS;
    },
    get IDBFS() {
      return IDBFS;
    },
  };
  const timed = (env) => Object.assign(env, {
    setTimeout: (run, wait) => setTimeout(run, wait),
    clearTimeout: (timer) => clearTimeout(timer),
  });
  const keeping = tarnwickKeepingOf(timed({ now: () => performance.now() }));
  const sound = tarnwickSoundOf(timed({ AudioContext: window.AudioContext, localStorage }));
  const layout = tarnwickLayoutOf(timed({ document, window, canvas, sound }));
  const links = tarnwickLinksOf(Object.assign(Object.create(runtime), {
    location, document, navigator, isSecureContext: window.isSecureContext }));
  const text = tarnwickTextOf({ document });
  const elsewhere = 'The game is open in another tab';
  const takeOverKey = 'tarnwick.take-over';

  // The folder as a file system of its own: IDBFS, whose write-back of the whole folder (which
  // the programs' fsync asks for) does nothing, as every file is stored on its own already.
  function folderFileSystem() {
    return Object.assign({}, IDBFS, {
      syncfs: (mount, populate, done) => (populate ? IDBFS.syncfs(mount, true, done) : done(null)),
    });
  }

  function ownershipOf(folder) {
    return tarnwickOwnershipOf({
      locks: navigator.locks,
      Channel: window.BroadcastChannel,
      name: folder,
      waiting(takeOver) {
        layout.showInstead(elsewhere, takeOver);
        if (sessionStorage.getItem(takeOverKey) == folder) takeOver();
        sessionStorage.removeItem(takeOverKey);
      },
      owning: () => layout.showPicture(),
      askedToGo(release) {
        keeping.close(() => {
          release();
          layout.showInstead(elsewhere, () => {
            sessionStorage.setItem(takeOverKey, folder);
            location.reload();
          });
        });
        bridge.wake();
      },
    });
  }

  async function openFolder(folder) {
    await ownershipOf(folder).acquire();
    FS.mkdirTree(folder);
    FS.mount(folderFileSystem(), {}, folder);
    await new Promise((opened) => FS.syncfs(true, (error) => {
      if (error) console.warn('Tarnwick: the game folder could not be read from the browser', error);
      opened();
    }));
    const storage = tarnwickStorageOf(timed(Object.assign(Object.create(runtime), {
      localStorage,
      folder,
      pendingKey: 'tarnwick.pending ' + folder,
      writer: tarnwickFolderWriter({ IDBFS, IDBKeyRange, folder }),
      now: () => Date.now(),
      warn: (what, error) => console.warn(what, error),
    })));
    storage.follow(FS.trackingDelegate);
    storage.bringInPending();
    return storage;
  }

  const bridge = tarnwickBridgeOf(Object.assign(Object.create(runtime), {
    document, window, canvas, keeping, sound, layout, links, text, openFolder }));
  bridge.sound = sound;
  bridge.text = text;
  bridge.keeping = keeping;
  const touch = tarnwickTouchOf(timed({
    document, canvas, pointerFollowed: () => bridge.pointerFollowed, shown: () => layout.place() }));
  bridge.touch = touch;
  Module.tarnwick = bridge;
  return { bridge, keeping, sound, layout, links, text, touch };
})();

// Browsers let a page sound only after a key or a click; the sound starts after the event, so
// that the event's own work (a request for the full screen) is done first.
for (const type of ['keydown', 'mousedown', 'touchend']) {
  window.addEventListener(type, () => setTimeout(() => tarnwickPage.sound.start(), 0), true);
}

// ?check=NAME: the recording of that name beside the page, replayed as tarnwick --replay NAME
// --check replays it; the program writes its line to the console. Only a plain file name is
// taken.
Module.preRun = Module.preRun || [];
const tarnwickCheck = new URLSearchParams(location.search).get('check');
if (tarnwickCheck && /^[A-Za-z0-9][A-Za-z0-9._-]*$/.test(tarnwickCheck)) {
  Module.arguments = ['--replay', '/replay/' + tarnwickCheck, '--check'];
  Module.preRun.push(() => {
    addRunDependency('the recording');
    Module.tarnwick.fetchInto(tarnwickCheck, '/replay/' + tarnwickCheck, 64 << 20)
      .finally(() => removeRunDependency('the recording'));
  });
}

Module.onRuntimeInitialized = () => {
  document.getElementById('message').hidden = true;
};

Module.onAbort = () => {
  tarnwickPage.layout.showInstead('Tarnwick stopped on an error. Reload the page to play again.');
};

// Hidden, the page keeps what runs (page_keeping.js), its clock stands still and its sound
// rests. Closed or reloaded, it runs no more of the programs' waits: the game keeps itself and
// the editor its changes at once, and they are stored at once.
(() => {
  const page = tarnwickPage;
  const bridge = page.bridge;
  const storeNow = () => bridge.storage && bridge.storage.now();
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      page.keeping.pageHidden();
      page.sound.pause();
      storeNow();
    } else {
      page.keeping.pageShown();
    }
    bridge.wake();
  });
  // Firefox may end a closing page's pagehide listeners before they are done: what runs is
  // kept at beforeunload too, which comes first. A page that stays (the player said so) goes on
  // as before; only one that goes leaves its line for the next load.
  const keepNow = () => {
    if (bridge.keepOnClosing) bridge.keepOnClosing();
    if (bridge.storage) bridge.storage.atOnce();
  };
  // A page that is closing may set no timer in Firefox (the script ends there): the parts that
  // would are told it goes.
  const going = (leaving) => {
    bridge.leaving = leaving;
    if (bridge.storage) bridge.storage.leaving = leaving;
  };
  // And there the first call into the program of a closing page may end without a word: a
  // second listener does it all again, which costs nothing when the first got through.
  for (let time = 0; time < 2; ++time) {
    window.addEventListener('pagehide', () => {
      going(true);
      bridge.leaveLineForNextLoad();
      keepNow();
      bridge.leaveLineForNextLoad();
    });
  }
  // Back from the browser's cache of pages, it runs as before.
  window.addEventListener('pageshow', () => going(false));
  window.addEventListener('beforeunload', (event) => {
    keepNow();
    if (!bridge.unsaved) return;
    event.preventDefault();
    event.returnValue = '';
  });
  window.addEventListener('hashchange', () => page.links.followAddress(() => {
    page.keeping.close(() => location.reload());
    bridge.wake();
  }));
  page.text.setUp();
  page.touch.setUp(window.matchMedia('(pointer: coarse)').matches);
  page.layout.setUpBar();
  page.links.setUpSharing(() => bridge.names.folder, () => bridge.names.boardRule, page.layout.say);
  page.layout.follow();
  page.layout.place();
})();
