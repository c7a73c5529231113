// Pictures of the whole web page in headless Chromium, for the README: a
// phone upright and on its side (touch, so the on-screen keys show) and a
// desktop window, each after the first line of the Find Paris walkthrough
// and Esc, which shows the menu bar.
//
//   node tests/web/page_screenshots.mjs DIR

import fs from 'node:fs';
import path from 'node:path';

import { Browser } from './cdp_pipe.mjs';
import { serveSite } from './site_server.mjs';

const kKeys = "Enter Esc Enter Right Enter 'paris' Enter Enter Esc";
const kShots = [
  { name: 'phone-portrait', width: 390, height: 844, scale: 2, touch: true },
  { name: 'phone-landscape', width: 844, height: 390, scale: 2, touch: true },
  { name: 'desktop', width: 1280, height: 800, scale: 1, touch: false },
];

async function shoot(browser, site, folder, { name, width, height, scale, touch }) {
  const page = await browser.newPage();
  await page.send('Page.enable');
  await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: scale, mobile: touch });
  if (touch) await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await page.send('Page.navigate',
                  { url: `${site.url}index.html?utc=2025-12-21T12:00:00Z&keys=${encodeURIComponent(kKeys)}` });
  await page.waitFor('window.kestranIdle === true', 60000);
  const { data } = await page.send('Page.captureScreenshot', { format: 'png' });
  fs.writeFileSync(path.join(folder, `${name}.png`), Buffer.from(data, 'base64'));
  await page.close();
}

const folder = path.resolve(process.argv[2] ?? 'docs/images/web');
fs.mkdirSync(folder, { recursive: true });
const site = await serveSite();
const browser = await Browser.launch();
try {
  for (const shot of kShots) await shoot(browser, site, folder, shot);
} finally {
  await browser.close();
  site.stop();
}
console.log(`page screenshots: ${kShots.map((s) => `${s.name}.png`).join(', ')} in ${folder}`);
