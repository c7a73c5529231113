// The web page in a real headless Chromium, against the headless runner:
// for the start screen and each of the README's walkthroughs the canvas's
// picture must be kestran-shot's PNG for the same keys, pixel for pixel;
// typed on the page's keyboard, a walkthrough must give the same picture as
// from the address; Alt+Enter is the page's; Save! must survive a reload,
// keys from the address must leave it alone and "reset settings" forget it;
// Quit must end the page with the program's closing text; a malformed
// keys= is named; tones wait for the first key press; the mouse, from the
// address and on the scaled canvas, gives kestran-shot's picture for the
// same mouse steps, and the page's title is the program's. Then it measures the
// page: load to the start screen, the detailed world frame, and the idle
// page's CPU.
//
//   node tests/web/browser_test.mjs --shot PATH --out DIR [--only NAME,...]
//
// --only runs the named groups of checks alone (their names are in
// `checks` below).
//
// The page is served by tools/serve-web from build-web/site/; the data
// files are those the site packs (build-web/data/). A picture that differs
// stays in DIR as NAME.actual.png beside NAME.expected.png and NAME.diff.png.

import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { Browser } from './cdp_pipe.mjs';
import { serveSite } from './site_server.mjs';
import * as fingers from './touch_input.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const dataFolder = path.join(root, 'build-web/data');
const kPageTimeoutMs = 60000;
const kIdle = 'window.kestranIdle === true';

function options() {
  const args = process.argv.slice(2);
  const value = (name) => {
    const i = args.indexOf(name);
    if (i < 0 || i + 1 >= args.length) throw new Error(`usage: browser_test.mjs --shot PATH --out DIR (${name} missing)`);
    return path.resolve(args[i + 1]);
  };
  const only = args.includes('--only') ? args[args.indexOf('--only') + 1].split(',') : null;
  return { shot: value('--shot'), out: value('--out'), only };
}

// README's walkthroughs: for each its title and the lines of its script.
function readmeWalkthroughs() {
  const readme = fs.readFileSync(path.join(root, 'README.md'), 'utf8');
  const section = readme.split(/\n## [^\n]*[Ww]alkthroughs\n/)[1].split('\n## ')[0];
  const walkthroughs = [];
  for (const paragraph of section.split(/\n\s*\n/)) {
    const title = paragraph.match(/^\*\*([^*]+?)\.?\*\*/);
    if (title) walkthroughs.push({ title: title[1], lines: [] });
    else if (paragraph.startsWith('    ') && walkthroughs.length)
      walkthroughs.at(-1).lines = paragraph.split('\n').map((line) => line.trim());
  }
  if (walkthroughs.length < 3 || walkthroughs.some((w) => !w.lines.length))
    throw new Error('README.md: the walkthroughs and their key lines are not found');
  return walkthroughs;
}

function slug(title) {
  return title.toLowerCase().replace(/[^a-z0-9]+/g, '-').replace(/^-|-$/g, '');
}

// The night side shows this moment in both runs.
const kUtc = '2025-12-21T12:00:00Z';

// The start screen and each walkthrough. The first walkthrough leaves the
// globe turning for ever; the key after it (typed at once, as wait:0 says)
// stops it after the same frames in both runs. A snap between the Paris
// walkthrough's two lines keeps the picture of that moment, in both runs.
function pictureCases() {
  const [turning, paris, ...others] = readmeWalkthroughs();
  return [
    { name: 'start-screen', keys: '' },
    { name: slug(turning.title), keys: `${turning.lines.join(' ')} wait:0 Right` },
    { name: slug(paris.title), keys: `${paris.lines[0]} snap:centred.png ${paris.lines.slice(1).join(' ')}`,
      snap: 'centred.png' },
    ...others.map((w) => ({ name: slug(w.title), keys: w.lines.join(' ') })),
  ];
}

function parisKeys() {
  return readmeWalkthroughs()[1].lines.join(' ');
}

// A fresh copy of the site's data files for one kestran-shot run.
function scratchData(name) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), `kestran-web-${name}-`));
  for (const file of fs.readdirSync(dataFolder)) fs.copyFileSync(path.join(dataFolder, file), path.join(folder, file));
  return folder;
}

function runShot(shot, folder, args) {
  const run = spawnSync(shot, args, { cwd: folder, encoding: 'utf8' });
  if (run.error) throw run.error;
  return run;
}

// kestran-shot's picture at the end, and that of the snap when there is one.
function expectedPictures(shot, out, { name, keys, snap }) {
  const folder = scratchData(name);
  const file = path.join(out, `${name}.expected.png`);
  const run = runShot(shot, folder, ['--utc', kUtc, '--keys', keys, '--out', file]);
  if (snap) fs.copyFileSync(path.join(folder, snap), path.join(out, `${name}-snap.expected.png`));
  fs.rmSync(folder, { recursive: true, force: true });
  if (run.status !== 0) throw new Error(`kestran-shot ${name}: status ${run.status}: ${run.stderr}`);
}

function writeDataUrl(url, file) {
  fs.writeFileSync(file, Buffer.from(url.split(',')[1], 'base64'));
}

function checkSame(out, name, what) {
  const expected = path.join(out, `${name}.expected.png`);
  const actual = path.join(out, `${name}.actual.png`);
  const differing = differingPixels(expected, actual, path.join(out, `${name}.diff.png`));
  check(differing === 0, `${name}: ${what} (${differing} pixels differ)`);
}

// The number of pixels that differ (ImageMagick); a diff picture is kept
// when there are any.
function differingPixels(expected, actual, diff) {
  const run = spawnSync('compare', ['-metric', 'AE', expected, actual, diff], { encoding: 'utf8' });
  const count = Number.parseInt(run.stderr, 10);
  if (Number.isNaN(count)) throw new Error(`compare ${expected} ${actual}: ${run.stderr}`);
  if (count === 0) fs.rmSync(diff, { force: true });
  return count;
}

class PageTest {
  constructor(browser, site) {
    this.browser = browser;
    this.site = site;
  }

  // `context`: a page whose storage to share; `beforeLoad`: a script run
  // before the page's own; `viewport`: the browser window's size; `touch`:
  // a phone's touch screen instead of a mouse.
  async open(keys, { context, beforeLoad, viewport = { width: 1024, height: 800 }, touch = false } = {}) {
    const page = await this.browser.newPage(context);
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    if (beforeLoad) await page.send('Page.addScriptToEvaluateOnNewDocument', { source: beforeLoad });
    await page.send('Emulation.setDeviceMetricsOverride',
                    { ...viewport, deviceScaleFactor: 1, mobile: touch });
    if (touch) await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    const query = keys === undefined ? '' : `?utc=${kUtc}&keys=${encodeURIComponent(keys)}`;
    await page.send('Page.navigate', { url: `${this.site}index.html${query}` });
    return page;
  }

  // The page after its keys, once the program waits for input.
  async openIdle(keys, how = {}) {
    const page = await this.open(keys, how);
    await page.waitFor('window.kestranIdle === true', kPageTimeoutMs);
    return page;
  }

  static async savePicture(page, file) {
    writeDataUrl(await page.evaluate("Module.canvas.toDataURL('image/png')"), file);
  }
}

// A DevTools key event for one key of a script: what the keyboard sends.
const kNamedKeys = {
  Enter: { key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, text: '\r' },
  Esc: { key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 },
  Left: { key: 'ArrowLeft', code: 'ArrowLeft', windowsVirtualKeyCode: 37 },
  Up: { key: 'ArrowUp', code: 'ArrowUp', windowsVirtualKeyCode: 38 },
  Right: { key: 'ArrowRight', code: 'ArrowRight', windowsVirtualKeyCode: 39 },
  Down: { key: 'ArrowDown', code: 'ArrowDown', windowsVirtualKeyCode: 40 },
};

function keyEvents(script) {
  const events = [];
  for (const token of script.match(/'[^']*'|\S+/g)) {
    if (token.startsWith("'")) {
      for (const c of token.slice(1, -1)) {
        const upper = c.toUpperCase();
        events.push({ key: c, code: `Key${upper}`, text: c, windowsVirtualKeyCode: upper.charCodeAt(0) });
      }
    } else if (kNamedKeys[token]) {
      events.push(kNamedKeys[token]);
    } else {
      throw new Error(`no key event for ${token}`);
    }
  }
  return events;
}

async function typeKey(page, event) {
  await page.send('Input.dispatchKeyEvent', { type: 'keyDown', ...event });
  await page.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event, text: undefined });
  await page.waitFor('window.kestranIdle === true', kPageTimeoutMs);
}

// The DevTools mouse events of one mouse token of a key script, as a hand
// on a mouse makes them; `at` gives the page point over a picture pixel.
function mouseEvents(token, at) {
  const [name, ...places] = token.split(/[:]/);
  const [x, y, x2, y2] = places.flatMap((place) => place.split(',').map(Number));
  const button = (type, point, how = {}) => ({ type, ...point, button: 'left', clickCount: 1, ...how });
  const pressed = { buttons: 1 };
  switch (name) {
    case 'click':
      return [button('mousePressed', at(x, y), pressed), button('mouseReleased', at(x, y))];
    case 'dclick':
      return [1, 2].flatMap((clickCount) => [button('mousePressed', at(x, y), { ...pressed, clickCount }),
                                             button('mouseReleased', at(x, y), { clickCount })]);
    case 'rclick':
      return [button('mousePressed', at(x, y), { button: 'right', buttons: 2 }),
              button('mouseReleased', at(x, y), { button: 'right' })];
    case 'drag': {
      // The moves the headless runner makes of a drag.
      const moves = [1, 2, 3, 4].map((i) => button('mouseMoved', at(x + Math.trunc(((x2 - x) * i) / 4),
                                                                    y + Math.trunc(((y2 - y) * i) / 4)), pressed));
      return [button('mousePressed', at(x, y), pressed), ...moves, button('mouseReleased', at(x2, y2))];
    }
    case 'wheel': // a notch a wheel event, up the page for a positive count
      return Array.from({ length: Math.abs(x) }, () => ({ type: 'mouseWheel', ...at(320, 175), deltaX: 0,
                                                         deltaY: x > 0 ? -100 : 100 }));
    default:
      return null;
  }
}

// Plays a key script on the page's keyboard and mouse, each event once
// the program waits for input again.
async function playOnPage(page, script) {
  const box = await page.evaluate(
    'JSON.stringify(Module.canvas.getBoundingClientRect())').then((text) => JSON.parse(text));
  const at = (x, y) => ({ x: box.left + ((x + 0.5) * box.width) / 640, y: box.top + ((y + 0.5) * box.height) / 350 });
  for (const token of script.match(/'[^']*'|\S+/g)) {
    const mouse = mouseEvents(token, at);
    if (!mouse) {
      for (const event of keyEvents(token)) await typeKey(page, event);
      continue;
    }
    for (const event of mouse) {
      await page.send('Input.dispatchMouseEvent', event);
      await page.waitFor('window.kestranIdle === true', kPageTimeoutMs);
    }
  }
}

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

async function comparePictures(test, shot, out) {
  for (const picture of pictureCases()) {
    const { name, keys, snap } = picture;
    expectedPictures(shot, out, picture);
    const page = await test.openIdle(keys);
    await PageTest.savePicture(page, path.join(out, `${name}.actual.png`));
    checkSame(out, name, "the canvas is kestran-shot's picture");
    if (snap) {
      writeDataUrl(await page.evaluate(`window.kestranSnaps[${JSON.stringify(snap)}]`),
                   path.join(out, `${name}-snap.actual.png`));
      checkSame(out, `${name}-snap`, `the snap is kestran-shot's ${snap}`);
    }
    await page.close();
  }
}

async function checkTypedKeys(test, out) {
  const page = await test.openIdle('');
  for (const event of keyEvents(parisKeys())) await typeKey(page, event);
  fs.copyFileSync(path.join(out, `${slug(readmeWalkthroughs()[1].title)}.expected.png`),
                  path.join(out, 'find-paris-typed.expected.png'));
  await PageTest.savePicture(page, path.join(out, 'find-paris-typed.actual.png'));
  checkSame(out, 'find-paris-typed', 'typed on the keyboard, the same picture');

  // Alt+Enter is the page's: full screen, and no key for the program.
  const altEnter = { ...kNamedKeys.Enter, modifiers: 1 };
  await page.send('Input.dispatchKeyEvent', { type: 'keyDown', ...altEnter });
  await page.send('Input.dispatchKeyEvent', { type: 'keyUp', ...altEnter, text: undefined });
  const stillIdle = await page.evaluate('window.kestranIdle');
  await page.waitFor("document.fullscreenElement?.id === 'screen-box'", kPageTimeoutMs);
  check(stillIdle === true, 'Alt+Enter shows the screen full screen and types no key');
  await page.close();
}

// Notes, for each context menu the browser would open, whether the page
// kept it away.
const kMenuRecorder = `
  window.testMenus = [];
  window.addEventListener('contextmenu', (event) => window.testMenus.push(event.defaultPrevented));`;

// Centred by a double-click, zoomed by the wheel, turned by a drag; the
// right button then opens the menu bar as Esc does (not the page's menu).
const kMouseKeys = 'Enter dclick:400,150 wheel:2 drag:300,175:340,175 rclick:320,175';

// The mouse steps from the address, and the same made with the mouse on
// a canvas scaled to about twice the picture's width, give kestran-shot's
// picture; the page's title is the program's.
async function checkMouse(test, shot, out) {
  expectedPictures(shot, out, { name: 'mouse', keys: kMouseKeys });
  const scripted = await test.openIdle(kMouseKeys);
  await PageTest.savePicture(scripted, path.join(out, 'mouse.actual.png'));
  checkSame(out, 'mouse', "mouse steps in the address: kestran-shot's picture");
  // The title's own text: document.title folds its double space.
  const title = await scripted.evaluate("document.querySelector('title').textContent");
  check(title === 'KESTRAN - world50a.ks1 - Esc: menu  F1: help', `the page's title is the program's: ${JSON.stringify(title)}`);
  await scripted.close();

  const page = await test.openIdle('', { viewport: { width: 1280, height: 1008 }, beforeLoad: kMenuRecorder });
  await playOnPage(page, kMouseKeys);
  fs.copyFileSync(path.join(out, 'mouse.expected.png'), path.join(out, 'mouse-on-canvas.expected.png'));
  await PageTest.savePicture(page, path.join(out, 'mouse-on-canvas.actual.png'));
  checkSame(out, 'mouse-on-canvas', "the same with the mouse on the scaled canvas: kestran-shot's picture");
  const menus = await page.evaluate('JSON.stringify(window.testMenus)');
  check(menus === '[true]', `the browser's own menu is kept off the canvas (${menus})`);
  await page.close();
}

// kestran-shot's pictures at each snap:NAME.png of the keys, kept as
// NAME.expected.png in `out`.
function expectedSnaps(shot, out, name, keys) {
  const folder = scratchData(name);
  const run = runShot(shot, folder, ['--utc', kUtc, '--keys', keys]);
  if (run.status !== 0) throw new Error(`kestran-shot ${name}: status ${run.status}: ${run.stderr}`);
  for (const [, snap] of keys.matchAll(/snap:(\S+)\.png/g))
    fs.copyFileSync(path.join(folder, `${snap}.png`), path.join(out, `${snap}.expected.png`));
  fs.rmSync(folder, { recursive: true, force: true });
}

async function checkPicture(page, out, name, what) {
  await PageTest.savePicture(page, path.join(out, `${name}.actual.png`));
  checkSame(out, name, what);
}

// The page point over the middle of a picture pixel, rounded to a whole
// CSS pixel as a finger's place is.
async function pictureToPage(page) {
  const box = JSON.parse(await page.evaluate('JSON.stringify(Module.canvas.getBoundingClientRect())'));
  return (x, y) => ({ x: Math.round(box.left + ((x + 0.5) * box.width) / 640),
                      y: Math.round(box.top + ((y + 0.5) * box.height) / 350) });
}

// On a touch screen: the on-screen Enter leaves the start screen; a double
// tap, a pinch and a one-finger drag each give kestran-shot's picture for
// the double-click, the wheel and the drag; holding a finger still and the
// on-screen Esc both open the menu bar as Esc does.
async function checkTouch(test, shot, out) {
  expectedSnaps(shot, out, 'touch', 'Enter snap:touch-enter.png dclick:400,150 snap:touch-double-tap.png ' +
                'wheel:2 snap:touch-pinch.png drag:300,175:340,175 snap:touch-drag.png ' +
                'Esc snap:touch-long-press.png Esc Esc snap:touch-esc-key.png');
  const page = await test.openIdle('', { touch: true, viewport: { width: 1280, height: 1008 } });
  await fingers.tapKey(page, 'Enter');
  await checkPicture(page, out, 'touch-enter', 'the on-screen Enter leaves the start screen');
  const at = await pictureToPage(page);
  await fingers.doubleTap(page, at(400, 150));
  await checkPicture(page, out, 'touch-double-tap', 'a double tap centres as a double-click does');
  await fingers.pinch(page, at(320, 175), 100, 170);
  await checkPicture(page, out, 'touch-pinch', 'a pinch apart zooms in as two wheel notches do');
  await fingers.drag(page, at(300, 175), [1, 2, 3, 4].map((i) => at(300 + 10 * i, 175)));
  await checkPicture(page, out, 'touch-drag', 'a one-finger drag turns the globe as the mouse drag does');
  await fingers.longPress(page, at(320, 175));
  await checkPicture(page, out, 'touch-long-press', 'a finger held still opens the menu bar');
  await fingers.tapKey(page, 'Escape');
  await fingers.tapKey(page, 'Escape');
  await checkPicture(page, out, 'touch-esc-key', 'the on-screen Esc does what Esc does');
  await page.close();
}

// A phone in portrait: the start screen left and Paris found by touch
// alone, a tap on each menu item, the name typed on the phone's keyboard.
async function checkParisByTouch(test, shot, out) {
  expectedPictures(shot, out, { name: 'paris-by-touch', keys: readmeWalkthroughs()[1].lines[0] });
  const page = await test.openIdle('', { touch: true, viewport: { width: 390, height: 844 } });
  const bar = JSON.parse(await page.evaluate(
    "JSON.stringify(document.getElementById('key-bar').getBoundingClientRect())"));
  check(bar.height > 0 && bar.bottom <= 844 && bar.right <= 390, `the on-screen keys fit the phone (${JSON.stringify(bar)})`);
  await fingers.tapKey(page, 'Enter');
  const at = await pictureToPage(page);
  await fingers.longPress(page, at(320, 175));
  await fingers.tap(page, at(20, 343));   // Find
  await fingers.tap(page, at(195, 343));  // Enter
  await fingers.tap(page, await fingers.centreOf(page, '#type-keys'));
  await page.send('Input.insertText', { text: 'paris' });
  await page.waitFor(kIdle, kPageTimeoutMs);
  await fingers.tapKey(page, 'Enter');
  await fingers.tapKey(page, 'Enter');
  await checkPicture(page, out, 'paris-by-touch', 'at 390 x 844 Paris is found by touch alone');
  // The page, longer than the phone, neither scrolls nor zooms under the
  // fingers on the canvas.
  await fingers.drag(page, at(320, 300), [at(320, 200), at(320, 100)]);
  await fingers.pinch(page, at(320, 175), 60, 160);
  const view = await page.evaluate('`${window.scrollY} ${window.visualViewport.scale}`');
  check(view === '0 1', `a drag and a pinch on the canvas leave the page where it was (scroll, zoom: ${view})`);
  await page.close();
}

// The canvas is a whole number of device pixels a picture column when
// that keeps most of its size; the on-screen keys fit a phone on its side.
async function checkLayout(test) {
  const cases = [
    { viewport: { width: 1920, height: 1080 }, whole: true },
    { viewport: { width: 1280, height: 960 }, whole: false },
  ];
  for (const { viewport, whole } of cases) {
    const page = await test.openIdle('', { viewport });
    const scale = await page.evaluate('window.kestranScale');
    const width = await page.evaluate('Module.canvas.getBoundingClientRect().width');
    check(whole ? scale === Math.round(scale) && scale > 1 : scale > 1.5 && scale !== Math.round(scale),
          `at ${viewport.width} x ${viewport.height} the scale is ${scale} (canvas ${width} pixels wide)`);
    await page.close();
  }
  const page = await test.openIdle('', { touch: true, viewport: { width: 844, height: 390 } });
  const fit = JSON.parse(await page.evaluate(`JSON.stringify([Module.canvas, document.getElementById('key-bar')]
    .map((e) => e.getBoundingClientRect()).map((r) => [r.right, r.bottom, r.height]))`));
  check(fit.every(([right, bottom]) => right <= 844 && bottom <= 390) && fit[0][2] >= 0.85 * 390,
        `on a phone on its side the canvas and the keys fit beside each other (${JSON.stringify(fit)})`);
  await page.close();
}

const activeId = 'document.activeElement?.id';

// The canvas has the keys from the start (its ring shows); F6 gives them
// to the page, whose controls Tab then reaches; a click on the canvas
// takes them back.
async function checkFocus(test) {
  const page = await test.openIdle('');
  const ring = await page.evaluate('getComputedStyle(Module.canvas).outlineStyle');
  check(await page.evaluate(activeId) === 'screen' && ring === 'solid', `the canvas has the keys, with a ring (${ring})`);
  await typeKey(page, { key: 'F6', code: 'F6', windowsVirtualKeyCode: 117 });
  check(await page.evaluate(activeId) === 'full-screen', `F6 leaves the canvas for the full-screen button`);
  // A click on the page's heading leaves the focus nowhere, with Tab going
  // on from there.
  const heading = JSON.parse(await page.evaluate("JSON.stringify(document.querySelector('h1').getBoundingClientRect())"));
  for (const type of ['mousePressed', 'mouseReleased'])
    await page.send('Input.dispatchMouseEvent', { type, x: heading.left + 5, y: heading.top + 5, button: 'left', clickCount: 1 });
  const reached = [await page.evaluate(activeId)];
  for (let i = 0; i < 4 && reached.at(-1) !== 'full-screen'; ++i) {
    await typeKey(page, { key: 'Tab', code: 'Tab', windowsVirtualKeyCode: 9 });
    reached.push(await page.evaluate(activeId));
  }
  check(reached.at(-1) === 'full-screen', `without the canvas's focus Tab reaches the full-screen button (${reached})`);
  const at = await pictureToPage(page);
  for (const type of ['mousePressed', 'mouseReleased'])
    await page.send('Input.dispatchMouseEvent', { type, ...at(320, 20), button: 'left', clickCount: 1 });
  check(await page.evaluate(activeId) === 'screen', 'a click on the canvas gives it the keys again');
  await page.close();
}

// Opened as a file, the page says it must be served, and by what.
async function checkOpenedAsFile(test) {
  const page = await test.browser.newPage();
  await page.send('Page.navigate', { url: `file://${path.join(root, 'build-web/site/index.html')}` });
  await page.waitFor("document.readyState === 'complete'", kPageTimeoutMs);
  const said = await page.evaluate("document.getElementById('message').textContent");
  check(said.includes('must be served') && said.includes('tools/serve-web'), `opened as a file: ${JSON.stringify(said)}`);
  await page.close();
}

// After one visit the page starts without the network: its service worker
// keeps the program and the map files. The manifest reads without errors.
async function checkOffline(shot, out) {
  expectedPictures(shot, out, { name: 'offline', keys: 'Enter' });
  const site = await serveSite();
  const browser = await Browser.launch();
  try {
    const test = new PageTest(browser, site.url);
    const page = await test.openIdle('');
    await page.waitFor('navigator.serviceWorker.controller !== null', kPageTimeoutMs);
    const manifest = await page.send('Page.getAppManifest');
    check(manifest.errors.length === 0 && JSON.parse(manifest.data).icons.length > 0,
          `the web app manifest reads, with icons (${JSON.stringify(manifest.errors)})`);
    site.stop();
    await page.send('Network.enable');
    await page.send('Network.emulateNetworkConditions',
                    { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await page.send('Page.navigate', { url: `${site.url}index.html?utc=${kUtc}&keys=Enter` });
    await page.waitFor(kIdle, kPageTimeoutMs);
    await checkPicture(page, out, 'offline', 'offline, a reload starts the program and draws the first view');
    await page.close();
  } finally {
    await browser.close();
    site.stop();
  }
}

// A new build replaces the kept one whole: on a copy of the site whose
// files change, the new service worker takes over, the old cache goes,
// the open page says a reload brings the new version, and the reload
// gets the new files.
async function checkNewVersion() {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'kestran-site-'));
  fs.cpSync(path.join(root, 'build-web/site'), copy, { recursive: true });
  const site = await serveSite(copy);
  const browser = await Browser.launch();
  const caches = 'caches.keys().then((names) => names.join())';
  try {
    const page = await new PageTest(browser, site.url).openIdle('');
    await page.waitFor('navigator.serviceWorker.controller !== null', kPageTimeoutMs);
    const before = await page.evaluate(caches);
    const worker = path.join(copy, 'service_worker.js');
    const style = path.join(copy, 'kestran.css');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/kVersion = '[^']*'/, "kVersion = 'next'"));
    fs.appendFileSync(style, '\n/* next */\n');
    // Later than the first visit's copies by the server's clock, which
    // counts whole seconds.
    const later = new Date(Date.now() + 10000);
    for (const file of [worker, style]) fs.utimesSync(file, later, later);
    await page.evaluate('navigator.serviceWorker.getRegistration().then((r) => r.update())');
    await page.waitFor("document.getElementById('message').textContent.includes('new version')", kPageTimeoutMs);
    // The new worker deletes the old cache as it starts, just after it
    // takes the page over.
    await page.waitFor(`${caches}.then((names) => names === 'kestran-next')`, 10000).catch(() => {});
    const after = await page.evaluate(caches);
    await page.send('Page.reload');
    await page.waitFor(kIdle, kPageTimeoutMs);
    const styleNow = await page.evaluate("fetch('kestran.css').then((r) => r.text())");
    check(before.startsWith('kestran-') && after === 'kestran-next' && styleNow.includes('/* next */'),
          `a new build replaces the kept one (caches ${before} then ${after}; the reload has its files)`);
    await page.close();
  } finally {
    await browser.close();
    site.stop();
    fs.rmSync(copy, { recursive: true, force: true });
  }
}

// Firefox ESR gives the same pictures as Chromium for the start screen and
// the walkthroughs (each from the address).
async function checkFirefox(test, shot, out) {
  const { firefoxPictures } = await import('./firefox.mjs');
  const cases = pictureCases();
  const { version, pictures } = await firefoxPictures(
    cases.map(({ keys }) => `${test.site}index.html?utc=${kUtc}&keys=${encodeURIComponent(keys)}`));
  cases.forEach(({ name, keys }, i) => {
    expectedPictures(shot, out, { name: `firefox-${name}`, keys });
    writeDataUrl(pictures[i], path.join(out, `firefox-${name}.actual.png`));
    checkSame(out, `firefox-${name}`, `in ${version}, kestran-shot's picture`);
  });
}

// Save! typed after the Paris walkthrough; the next start shows Paris
// again. Keys from the address that reach Save! start from the defaults
// and leave what is kept alone; "reset settings" forgets it.
async function checkSavedSettings(test, shot, out) {
  const save = `${parisKeys()} Esc Esc Right Right Right Right Enter`;
  const folder = scratchData('saved');
  runShot(shot, folder, ['--keys', 'Enter', '--out', path.join(out, 'after-reset.expected.png')]);
  runShot(shot, folder, ['--keys', save]);
  runShot(shot, folder, ['--keys', 'Enter', '--out', path.join(out, 'saved-view.expected.png')]);
  fs.rmSync(folder, { recursive: true, force: true });
  fs.copyFileSync(path.join(out, 'saved-view.expected.png'), path.join(out, 'still-saved.expected.png'));
  // A visit without keys in the address, and Enter typed on it.
  const visit = async (context) => {
    const page = await test.openIdle('', { context });
    await typeKey(page, kNamedKeys.Enter);
    return page;
  };

  const saving = await test.openIdle('');
  for (const event of keyEvents(save)) await typeKey(saving, event);
  await saving.waitFor('window.kestranSettingsStored >= 1', kPageTimeoutMs);
  await saving.close(true);
  const reloaded = await visit(saving);
  await PageTest.savePicture(reloaded, path.join(out, 'saved-view.actual.png'));
  checkSame(out, 'saved-view', 'Save! survives a reload: the saved view comes back');
  await reloaded.close(true);

  // The defaults saved by keys from the address: nothing of it is kept.
  const scripted = await test.openIdle('Enter Esc Left Left Enter', { context: saving });
  const said = await scripted.evaluate("document.getElementById('message').textContent");
  check(said.startsWith('Keys from the address: this run starts from the default settings'),
        `a page with keys= says it starts from the defaults: ${JSON.stringify(said)}`);
  await new Promise((resolve) => setTimeout(resolve, 500));
  const stored = await scripted.evaluate('String(window.kestranSettingsStored)');
  check(stored === 'undefined', `and its Save! keeps nothing in the browser (${stored} saves kept)`);
  await scripted.close(true);
  const later = await visit(saving);
  await PageTest.savePicture(later, path.join(out, 'still-saved.actual.png'));
  checkSame(out, 'still-saved', 'a later visit still shows the view the user saved');

  await later.evaluate("window.testBeforeReset = true; document.getElementById('reset-settings').click()");
  await later.waitFor('window.testBeforeReset === undefined && window.kestranIdle === true', kPageTimeoutMs);
  const search = await later.evaluate('window.location.search');
  await typeKey(later, kNamedKeys.Enter);
  await PageTest.savePicture(later, path.join(out, 'after-reset.actual.png'));
  checkSame(out, 'after-reset', `"reset settings" starts the page again (${JSON.stringify(search)}) with the defaults`);
  await later.close();
}

async function checkQuit(test, shot, out) {
  const quit = 'Enter Esc Left Enter Right Enter';
  const folder = scratchData('quit');
  const closing = runShot(shot, folder, ['--keys', quit]).stdout;
  fs.rmSync(folder, { recursive: true, force: true });
  const page = await test.open(quit);
  await page.waitFor("document.getElementById('end')?.hidden === false", kPageTimeoutMs);
  const shown = await page.evaluate("document.getElementById('end-text').textContent");
  const link = await page.evaluate("document.getElementById('start-again').textContent");
  check(shown === closing && closing.includes('Thank You for using KESTRAN') && link === 'start again',
        `Quit ends the page with the closing text ${JSON.stringify(shown)} and a "${link}" link`);
  await page.close();
}

// Keys kestran-shot would refuse are named on the page, which then starts
// as without keys.
async function checkBadKeys(test, out) {
  const page = await test.openIdle("Enter 'paris");
  const said = await page.evaluate("document.getElementById('message').textContent");
  await PageTest.savePicture(page, path.join(out, 'bad-keys.actual.png'));
  fs.copyFileSync(path.join(out, 'start-screen.expected.png'), path.join(out, 'bad-keys.expected.png'));
  check(said === "keys= in the address: quoted text is not closed: 'paris",
        `a malformed keys= is named on the page: ${JSON.stringify(said)}`);
  checkSame(out, 'bad-keys', 'and the program starts as without keys');
  await page.close();

  // A number beyond its range, such as a wheel run of minutes, is refused so.
  const wheel = await test.openIdle('Enter wheel:-10000');
  const refused = await wheel.evaluate("document.getElementById('message').textContent");
  check(refused === 'keys= in the address: wheel needs -100 to 100 notches, not 0: wheel:-10000',
        `a number out of its range in keys= is named on the page: ${JSON.stringify(refused)}`);
  await wheel.close();
}

// Notes each oscillator the page makes, before the page's own scripts run.
const kToneRecorder = `
  window.testOscillators = [];
  const create = AudioContext.prototype.createOscillator;
  AudioContext.prototype.createOscillator = function () {
    const oscillator = create.call(this);
    window.testOscillators.push(oscillator);
    return oscillator;
  };`;

// A key the menu bar refuses sounds kestran-shot's tone as a square wave,
// but only once a key has been pressed on the page.
async function checkTones(test, shot) {
  const refused = 'Enter Esc x';
  const folder = scratchData('tones');
  const tones = runShot(shot, folder, ['--keys', refused, '--tones']).stdout.match(/^tone .*$/gm) ?? [];
  fs.rmSync(folder, { recursive: true, force: true });
  const page = await test.openIdle(refused, { beforeLoad: kToneRecorder });
  const silent = await page.evaluate('window.testOscillators.length');
  await typeKey(page, { key: 'x', code: 'KeyX', text: 'x', windowsVirtualKeyCode: 88 });
  const sounded = await page.evaluate(
    "window.testOscillators.map((o) => `${o.type} ${o.frequency.value} Hz`).join(', ')");
  const expected = tones.map((line) => `square ${line.split(' ')[1]} Hz`).join(', ');
  check(silent === 0 && tones.length === 1 && sounded === expected,
        `tones: none before the first key press (${silent}), then kestran-shot's ${JSON.stringify(tones)} as ${JSON.stringify(sounded)}`);
  await page.close();
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function measure(test) {
  const loads = [];
  for (let i = 0; i < 3; ++i) {
    const page = await test.openIdle(undefined);
    loads.push(await page.evaluate('window.kestranIdleAtMs'));
    await page.close();
  }
  console.log(`measured: page load to the start screen ${loads.map((ms) => ms.toFixed(0)).join(', ')} ms`);

  const page = await test.openIdle('Enter');
  const frames = [];
  for (let i = 0; i < 25; ++i) {
    await typeKey(page, kNamedKeys.Enter);
    frames.push(await page.evaluate('window.kestranBusyMs'));
  }
  console.log(`measured: the detailed world frame (Enter) median ${median(frames).toFixed(1)} ms, ` +
              `fastest ${Math.min(...frames).toFixed(1)} ms, slowest ${Math.max(...frames).toFixed(1)} ms`);

  await page.send('Performance.enable');
  const taskSeconds = async () => (await page.send('Performance.getMetrics'))
    .metrics.find((m) => m.name === 'TaskDuration').value;
  const before = await taskSeconds();
  const started = Date.now();
  await new Promise((resolve) => setTimeout(resolve, 5000));
  const busy = (await taskSeconds()) - before;
  const share = (100 * busy) / ((Date.now() - started) / 1000);
  console.log(`measured: the idle page's main thread is busy ${share.toFixed(2)} % of the time`);
  await page.close();
}

// Each group of checks, by the name --only takes.
const checks = [
  ['pictures', comparePictures],
  ['typed', (test, shot, out) => checkTypedKeys(test, out)],
  ['mouse', checkMouse],
  ['touch', checkTouch],
  ['paris-by-touch', checkParisByTouch],
  ['layout', (test) => checkLayout(test)],
  ['focus', (test) => checkFocus(test)],
  ['file', (test) => checkOpenedAsFile(test)],
  ['offline', (test, shot, out) => checkOffline(shot, out)],
  ['new-version', () => checkNewVersion()],
  ['firefox', checkFirefox],
  ['save', checkSavedSettings],
  ['quit', checkQuit],
  ['bad-keys', (test, shot, out) => checkBadKeys(test, out)],
  ['tones', (test, shot) => checkTones(test, shot)],
  ['measure', (test) => measure(test)],
];

async function main() {
  const { shot, out, only } = options();
  fs.rmSync(out, { recursive: true, force: true });
  fs.mkdirSync(out, { recursive: true });
  const site = await serveSite();
  const browser = await Browser.launch();
  try {
    const test = new PageTest(browser, site.url);
    for (const [name, run] of checks)
      if (!only || only.includes(name)) await run(test, shot, out);
  } finally {
    await browser.close();
    site.stop();
  }
  if (failures.length) {
    console.error(`browser test: ${failures.length} failed; the pictures are in ${out}`);
    process.exit(1);
  }
  console.log('browser test: all passed');
}

await main();
