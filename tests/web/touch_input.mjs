// Fingers on a page with touch emulation, as DevTools touch events: each
// gesture at page points ({x, y}, CSS pixels), waiting for the program to
// wait for input again after it where the gesture gives the program input.

const kIdle = 'window.kestranIdle === true';
const kTimeoutMs = 60000;
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const touches = (...points) => points.map((p, id) => ({ x: p.x, y: p.y, id }));

async function touch(page, type, ...points) {
  await page.send('Input.dispatchTouchEvent', { type, touchPoints: touches(...points) });
}

export async function tap(page, at) {
  await touch(page, 'touchStart', at);
  await touch(page, 'touchEnd');
  await page.waitFor(kIdle, kTimeoutMs);
}

// The second tap follows at once (the program counts a double-click only
// within half a second) a little beside the first, as a finger lands.
export async function doubleTap(page, at) {
  for (const offset of [0, 12]) {
    await touch(page, 'touchStart', { x: at.x + offset, y: at.y });
    await touch(page, 'touchEnd');
  }
  await page.waitFor(kIdle, kTimeoutMs);
}

export async function longPress(page, at, ms = 900) {
  await touch(page, 'touchStart', at);
  await pause(ms);
  await touch(page, 'touchEnd');
  await page.waitFor(kIdle, kTimeoutMs);
}

// One finger from `from` through `moves` (the last the end).
export async function drag(page, from, moves) {
  await touch(page, 'touchStart', from);
  for (const at of moves) {
    await touch(page, 'touchMove', at);
    await page.waitFor(kIdle, kTimeoutMs);
  }
  await touch(page, 'touchEnd');
  await page.waitFor(kIdle, kTimeoutMs);
}

// Two fingers about `centre`, across from `span` CSS pixels apart to `to`.
export async function pinch(page, centre, span, to, steps = 5) {
  const fingers = (d) => [{ x: centre.x - d / 2, y: centre.y }, { x: centre.x + d / 2, y: centre.y }];
  await touch(page, 'touchStart', ...fingers(span));
  for (let i = 1; i <= steps; ++i) await touch(page, 'touchMove', ...fingers(span + ((to - span) * i) / steps));
  await touch(page, 'touchEnd');
  await page.waitFor(kIdle, kTimeoutMs);
}

// The middle of an element of the page.
export async function centreOf(page, selector) {
  const box = JSON.parse(await page.evaluate(
    `JSON.stringify(document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect())`));
  return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
}

// A tap on one of the on-screen keys.
export async function tapKey(page, key) {
  await tap(page, await centreOf(page, `#key-bar button[data-key="${key}"]`));
}
