// Headless Chromium driven over its DevTools protocol: started with a fresh profile, reached
// through the port it writes into that profile, one WebSocket to the browser and a session per
// page. Needs node's WebSocket (node --experimental-websocket on node 20).
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdir, readFile } from 'node:fs/promises';
import { delimiter, join } from 'node:path';

// Chromium from $TIDEWATER_CHROMIUM, else the first chromium (or chromium-browser) on PATH.
export function findChromium() {
  if (process.env.TIDEWATER_CHROMIUM) return process.env.TIDEWATER_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter))
    for (const name of ['chromium', 'chromium-browser'])
      if (dir && existsSync(join(dir, name))) return join(dir, name);
  throw new Error('no chromium on PATH (bash scripts/install-deps.sh web installs Debian\'s; or set TIDEWATER_CHROMIUM)');
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function launch(profile) {
  await mkdir(profile, { recursive: true });
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, '--remote-debugging-port=0',
    '--remote-allow-origins=*', '--window-size=1280,900', '--mute-audio',
    // A page's frames keep their pace even when no one looks at it.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows', 'about:blank',
  ];
  // Chromium will not start as root with its sandbox; users are not root, so only then.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const child = spawn(findChromium(), args, { stdio: ['ignore', 'ignore', 'pipe'] });
  let errors = '';
  child.stderr.on('data', (chunk) => { errors = (errors + chunk).slice(-4000); });
  const exited = new Promise((resolve) => child.once('exit', resolve));
  let address = null;
  for (let tries = 0; tries < 300 && !address; ++tries) {
    if (child.exitCode !== null) break;
    try {
      const [port, path] = (await readFile(join(profile, 'DevToolsActivePort'), 'utf8')).split('\n');
      if (port && path) address = `ws://127.0.0.1:${port.trim()}${path.trim()}`;
    } catch {
      await sleep(100);
    }
  }
  if (!address) {
    child.kill('SIGKILL');
    throw new Error(`Chromium did not start:\n${errors}`);
  }
  const browser = new Browser(await connect(address), child, exited);
  return browser;
}

function connect(address) {
  return new Promise((resolve, reject) => {
    const socket = new WebSocket(address);
    socket.addEventListener('open', () => resolve(socket), { once: true });
    socket.addEventListener('error', () => reject(new Error(`cannot reach Chromium at ${address}`)), { once: true });
  });
}

class Browser {
  constructor(socket, child, exited) {
    this.socket = socket;
    this.child = child;
    this.exited = exited;
    this.next = 1;
    this.waiting = new Map();
    this.listeners = [];
    socket.addEventListener('message', (event) => {
      const message = JSON.parse(event.data);
      if (message.id !== undefined) {
        const call = this.waiting.get(message.id);
        this.waiting.delete(message.id);
        if (!call) return;
        if (message.error) call.reject(new Error(`${call.method}: ${message.error.message}`));
        else call.resolve(message.result);
      } else {
        for (const listen of this.listeners) listen(message);
      }
    });
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.next++;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject, method });
      this.socket.send(JSON.stringify({ id, method, params, ...(sessionId ? { sessionId } : {}) }));
    });
  }

  async open(url) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, targetId, sessionId);
    this.listeners.push((message) => { if (message.sessionId === sessionId) page.heard(message); });
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    await page.send('Emulation.setDeviceMetricsOverride', { width: 1100, height: 800, deviceScaleFactor: 1, mobile: false });
    await page.send('Page.navigate', { url });
    return page;
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), sleep(3000)]);
    } catch { /* it may be gone already */ }
    await Promise.race([this.exited, sleep(5000)]);
    if (this.child.exitCode === null) this.child.kill('SIGKILL');
  }
}

class Page {
  constructor(browser, targetId, sessionId) {
    this.browser = browser;
    this.targetId = targetId;
    this.sessionId = sessionId;
    this.console = [];
  }

  heard(message) {
    if (message.method === 'Runtime.consoleAPICalled')
      this.console.push(message.params.args.map((a) => a.value ?? a.description ?? '').join(' '));
    if (message.method === 'Runtime.exceptionThrown')
      this.console.push(`exception: ${message.params.exceptionDetails.exception?.description ??
                                     message.params.exceptionDetails.text}`);
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  // The value of an expression in the page (a promise is waited for).
  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate',
                                                         { expression, awaitPromise: true, returnByValue: true });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }

  // Waits until the expression is true-ish, and returns its value.
  async until(expression, what, seconds = 60) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const value = await this.evaluate(expression);
      if (value) return value;
      if (Date.now() > end)
        throw new Error(`after ${seconds} s, still waiting for ${what}\n--- the page's console:\n${this.console.join('\n')}`);
      await sleep(100);
    }
  }

  // A click of the mouse's left button at a point of the page.
  async click(x, y) {
    const at = { x, y, button: 'left', clickCount: 1 };
    await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
    await this.send('Input.dispatchMouseEvent', { type: 'mousePressed', ...at });
    await this.send('Input.dispatchMouseEvent', { type: 'mouseReleased', ...at });
  }

  // A tap of one finger at a point of the page.
  async tap(x, y) {
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  async key(key, code, keyCode) {
    for (const type of ['rawKeyDown', 'keyUp'])
      await this.send('Input.dispatchKeyEvent', { type, key, code, windowsVirtualKeyCode: keyCode });
  }

  close() { return this.browser.send('Target.closeTarget', { targetId: this.targetId }); }
}
