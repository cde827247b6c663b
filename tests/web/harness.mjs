// The browser tests' harness: a static server on 127.0.0.1 for the built page, Chromium
// through Playwright (software WebGL 2 by SwiftShader), the canvas's pixels, the console pane.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { delimiter, extname, join, normalize } from 'node:path';
import { chromium } from 'playwright-core';
import { readPng } from './png.mjs';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

// Serves folder on 127.0.0.1 at a free port; resolves to { url, close }.
export function serveFolder(folder) {
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(folder, path === '/' ? 'index.html' : path);
    try {
      if (!file.startsWith(folder) || !(await stat(file)).isFile()) throw new Error('no file');
      response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream',
                                'Cache-Control': 'no-store' });
      response.end(await readFile(file));
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
    }));
  });
}

// The Chromium found on PATH, as the machine's own browser.
export function chromiumOnPath() {
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = join(dir, name);
      if (existsSync(candidate)) return candidate;
    }
  }
  return null;
}

export async function launchBrowser(extraArgs = []) {
  const executablePath = chromiumOnPath();
  if (!executablePath) throw new Error('no chromium on PATH (./tools/install_deps.sh --web)');
  // Headless Chromium needs no display; given one that is not there (a DISPLAY left over
  // from another shell), its GPU process fails and WebGL with it.
  const env = { ...process.env };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  return chromium.launch({
    executablePath, headless: true, timeout: 30000, env,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           ...extraArgs],
  });
}

// Opens url in a new page; beforeMain (a function of the program's FS, run in the page)
// may change the packed files before the program starts.
export async function openPage(browser, url, { beforeMain, waitReady = true } = {}) {
  const page = await browser.newPage({ viewport: { width: 1400, height: 1200 }, deviceScaleFactor: 1 });
  const pageErrors = [];
  page.on('pageerror', (error) => pageErrors.push(String(error)));
  if (beforeMain) await page.addInitScript(`window.litsceneBeforeMain = ${beforeMain.toString()};`);
  await page.goto(url);
  if (waitReady) {
    await page.waitForFunction(() => document.body.dataset.ready === '1', null, { timeout: 60000 });
    await page.focus('#canvas');
  }
  page.pageErrors = pageErrors;
  return page;
}

// The canvas (or another element of the page) as { width, height, rgb }, once the picture has
// settled and the browser has shown two more frames.
export async function canvasPixels(page, selector = '#canvas') {
  // The settled picture: a new lighting state's own program compiled (see litsceneSettled).
  await page.waitForFunction(() => !window.litsceneSettled || window.litsceneSettled(), null, { timeout: 30000 });
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const box = await page.evaluate((selector) => {
    const r = document.querySelector(selector).getBoundingClientRect();
    return { x: Math.round(r.left), y: Math.round(r.top), width: r.width, height: r.height };
  }, selector);
  return readPng(await page.screenshot({ clip: box }));
}

export async function consoleText(page) { return page.textContent('#console'); }

// Presses key count times on the canvas, then lets the program draw.
export async function press(page, key, count = 1) {
  for (let i = 0; i < count; ++i) await page.keyboard.press(key);
}

// The lighting panel's control labelled label (as given to ImGui) in its latest drawing, as
// { x0, y0, x1, y1, window: { x0, y0, x1, y1 } } in canvas pixels (x1, y1 excluded); waits
// until the panel has been drawn with it.
export async function panelItem(page, label) {
  const handle = await page.waitForFunction((label) => {
    const v = [0, 1, 2, 3, 4, 5, 6, 7].map((c) =>
      Module.ccall('litscene_panel_item', 'number', ['string', 'number'], [label, c]));
    return v[0] >= 0 ? v : null;
  }, label, { timeout: 15000, polling: 100 });
  const [x0, y0, x1, y1, wx0, wy0, wx1, wy1] = (await handle.jsonValue()).map(Math.round);
  return { x0, y0, x1, y1, window: { x0: wx0, y0: wy0, x1: wx1, y1: wy1 } };
}

// Clicks the middle of a panel control with the real mouse, optionally with a key held. Once
// ImGui has seen the press and the release over the control (it reads the pointer once a
// frame), the pointer goes to the canvas's far corner, off the panel: nothing highlighted.
export async function clickPanelItem(page, item, { holding } = {}) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { left: b.left, top: b.top };
  });
  if (holding) await page.keyboard.down(holding);
  await page.mouse.click(r.left + (item.x0 + item.x1) / 2, r.top + (item.y0 + item.y1) / 2);
  if (holding) await page.keyboard.up(holding);
  await page.evaluate(() => new Promise((done) => {
    let frames = 3;
    const next = () => (--frames ? requestAnimationFrame(next) : done());
    requestAnimationFrame(next);
  }));
  await page.mouse.move(r.left + 795, r.top + 595);
}

// Drops one file (name, MIME type, bytes) onto the canvas at canvas pixel (x, y), as a file
// dragged from the desktop arrives: a drop event with a DataTransfer at that point.
export async function dropFile(page, { name, type, bytes }, x, y) {
  await page.evaluate(async ({ name, type, bytes, x, y }) => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    const data = new DataTransfer();
    data.items.add(new File([new Uint8Array(bytes)], name, { type }));
    canvas.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true,
                                                 clientX: box.left + x + 0.5, clientY: box.top + y + 0.5 }));
  }, { name, type, bytes: Array.from(bytes), x, y });
}
