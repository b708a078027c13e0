// One tab at a time owns a game folder, with a Web Lock of the folder's name: two tabs that both
// played would each write its own game over the other's. A tab that finds the lock held says so
// and waits: when the owner goes, or the player takes the game over here, the owner keeps its
// game and ends, lets go of the lock, and this tab goes on with the game it kept. A browser
// without Web Locks has one tab as far as the page knows.

// env: locks (navigator.locks, or nothing), Channel (BroadcastChannel, or nothing), name (the
// game folder's), waiting(takeOver) (this tab waits: the page says so, with a button that calls
// takeOver), owning() (this tab owns it now), askedToGo(release) (another tab takes over: end
// the program, then release()).
function tarnwickOwnershipOf(env) {
  const lockName = 'tarnwick ' + env.name;
  const ownership = {
    owner: false,
    channel: null,
    letGo: null, // resolves the lock's hold

    // Resolves once this tab owns the game folder.
    acquire() {
      ownership.listen();
      if (!env.locks) return ownership.owned();
      return new Promise((resolve) => {
        const hold = () => {
          ownership.owned();
          resolve();
          return new Promise((release) => {
            ownership.letGo = release;
          });
        };
        env.locks.request(lockName, { ifAvailable: true }, (lock) => {
          if (lock) return hold();
          env.waiting(() => ownership.askToTakeOver());
          return env.locks.request(lockName, hold);
        });
      });
    },

    owned() {
      ownership.owner = true;
      env.owning();
    },

    askToTakeOver() {
      if (ownership.channel) ownership.channel.postMessage({ takeOver: lockName });
    },

    listen() {
      if (!env.Channel || ownership.channel) return;
      ownership.channel = new env.Channel('tarnwick');
      ownership.channel.onmessage = (event) => {
        const asked = event.data && event.data.takeOver == lockName;
        if (asked && ownership.owner) env.askedToGo(() => ownership.release());
      };
    },

    release() {
      ownership.owner = false;
      if (ownership.letGo) ownership.letGo();
      ownership.letGo = null;
    },
  };
  return ownership;
}
