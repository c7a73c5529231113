// The page in a second browser: Debian's Firefox ESR, headless, driven
// over WebDriver BiDi by puppeteer-core (npm, installed by tools/test-web
// into tests/web/node_modules; it downloads no browser).

import { execFileSync } from 'node:child_process';

import puppeteer from 'puppeteer-core';

const kTimeoutMs = 60000;

function firefoxPath() {
  const name = process.env.KESTRAN_FIREFOX || 'firefox-esr';
  return execFileSync('sh', ['-c', `command -v "${name}"`], { encoding: 'utf8' }).trim();
}

// The canvas as a PNG data URL once the program waits for input, for each
// page address; `viewport` as in the Chromium checks.
export async function firefoxPictures(urls, viewport = { width: 1024, height: 800 }) {
  const browser = await puppeteer.launch({ browser: 'firefox', executablePath: firefoxPath(), headless: true });
  try {
    const pictures = [];
    for (const url of urls) {
      const context = await browser.createBrowserContext();  // its storage starts empty
      const page = await context.newPage();
      await page.setViewport(viewport);
      await page.goto(url, { waitUntil: 'domcontentloaded', timeout: kTimeoutMs });
      await page.waitForFunction('window.kestranIdle === true', { timeout: kTimeoutMs, polling: 20 });
      pictures.push(await page.evaluate("Module.canvas.toDataURL('image/png')"));
      await context.close();
    }
    return { version: await browser.version(), pictures };
  } finally {
    await browser.close();
  }
}
