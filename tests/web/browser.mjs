// Debian's chromium, headless, driven through the Chrome DevTools Protocol over a pipe (no
// network port, no npm package): launch it, open one page, and send it commands.
import { spawn } from 'node:child_process';
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

// The chromium to run: $CHROMIUM, else the first of chromium or chromium-browser on the PATH.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const path = join(dir, name);
      try {
        accessSync(path, constants.X_OK);
        return path;
      } catch {}
    }
  }
  return null;
}

export class Browser {
  // Starts chromium with a fresh profile and a window of WIDTH x HEIGHT. Software WebGL 2
  // (SwiftShader through ANGLE), as a machine without a GPU has; `flags` are chromium's more.
  static async launch(executable, { width, height, log = () => {}, flags = [] }) {
    const profile = mkdtempSync(join(tmpdir(), 'rescuerig-chromium-'));
    const args = [
      '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-default-browser-check', '--mute-audio',
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required',
      `--user-data-dir=${profile}`, `--window-size=${width},${height}`, '--remote-debugging-pipe', ...flags,
    ];
    // Chromium will not start as root with its sandbox; as anyone else it keeps it.
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    // In a process group of its own, so that closing it ends its helper processes too.
    const child = spawn(executable, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true });
    const browser = new Browser(child, profile, log);
    child.stderr.on('data', (d) => log(`chromium: ${d.toString().trimEnd()}`));
    await browser.attach(width, height);
    return browser;
  }

  constructor(child, profile, log) {
    this.child = child;
    this.profile = profile;
    this.log = log;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.session = undefined;
    let buffer = Buffer.alloc(0);
    child.stdio[4].on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      let end;
      while ((end = buffer.indexOf(0)) >= 0) {
        const message = JSON.parse(buffer.subarray(0, end).toString());
        buffer = buffer.subarray(end + 1);
        this.receive(message);
      }
    });
    this.exited = new Promise((done) => child.once('exit', done));
    child.once('exit', (code) => {
      for (const { fail } of this.pending.values()) fail(new Error(`chromium exited (${code})`));
      this.pending.clear();
    });
  }

  receive(message) {
    if (message.id && this.pending.has(message.id)) {
      const { done, fail, method } = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) fail(new Error(`${method}: ${message.error.message}`));
      else done(message.result);
    } else if (message.method) {
      for (const listener of this.listeners) listener(message);
    }
  }

  // Sends a command to the page (or to the browser itself with `browser` set).
  send(method, params = {}, { browser = false } = {}) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (!browser && this.session) message.sessionId = this.session;
    return new Promise((done, fail) => {
      this.pending.set(id, { done, fail, method });
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  on(method, handler) {
    this.listeners.push((m) => m.method === method && handler(m.params));
  }

  async attach(width, height) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' }, { browser: true });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true }, { browser: true });
    this.session = sessionId;
    await this.send('Page.enable');
    await this.send('Runtime.enable');
    await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false });
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  }

  // The value of a JavaScript expression in the page (awaited when it is a promise).
  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate',
      { expression, awaitPromise: true, returnByValue: true });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }

  async navigate(url) {
    const loaded = new Promise((done) => this.on('Page.loadEventFired', done));
    await this.send('Page.navigate', { url });
    await loaded;
  }

  async reload() {
    const loaded = new Promise((done) => this.on('Page.loadEventFired', done));
    await this.send('Page.reload', { ignoreCache: false });
    await loaded;
  }

  // The page as a PNG, in a Buffer.
  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(data, 'base64');
  }

  async tap(x, y) {
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  async click(x, y) {
    for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased'])
      await this.send('Input.dispatchMouseEvent', { type, x, y, button: type === 'mouseMoved' ? 'none' : 'left', clickCount: 1 });
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close', {}, { browser: true }), new Promise((r) => setTimeout(r, 3000))]);
    } catch {}
    if (this.child.exitCode === null) this.child.kill('SIGKILL');
    await this.exited;
    try {
      process.kill(-this.child.pid, 'SIGKILL');  // helpers that outlived the browser
    } catch {}
    try {
      rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    } catch (error) {
      this.log(`the profile ${this.profile} stays: ${error.message}`);
    }
  }
}
