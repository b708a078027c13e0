// What the program calls in the page (frontends/browser/canvas_screen.cpp, web_speaker.cpp,
// page_hooks.cpp): its sleeps and wake-ups, its clock, its frames and its text, the page's data,
// the game folder, the link's board, the requests to keep and to close, and its end.

// parts: FS, IDBFS, PATH, PATH_FS, document, window, canvas, keeping, sound, layout, links, text,
// openFolder(folder) (page_main.js: the game folder, once this tab owns it).
function tarnwickBridgeOf(parts) {
  const bridge = {
    names: null, // what the program tells the page of its files and rules
    waking: null,
    storage: null, // page_storage.js, once the game folder is open
    unsaved: false,
    pointerFollowed: false,
    keepOnClosing: null,
    frame: { context: null, image: null },

    learnNames(json) {
      bridge.names = JSON.parse(json);
      bridge.names.boardRule = new RegExp('^(?:' + bridge.names.boardName + ')$');
    },

    // Resolves when the page wakes the program or the time has passed (negative: no time).
    sleep(milliseconds) {
      return new Promise((resolve) => {
        let timer = 0;
        const wake = () => {
          clearTimeout(timer);
          if (bridge.waking == wake) bridge.waking = null;
          resolve();
        };
        if (milliseconds >= 0) timer = setTimeout(wake, milliseconds);
        bridge.waking = wake;
      });
    },

    // From the program's event callbacks, and from the page: the program wakes once the event
    // is over.
    wake() {
      if (bridge.waking) queueMicrotask(bridge.waking);
    },

    clock: () => parts.keeping.clock(),
    takeKeepRequest: () => parts.keeping.takeKeepRequest(),
    takeClosing: () => parts.keeping.takeClosing(),
    placeCanvas: () => parts.layout.place(),
    say: (text) => parts.layout.say(text),
    pagePath: () => parts.window.location.pathname,

    noteUnsaved(unsaved) {
      bridge.unsaved = unsaved;
    },

    // Set while a program runs that keeps something when the page is closed: keeps it at once,
    // from inside the page's last event.
    followClosing(keeper) {
      bridge.keepOnClosing = keeper ? () => Module['_tarnwickKeepOnPageClosing'](keeper) : null;
    },

    // A closed page cannot show a line: the next load does, once the page has gone.
    lineForNextLoad: null,
    leaving: false,
    sayAfterNextLoad(text) {
      bridge.lineForNextLoad = text;
      if (!bridge.leaving) parts.layout.say(text);
    },

    leaveLineForNextLoad() {
      if (bridge.lineForNextLoad != null) localStorage.setItem(bridge.lineKey(), bridge.lineForNextLoad);
    },

    lineKey: () => 'tarnwick.line ' + (bridge.names ? bridge.names.folder : ''),

    showLineOfLastPage() {
      const line = localStorage.getItem(bridge.lineKey());
      if (line == null) return;
      localStorage.removeItem(bridge.lineKey());
      parts.layout.say(line);
    },

    // The page's file beside it (a path of plain names) into the page's file system; false when
    // it cannot be fetched or is larger than `limit`.
    async fetchInto(url, path, limit) {
      try {
        const answer = await fetch(url);
        if (!answer.ok) return false;
        const bytes = new Uint8Array(await answer.arrayBuffer());
        if (bytes.length > limit) return false;
        parts.FS.mkdirTree(parts.PATH.dirname(path));
        parts.FS.writeFile(path, bytes);
        return true;
      } catch (error) {
        return false;
      }
    },

    async openGameFolder(folder) {
      bridge.storage = await parts.openFolder(folder);
      bridge.showLineOfLastPage();
      bridge.offerRecording();
    },

    takeLinkedBoard: (path, limit) => parts.links.takeLinkedBoard(path, limit),

    // `bytes`: R, G, B, A of every pixel, row by row, in the program's memory; only the
    // rectangle x, y, changedWidth, changedHeight has changed. The canvas is desynchronized:
    // its updates go to the screen without a compositing pass of the page, which at rest
    // (blinking water) cost the browser more than anything else. The image over the program's
    // memory is made again only when that memory or the frame's size changes.
    showFrame(bytes, width, height, x, y, changedWidth, changedHeight) {
      const canvas = parts.canvas;
      const frame = bridge.frame;
      if (canvas.width != width || canvas.height != height) {
        canvas.width = width;
        canvas.height = height;
        parts.layout.place();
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

    // The last game's recording, for a report of a problem.
    offerRecording() {
      const link = parts.document.getElementById('recording');
      const file = bridge.names && bridge.names.folder + '/' + bridge.names.recording;
      if (!file || !parts.FS.analyzePath(file).exists) return;
      if (link.href) URL.revokeObjectURL(link.href);
      link.href = URL.createObjectURL(new Blob([parts.FS.readFile(file)], { type: 'text/plain' }));
      link.hidden = false;
    },

    // What a program wrote has been stored already or is on its way.
    save() {
      bridge.offerRecording();
      if (bridge.storage) bridge.storage.now();
    },

    // The programs have ended: once what they wrote is stored, the page says so, unless it
    // asked them to end (for another tab, or a link) and goes on by itself.
    ended() {
      bridge.offerRecording();
      const keeping = parts.keeping;
      const whenStored = () => {
        const asked = keeping.whenEnded.length > 0;
        keeping.programEnded();
        if (!asked) parts.layout.showInstead('Tarnwick has ended. Reload the page to play again.');
      };
      if (bridge.storage) bridge.storage.now(whenStored);
      else whenStored();
    },
  };
  return bridge;
}
