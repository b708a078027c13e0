// Quick keys in the browser's page: a route of 30 keys pressed 40 ms apart ends where it ends with
// the keys 160 ms apart, each key a step of its own.
//   node web_pace_test.mjs <page folder>
import { test } from 'node:test';

import * as web from './harness.mjs';

const [pageFolder] = process.argv.slice(2);

const keys = { Right: 'ArrowRight', Left: 'ArrowLeft', Up: 'ArrowUp', Down: 'ArrowDown' };

const served = web.servedForTests(pageFolder);

// A field without creatures, where every key is a step: the player starts at 10, 7.
const field = web.boardFile({ title: 'Open Field', startX: 10, startY: 7 });
const route = [...Array(10).fill('Right'), ...Array(3).fill('Down'), ...Array(5).fill('Left'),
  ...Array(2).fill('Up'), ...Array(10).fill('Right')];

test('quick keys walk as far as slow ones: 30 steps at 40 ms end where 30 at 160 ms do', async () => {
  // Opened at the link: a link set into a page that plays would reload the page by itself.
  const page = await web.openPage(served.browser, web.linkTo(served.url, field));
  for (const gap of [160, 40]) {
    await page.reload();
    await web.waitForPlayerAt(page, 'the start of the field', 10, 7);
    for (const key of route) {
      await web.pressKeys(page, keys[key]);
      // The keys' pace, as a quick player's fingers give it.
      await web.sleep(gap);
    }
    await web.waitForPlayerAt(page, `the route at ${gap} ms a key`, 25, 8);
  }
});
