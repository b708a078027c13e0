// Boards carried in the page's address: #board= and the board file deflated, in base64url. The
// program takes a link's board when its game starts (it decides whether the board is whole);
// "Share this board" makes such a link of any board of the game folder and shows it in a field
// of its own, with a Copy button. A link set into a page that plays opens its board: the
// running program ends keeping its game, and the page loads again with the link.

function tarnwickLinksOf(env) {
  const links = {
    taken: false, // the running game is a link's
    sharedLink: '',

    async inflate(text, limit) {
      if (!/^[A-Za-z0-9_-]+$/.test(text) || text.length > limit) throw new Error('letters');
      const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
      const deflated = Uint8Array.from(binary, (c) => c.charCodeAt(0));
      const stream = new Blob([deflated]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
      const reader = stream.getReader();
      const parts = [];
      let size = 0;
      for (;;) {
        const read = await reader.read();
        if (read.done) break;
        size += read.value.length;
        if (size > limit) {
          reader.cancel();
          throw new Error('too large');
        }
        parts.push(read.value);
      }
      const board = new Uint8Array(size);
      let at = 0;
      for (const part of parts) {
        board.set(part, at);
        at += part.length;
      }
      return board;
    },

    async deflate(bytes) {
      const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
      const deflated = new Uint8Array(await new Response(stream).arrayBuffer());
      let binary = '';
      for (const byte of deflated) binary += String.fromCharCode(byte);
      return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
    },

    // The program's question: 0 when the address carries no board, 1 when its bytes are now in
    // the file at `path`, 2 when they cannot be read.
    async takeLinkedBoard(path, limit) {
      const carried = /^#board=(.*)$/.exec(env.location.hash);
      if (!carried) return 0;
      try {
        const board = await links.inflate(carried[1], limit);
        env.FS.mkdirTree(env.PATH.dirname(path));
        env.FS.writeFile(path, board);
        links.taken = true;
        return 1;
      } catch (error) {
        return 2;
      }
    },

    // The address changed: a link's board opens, and a link's game ends for the adventure's.
    followAddress(reload) {
      if (/^#board=/.test(env.location.hash) || links.taken) reload();
    },

    boardsOf(folder, rule) {
      try {
        return env.FS.readdir(folder).filter((name) => rule.test(name)).sort();
      } catch (error) {
        return [];
      }
    },

    setUpSharing(folder, rule, say) {
      const element = (id) => env.document.getElementById(id);
      const boards = element('boards');
      const list = () => {
        const names = links.boardsOf(folder(), rule());
        const chosen = boards.value;
        boards.replaceChildren(...names.map((name) => new Option(name, name)));
        if (names.includes(chosen)) boards.value = chosen;
      };
      for (const type of ['pointerdown', 'focus', 'keydown']) boards.addEventListener(type, list);
      element('share').addEventListener('click', async () => {
        list();
        const name = boards.value;
        if (!name) return say('There is no board in the game folder to share.');
        try {
          const encoded = await links.deflate(env.FS.readFile(folder() + '/' + name));
          links.show(name, env.location.href.replace(/#.*$/, '') + '#board=' + encoded);
        } catch (error) {
          say(name + ' could not be shared.');
        }
      });
      element('copy').addEventListener('click', () => links.copy(say));
    },

    // The link in its field of one line; the page lays itself out again (its stage follows).
    show(name, link) {
      const field = env.document.getElementById('link');
      links.sharedLink = link;
      field.value = link;
      env.document.getElementById('link-label').textContent = 'Link to ' + name + ':';
      env.document.getElementById('shared').hidden = false;
    },

    // The clipboard exists only in secure contexts: elsewhere the link is selected, for the
    // player's own copy.
    async copy(say) {
      const field = env.document.getElementById('link');
      const clipboard = env.navigator.clipboard;
      if (env.isSecureContext && clipboard) {
        const copied = await clipboard.writeText(field.value).then(() => true, () => false);
        if (copied) return say('The link is copied.');
      }
      field.focus();
      field.select();
      say('The link is selected: copy it with Ctrl+C.');
    },
  };
  return links;
}
