// A DevTools protocol session with a headless Chromium of the system, over
// the browser's debugging pipe: JSON messages ended by a NUL byte, sent on
// the browser's file descriptor 3 and received on 4. No network port is
// opened and nothing is downloaded.

import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

function chromiumArguments(profile) {
  const args = [
    '--headless', '--disable-gpu', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run',
    '--no-default-browser-check', '--disable-extensions', '--mute-audio',
    `--user-data-dir=${profile}`, '--remote-debugging-pipe', 'about:blank',
  ];
  // The sandbox cannot start as root; elsewhere it stays on.
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
  return args;
}

export class Browser {
  static async launch(binary = process.env.KESTRAN_CHROMIUM || 'chromium') {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kestran-chromium-'));
    const child = spawn(binary, chromiumArguments(profile),
                        { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const browser = new Browser(child, profile);
    await browser.send('Target.setDiscoverTargets', { discover: false });
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.stderr = '';
    let buffered = '';
    child.stderr.on('data', (chunk) => { this.stderr += chunk; });
    child.stdio[4].on('data', (chunk) => {
      buffered += chunk.toString('utf8');
      let end;
      while ((end = buffered.indexOf('\0')) >= 0) {
        this.dispatch(JSON.parse(buffered.slice(0, end)));
        buffered = buffered.slice(end + 1);
      }
    });
    child.on('exit', (code) => {
      for (const { reject } of this.pending.values())
        reject(new Error(`chromium ended (${code}): ${this.stderr.slice(-2000)}`));
      this.pending.clear();
    });
  }

  dispatch(message) {
    if (message.id !== undefined) {
      const waiting = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (!waiting) return;
      if (message.error) waiting.reject(new Error(`${waiting.method}: ${message.error.message}`));
      else waiting.resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  // Every event of one session, as (method, params).
  onEvent(sessionId, listener) {
    this.listeners.push((message) => {
      if (message.sessionId === sessionId && message.method) listener(message.method, message.params);
    });
  }

  // A page in a browser context of its own: its storage starts empty and
  // is shared only with the pages opened in `context` (a Page's).
  async newPage(context = undefined) {
    const browserContextId = context?.browserContextId ??
      (await this.send('Target.createBrowserContext')).browserContextId;
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank', browserContextId });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    return new Page(this, browserContextId, targetId, sessionId);
  }

  async close() {
    const ended = new Promise((resolve) => this.child.once('exit', resolve));
    this.send('Browser.close').catch(() => {});
    const timer = setTimeout(() => this.child.kill('SIGKILL'), 5000);
    await ended;
    clearTimeout(timer);
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

export class Page {
  constructor(browser, browserContextId, targetId, sessionId) {
    this.browser = browser;
    this.browserContextId = browserContextId;
    this.targetId = targetId;
    this.sessionId = sessionId;
    this.console = [];
    browser.onEvent(sessionId, (method, params) => {
      if (method === 'Runtime.consoleAPICalled')
        this.console.push(params.args.map((a) => a.value ?? a.description).join(' '));
      if (method === 'Runtime.exceptionThrown')
        this.console.push(`exception: ${params.exceptionDetails.exception?.description ?? params.exceptionDetails.text}`);
    });
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  // Closes the page; `keepContext` keeps its storage for a next page.
  async close(keepContext = false) {
    await this.browser.send('Target.closeTarget', { targetId: this.targetId });
    if (!keepContext)
      await this.browser.send('Target.disposeBrowserContext', { browserContextId: this.browserContextId });
  }

  // The value of a page expression; promises are awaited.
  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate',
      { expression, awaitPromise: true, returnByValue: true });
    if (exceptionDetails)
      throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }

  // Polls the expression until it is true or the time is up.
  async waitFor(expression, timeoutMs) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      if (await this.evaluate(expression)) return;
      if (Date.now() > until) throw new Error(`timed out after ${timeoutMs} ms waiting for ${expression}`);
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  }
}
