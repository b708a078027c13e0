// The screen as text for screen readers: its 25 rows in an element they read (the program sends
// the rows that changed, as Unicode), and a polite live region that announces the status line
// and the lines of every window the program opens, as the program finds them.

function tarnwickTextOf(env) {
  const text = {
    rows: [],

    setUp() {
      const layer = env.document.getElementById('screen-text');
      for (let row = 1; row <= 25; ++row) {
        const line = env.document.createElement('div');
        layer.append(line);
        text.rows[row] = line;
      }
    },

    row(number, content) {
      const line = text.rows[number];
      if (line && line.textContent != content) line.textContent = content;
    },

    announce(words) {
      env.document.getElementById('announced').textContent = words;
    },

    // What the tests and the page read back: the rows as they stand.
    screen() {
      return text.rows.slice(1).map((line) => line.textContent);
    },
  };
  return text;
}
