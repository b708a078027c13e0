// When the running program keeps what it has: a hidden page may be closed without a word, so
// the game is asked to keep itself on its next tick and the editor its unsaved changes at its
// next wait, while the page still runs them; then the program's clock stands still until the
// page is shown again. A page that goes for good, or whose game another tab takes over, asks
// the program to end as a closing signal would have it: keeping everything on its way out.

// env: now (performance.now), setTimeout, clearTimeout.
function tarnwickKeepingOf(env) {
  // A menu or a text window waits and no tick comes to keep the game: the clock stands anyway,
  // a moment later (long enough for a tick of a page the machine is slow to run).
  const freezeAfter = 1000;
  const keeping = {
    keepAsked: false,
    hiddenFor: 0,
    hiddenSince: null,
    hidden: false,
    freezeTimer: 0,
    closing: false,
    whenEnded: [],
    ended: false,

    // The program's time: it stands still while the page is hidden and has kept its game.
    clock() {
      const time = env.now();
      return time - keeping.hiddenFor - (keeping.hiddenSince == null ? 0 : time - keeping.hiddenSince);
    },

    pageHidden() {
      keeping.hidden = true;
      keeping.keepAsked = true;
      env.clearTimeout(keeping.freezeTimer);
      keeping.freezeTimer = env.setTimeout(() => keeping.freezeClock(), freezeAfter);
    },

    pageShown() {
      keeping.hidden = false;
      env.clearTimeout(keeping.freezeTimer);
      keeping.keepAsked = false;
      if (keeping.hiddenSince != null) keeping.hiddenFor += env.now() - keeping.hiddenSince;
      keeping.hiddenSince = null;
    },

    // The program's question at the end of a tick (the game) or at a wait (the editor): whether
    // to keep now. Asked once.
    takeKeepRequest() {
      const asked = keeping.keepAsked;
      keeping.keepAsked = false;
      if (asked) keeping.freezeClock();
      return asked;
    },

    // Whether the program may sleep until the page is shown: hidden, with no keep asked for.
    restsHidden() {
      return keeping.hidden && !keeping.keepAsked;
    },

    freezeClock() {
      env.clearTimeout(keeping.freezeTimer);
      if (keeping.hidden && keeping.hiddenSince == null) keeping.hiddenSince = env.now();
    },

    // The program ends at its next wait, keeping what it has; `then` runs once it has ended.
    close(then) {
      if (keeping.ended) return then();
      keeping.closing = true;
      keeping.whenEnded.push(then);
    },

    takeClosing() {
      const closing = keeping.closing;
      keeping.closing = false;
      return closing;
    },

    programEnded() {
      keeping.ended = true;
      keeping.whenEnded.splice(0).forEach((then) => then());
    },
  };
  return keeping;
}
