// The page around the picture: the picture at 4:3 as large as its place allows, the touch
// controls beside or below it, the bar of buttons and the line under them, laid out again
// whenever the place changes (the window, the controls, a line or a link that comes). The picture
// takes the keys while it has the focus, which it has at load; Tab moves to the controls and
// back, and they work with Enter and Space.

// env: document, window, canvas, sound (page_sound.js), setTimeout, clearTimeout.
function tarnwickLayoutOf(env) {
  const element = (id) => env.document.getElementById(id);
  // A whole number of the mode's pixels where that fits and fills most of the place (even
  // strokes), else the largest fit, which the browser draws nearest-neighbour.
  const wholeEnough = 0.8;
  // A line the page says stays this long, unless another one comes.
  const lineShown = 15000;

  const layout = {
    lineTimer: 0,

    place() {
      const main = element('main');
      const touching = !element('controls').hidden;
      const portrait = env.window.innerHeight > env.window.innerWidth;
      main.classList.toggle('below', touching && portrait);
      main.classList.toggle('beside', touching && !portrait);
      const stage = element('stage');
      const room = { width: stage.clientWidth, height: stage.clientHeight };
      const canvas = env.canvas;
      const ratio = env.window.devicePixelRatio || 1;
      let width = Math.min(room.width, (room.height * 4) / 3);
      const whole = (Math.floor((width * ratio) / canvas.width) * canvas.width) / ratio;
      if (whole >= width * wholeEnough) width = whole;
      width = Math.floor(width);
      const height = Math.floor((width * 3) / 4);
      const style = canvas.style;
      style.width = width + 'px';
      style.height = height + 'px';
      style.left = Math.floor((room.width - width) / 2) + 'px';
      style.top = (portrait && touching ? 0 : Math.floor((room.height - height) / 2)) + 'px';
    },

    // The stage's size follows every change around it.
    follow() {
      env.window.addEventListener('resize', () => layout.place());
      if (env.window.ResizeObserver) {
        new env.window.ResizeObserver(() => layout.place()).observe(element('stage'));
      }
    },

    say(text) {
      element('line').textContent = text;
      env.clearTimeout(layout.lineTimer);
      layout.lineTimer = env.setTimeout(() => {
        element('line').textContent = '';
      }, lineShown);
    },

    // In place of the picture: the game has ended, or is open in another tab.
    showInstead(text, button) {
      env.canvas.hidden = true;
      const message = element('message');
      message.textContent = text;
      message.hidden = false;
      const take = element('take-over');
      take.hidden = !button;
      if (button) take.onclick = button;
    },

    showPicture() {
      element('message').hidden = true;
      element('take-over').hidden = true;
      env.canvas.hidden = false;
      env.canvas.focus({ preventScroll: true });
    },

    setUpBar() {
      const sound = env.sound;
      const mute = element('mute');
      const showMute = () => mute.setAttribute('aria-pressed', sound.muted ? 'false' : 'true');
      showMute();
      mute.addEventListener('click', () => {
        sound.mute(!sound.muted);
        showMute();
      });
      element('full').addEventListener('click', () => {
        const document = env.document;
        if (document.fullscreenElement) {
          document.exitFullscreen();
        } else if (document.documentElement.requestFullscreen) {
          document.documentElement.requestFullscreen().catch(() => {});
        }
      });
      // A button clicked with the pointer gives the keys back to the picture; one pressed from
      // the keyboard keeps the focus, where the player is.
      for (const button of env.document.querySelectorAll('#bar button')) {
        button.addEventListener('click', (event) => {
          if (event.detail > 0) env.canvas.focus({ preventScroll: true });
        });
      }
    },
  };
  return layout;
}
