// The Windows side of the browser tests and the demo: the stand-in host with a show and
// VistaplexRemote, both run under Wine from the win64 build (environment of scripts/winenv.sh:
// VX_BUILD_ROOT, WINEPREFIX, DISPLAY, VX_WINE64).
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
export const buildRoot = path.resolve(root, process.env.VX_BUILD_ROOT ?? 'build');
export const bin64 = path.join(buildRoot, 'win64', 'bin');
const wine64 = process.env.VX_WINE64 ?? '/usr/lib/wine/wine64';
const wineprefix = process.env.WINEPREFIX ?? path.join(buildRoot, 'wineprefix');
const settingsKey = 'HKCU\\Software\\Lumenwald\\VistaplexStandIn';

export function windowsPath(file) {
  return 'Z:' + path.resolve(file).replaceAll('/', '\\');
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Runs a Windows program to its end; its exit code.
export function wine(program, args = [], timeoutMs = 90000) {
  const result = spawnSync(wine64, [program, ...args], { stdio: 'ignore', timeout: timeoutMs });
  return result.status;
}

function wineInBackground(program, args, environment = {}) {
  return spawn(wine64, [program, ...args], { stdio: 'ignore', env: { ...process.env, ...environment } });
}

function setSetting(name, kind, value) {
  wine('reg', ['add', settingsKey, '/v', name, '/t', kind, '/d', value, '/f']);
}

// A free TCP port on the loopback address, as the system hands them out (never a fixed one:
// other test runs may be listening on this machine).
export function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// --- the stand-in host ----------------------------------------------------------------------
export class StandInHost {
  constructor(folder) {
    this.folder = folder;
    this.journal = path.join(folder, 'journal.txt');
    this.exe = path.join(bin64, 'VistaplexHost.exe');
  }

  // Starts the host with its journal in the folder and one show per file (row 1, 2, ...), the
  // n-th on monitor n.
  async start(presentations) {
    fs.mkdirSync(this.folder, { recursive: true });
    fs.rmSync(this.journal, { force: true });
    wine(this.exe, ['/stop'], 60000);
    if (wine(this.exe, ['/regserver']) !== 0) throw new Error('VistaplexHost /regserver failed');
    setSetting('Journal', 'REG_SZ', windowsPath(this.journal));
    setSetting('Version', 'REG_SZ', '16.0');
    setSetting('AddInLoaded', 'REG_DWORD', '1');
    wine('reg', ['delete', settingsKey, '/v', 'RunFailure', '/f']);
    // A host that another test started may still be ending; the new one then exits at once
    // (only one host runs at a time), so it is started again after that one has gone.
    for (let attempt = 1; ; ++attempt) {
      this.process = wineInBackground(this.exe, ['/automation']);
      await this.waitFor(
        () => this.lines('host').some((fields) => fields[1] === 'started') || this.process.exitCode !== null,
        'the host to start');
      if (this.process.exitCode === null) break;
      if (attempt === 3) throw new Error(`VistaplexHost /automation exited with ${this.process.exitCode}`);
      wine(this.exe, ['/stop'], 60000);
    }
    const launcher = path.join(bin64, 'LaunchVistaplex.exe');
    for (const [index, name] of presentations.entries()) {
      const file = path.join(this.folder, name);
      fs.writeFileSync(file, 'stand-in presentation\n');
      const code = wine(launcher, [windowsPath(file), `-m${index + 1}`, '-c1']);
      if (code !== 0) throw new Error(`LaunchVistaplex ${name} exited with ${code}`);
    }
  }

  // A setting of the host (read anew at every call), such as AddInLoaded.
  set(name, kind, value) {
    setSetting(name, kind, value);
  }

  lines(kind) {
    if (!fs.existsSync(this.journal)) return [];
    return fs
      .readFileSync(this.journal, 'utf8')
      .split(/\r?\n/)
      .filter(Boolean)
      .map((line) => line.split('\t'))
      .filter((fields) => fields[0] === kind);
  }

  async waitFor(condition, what, timeoutMs = 60000) {
    const until = Date.now() + timeoutMs;
    while (!condition()) {
      if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
      await sleep(200);
    }
  }

  // The shows as the host reports them now: row -> { slide, mode, title, ... }.
  shows() {
    const before = this.lines('status').length;
    wine(this.exe, ['/status'], 60000);
    const fresh = this.lines('status').slice(before);
    const shows = new Map();
    for (const fields of fresh) {
      const text = fields.slice(1).join(' ');
      if (!text.startsWith('show ')) continue;
      const values = {};
      for (const match of text.matchAll(/(\w+)=("(?:[^"\\]|\\.)*"|\S*)/g))
        values[match[1]] = match[2].startsWith('"') ? match[2].slice(1, -1) : match[2];
      shows.set(Number(values.row), values);
    }
    return shows;
  }

  async stop() {
    wine(this.exe, ['/stop'], 60000);
    await Promise.race([new Promise((resolve) => this.process?.once('exit', resolve)), sleep(20000)]);
    if (this.process?.exitCode === null) this.process.kill();
  }
}

// Runs `action` with HKLM "InstallPath" (64-bit view) set to `folder`, then puts the value back
// as it was.
export async function withInstallPath(folder, action) {
  const key = 'HKLM\\Software\\Lumenwald\\Vistaplex';
  const query = spawnSync(wine64, ['reg', 'query', key, '/v', 'InstallPath', '/reg:64'], { encoding: 'utf8' });
  const before = /InstallPath\s+REG_SZ\s+(.*?)\r?$/m.exec(query.stdout ?? '')?.[1];
  wine('reg', ['add', key, '/v', 'InstallPath', '/t', 'REG_SZ', '/d', folder, '/f', '/reg:64']);
  try {
    return await action();
  } finally {
    if (before !== undefined) wine('reg', ['add', key, '/v', 'InstallPath', '/t', 'REG_SZ', '/d', before, '/f', '/reg:64']);
    else wine('reg', ['delete', key, '/v', 'InstallPath', '/f', '/reg:64']);
  }
}

// The message texts (form "<SP>") of a catalogue file: key -> text as written.
export function catalogueMessages(file) {
  const messages = new Map();
  for (const line of fs.readFileSync(file, 'utf8').replace(/^\uFEFF/, '').split(/\r?\n/)) {
    const match = /^<SP>~([^~]+)~"(.*)"$/.exec(line);
    if (match) messages.set(match[1], match[2]);
  }
  return messages;
}

// --- VistaplexRemote ------------------------------------------------------------------------
// The program's sealed store of token and paired devices, Remote.dat in the Wine user's local
// application data; null when absent.
function pairingFile() {
  const users = path.join(wineprefix, 'drive_c', 'users');
  for (const user of fs.readdirSync(users)) {
    const file = path.join(users, user, 'AppData', 'Local', 'Lumenwald', 'Vistaplex', 'Remote.dat');
    if (fs.existsSync(file)) return file;
  }
  return null;
}

// Removes the store that a run made, and its folders when that leaves them empty (other tests
// expect the prefix's application data as they left it).
function removePairingFile() {
  const file = pairingFile();
  if (!file) return;
  fs.rmSync(file);
  for (let folder = path.dirname(file); path.basename(folder) !== 'Local'; folder = path.dirname(folder)) {
    try {
      fs.rmdirSync(folder);
    } catch {
      return;  // not empty
    }
  }
}

// Presses a button of the window of the program that serves `port` ("show", "revoke"), or
// hides the window ("hide").
function pressInWindow(command, port) {
  const tool = path.join(bin64, 'remote_window_tool.exe');
  const result = spawnSync(wine64, [tool, command, String(port)], { stdio: 'ignore', timeout: 60000 });
  if (result.status !== 0) throw new Error(`remote_window_tool ${command} ${port} ended with ${result.status}`);
}

// The texts of the QR codes on the X display, as a phone's camera would read them off the screen.
function qrCodesOnScreen() {
  const shot = path.join(buildRoot, 'browser', `screen-${process.pid}.png`);
  fs.mkdirSync(path.dirname(shot), { recursive: true });
  const taken = spawnSync('import', ['-window', 'root', shot], { stdio: 'ignore', timeout: 30000 });
  if (taken.status !== 0) throw new Error('no screenshot of the display');
  const read = spawnSync('zbarimg', ['--raw', '-q', '-Sdisable', '-Sqrcode.enable', shot], { encoding: 'utf8' });
  fs.rmSync(shot, { force: true });
  return (read.stdout ?? '').split('\n').filter((line) => line !== '');
}

export class Remote {
  // `environment`: settings for the program's Unix environment, such as LC_ALL for its user's
  // language; `options`: more of its command line, such as --osc-port.
  constructor(port, environment = {}, options = []) {
    this.port = port;
    this.environment = environment;
    this.options = options;
    this.origin = `http://127.0.0.1:${port}`;
    this.exe = path.join(bin64, 'VistaplexRemote.exe');
  }

  // Starts the program on the port and waits until it answers; then shows the token in its
  // window and scans the pairing address from the QR code on the screen.
  async start() {
    if (!fs.existsSync(this.exe)) throw new Error(`${this.exe} is not built`);
    this.madeSettings = pairingFile() === null;
    this.process = wineInBackground(this.exe, ['--port', String(this.port), ...this.options], this.environment);
    const until = Date.now() + 120000;
    for (;;) {
      if (this.process.exitCode !== null) throw new Error(`VistaplexRemote ended with ${this.process.exitCode}`);
      try {
        const response = await fetch(`${this.origin}/api/texts`);
        if (response.ok) break;
      } catch {
        // Not listening yet.
      }
      if (Date.now() > until) throw new Error('VistaplexRemote did not answer within 120 s');
      await sleep(250);
    }
    this.pairingAddress = await this.scanPairingAddress();
  }

  // Presses Show, reads this program's QR code off the screen, and presses Show again to hide it.
  async scanPairingAddress() {
    pressInWindow('show', this.port);
    try {
      const until = Date.now() + 30000;
      for (;;) {
        // With the network allowed the code shows a network address; the token is the same.
        const token = qrCodesOnScreen().map((text) => new RegExp(`^http://[^/]+:${this.port}/#(.+)$`).exec(text)?.[1]).find(Boolean);
        if (token) return `${this.origin}/#${token}`;
        if (Date.now() > until) throw new Error(`no QR code of ${this.origin} on the screen`);
        await sleep(500);
      }
    } finally {
      pressInWindow('show', this.port);
      // Out of the pictures of the monitor below it (a presenter would minimise it).
      pressInWindow('hide', this.port);
    }
  }

  // A controller's key for Authorization: Bearer, made in the window under this name.
  makeKey(name) {
    const tool = path.join(bin64, 'remote_window_tool.exe');
    const result = spawnSync(wine64, [tool, 'key', String(this.port), name], { encoding: 'utf8', timeout: 60000 });
    const key = (result.stdout ?? '').trim();
    if (result.status !== 0 || !key) throw new Error(`remote_window_tool key ${this.port} ended with ${result.status}`);
    return key;
  }

  // Revokes the first paired device in the window.
  revokeFirstDevice() {
    pressInWindow('revoke', this.port);
  }

  async texts() {
    return (await fetch(`${this.origin}/api/texts`)).json();
  }

  // Ends this instance only (the Unix process that Wine started is the Windows process; a
  // taskkill by image name would also end other instances), and removes Remote.dat when its start
  // made it.
  async stop() {
    if (this.process && this.process.exitCode === null && this.process.signalCode === null) {
      const ended = new Promise((resolve) => this.process.once('exit', resolve));
      this.process.kill('SIGTERM');
      await Promise.race([ended, sleep(15000)]);
      if (this.process.exitCode === null && this.process.signalCode === null) this.process.kill('SIGKILL');
    }
    if (this.madeSettings) removePairingFile();
  }
}
