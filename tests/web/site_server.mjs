// The site tools/build-web made, served by tools/serve-web on a free port
// of this machine, for a browser test.

import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

export async function serveSite() {
  const server = spawn(path.join(root, 'tools/serve-web'), ['0'], { stdio: ['ignore', 'pipe', 'pipe'] });
  // The server logs each request there: a full pipe would stop it.
  server.stderr.resume();
  const port = await new Promise((resolve, reject) => {
    let said = '';
    server.stdout.on('data', (chunk) => {
      said += chunk;
      const match = said.match(/port (\d+)/);
      if (match) resolve(Number(match[1]));
    });
    server.on('exit', (code) => reject(new Error(`serve-web ended (${code})`)));
  });
  return { url: `http://127.0.0.1:${port}/`, stop: () => server.kill() };
}
