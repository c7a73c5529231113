// The site tools/build-web made, served by tools/serve-web on a free port
// of this machine, for a browser test, or a copy of it served the same way.

import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

// `folder`: another folder to serve as tools/serve-web serves the site.
export async function serveSite(folder = undefined) {
  const [command, args] = folder
    ? ['python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '--directory', folder, '0']]
    : [path.join(root, 'tools/serve-web'), ['0']];
  const server = spawn(command, args, { stdio: ['ignore', 'pipe', 'pipe'] });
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
