// On a touch screen: the controls beside or below the picture, held arrows repeating as a
// keyboard's do, a swipe on the picture as an arrow, and the phone's keyboard for typing. Every
// key goes to the picture, where the program hears it.

// env: document, canvas, pointerFollowed() (the program follows the pointer on the picture),
// shown() (the controls have come: the page lays itself out again), setTimeout, clearTimeout.
function tarnwickTouchOf(env) {
  const touch = {
    repeatAfter: 500,
    repeatEvery: 33,
    timer: 0,

    // A key as the keyboard gives it, to the picture.
    press(key) {
      const event = new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true });
      env.canvas.dispatchEvent(event);
    },

    show() {
      const controls = env.document.getElementById('controls');
      if (!controls.hidden) return;
      controls.hidden = false;
      env.shown();
    },

    hold(key) {
      touch.release();
      touch.press(key);
      if (!key.startsWith('Arrow')) return;
      const again = (wait) => {
        touch.timer = env.setTimeout(() => {
          touch.press(key);
          again(touch.repeatEvery);
        }, wait);
      };
      again(touch.repeatAfter);
    },

    release() {
      env.clearTimeout(touch.timer);
      touch.timer = 0;
    },

    swipe(from, to) {
      const dx = to.clientX - from.clientX;
      const dy = to.clientY - from.clientY;
      if (Math.max(Math.abs(dx), Math.abs(dy)) < 16) return;
      if (Math.abs(dx) > Math.abs(dy)) touch.press(dx > 0 ? 'ArrowRight' : 'ArrowLeft');
      else touch.press(dy > 0 ? 'ArrowDown' : 'ArrowUp');
    },

    // Pressed with a finger or the mouse the button holds its key; from the keyboard (a click
    // without a pointer) it presses it once.
    setUpButton(button) {
      button.addEventListener('pointerdown', (event) => {
        event.preventDefault();
        touch.hold(button.dataset.key);
      });
      for (const type of ['pointerup', 'pointercancel', 'pointerleave']) {
        button.addEventListener(type, () => touch.release());
      }
      button.addEventListener('click', (event) => {
        if (event.detail == 0) touch.press(button.dataset.key);
      });
      button.addEventListener('contextmenu', (event) => event.preventDefault());
    },

    setUp(coarse) {
      if (coarse) touch.show();
      env.document.defaultView.addEventListener('touchstart', () => touch.show(),
        { capture: true, passive: true });
      for (const button of env.document.querySelectorAll('#controls button[data-key]')) {
        touch.setUpButton(button);
      }
      let start = null;
      env.canvas.addEventListener('touchstart', (event) => {
        start = event.touches.length == 1 ? event.touches[0] : null;
      }, { passive: true });
      env.canvas.addEventListener('touchend', (event) => {
        if (start && !env.pointerFollowed()) touch.swipe(start, event.changedTouches[0]);
        start = null;
      });
      touch.setUpTyping();
    },

    // The phone's keyboard comes up for a focused input; what is typed there goes to the
    // program as keys, and the input stays empty.
    setUpTyping() {
      const typing = env.document.getElementById('typing');
      env.document.getElementById('keyboard').addEventListener('click', () => typing.focus());
      typing.addEventListener('beforeinput', (event) => {
        const type = event.inputType;
        if (type == 'insertCompositionText') return;
        event.preventDefault();
        if (type == 'insertText' && event.data) [...event.data].forEach(touch.press);
        else if (type.startsWith('deleteContentBackward')) touch.press('Backspace');
        else if (type == 'insertLineBreak' || type == 'insertParagraph') touch.press('Enter');
      });
      // What a keyboard composed arrives here instead.
      typing.addEventListener('input', () => {
        if (!typing.value) return;
        [...typing.value].forEach(touch.press);
        typing.value = '';
      });
      // Keys that are no text (arrows, Enter, Esc, the function keys) go on to the program; Tab
      // leaves the field as it leaves any control.
      const passed = (key) => key.length > 1 && !['Unidentified', 'Process', 'Tab'].includes(key);
      typing.addEventListener('keydown', (event) => {
        if (passed(event.key)) {
          event.preventDefault();
          touch.press(event.key);
        }
      });
    },
  };
  return touch;
}
