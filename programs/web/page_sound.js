// The game's speaker in the page: browsers let a page sound only after a key or a click, so the
// sound starts then. The samples of the game's speaker are played one buffer after another, each
// where the one before ends. A second after the last one the sound rests (a running context
// costs the machine even in silence), and the next samples wake it.

// env: AudioContext, localStorage, setTimeout, clearTimeout.
function tarnwickSoundOf(env) {
  const sound = {
    context: null,
    mayPlay: false, // the context has run: the browser lets the page sound
    end: 0,
    restTimer: 0,
    volume: null,
    muted: env.localStorage.getItem('tarnwick.muted') == 'yes',

    mute(muted) {
      sound.muted = muted;
      env.localStorage.setItem('tarnwick.muted', muted ? 'yes' : 'no');
      if (sound.volume) sound.volume.gain.value = muted ? 0 : 1;
    },

    start() {
      if (!env.AudioContext) return;
      if (!sound.context) {
        sound.context = new env.AudioContext();
        sound.volume = sound.context.createGain();
        sound.volume.gain.value = sound.muted ? 0 : 1;
        sound.volume.connect(sound.context.destination);
        sound.context.onstatechange = () => sound.noteRunning();
        sound.restSoon();
      } else if (!sound.mayPlay) {
        sound.context.resume();
      }
    },

    noteRunning() {
      if (sound.context.state == 'running') sound.mayPlay = true;
    },

    // Seconds still to play, or -1 while the page cannot sound.
    ahead() {
      if (!sound.context) return -1;
      sound.noteRunning();
      if (!sound.mayPlay) return -1;
      return Math.max(0, sound.end - sound.context.currentTime);
    },

    play(samples, rate) {
      const context = sound.context;
      if (context.state == 'suspended') context.resume();
      const buffer = context.createBuffer(1, samples.length, rate);
      const channel = buffer.getChannelData(0);
      for (let i = 0; i < samples.length; ++i) channel[i] = samples[i] / 32768;
      const source = context.createBufferSource();
      source.buffer = buffer;
      source.connect(sound.volume);
      const at = Math.max(sound.end, context.currentTime + 0.02);
      source.start(at);
      sound.end = at + samples.length / rate;
      sound.restSoon();
    },

    restSoon() {
      env.clearTimeout(sound.restTimer);
      const seconds = Math.max(0, sound.end - sound.context.currentTime) + 1;
      sound.restTimer = env.setTimeout(() => sound.rest(), seconds * 1000);
    },

    rest() {
      if (sound.context.currentTime < sound.end) return sound.restSoon();
      sound.context.suspend();
    },

    // Hidden, the page is silent.
    pause() {
      if (sound.context) sound.context.suspend();
    },
  };
  return sound;
}
