// A large model opened in the page: read by the page's model worker while the page keeps
// drawing, with the bar along the canvas's bottom, and a second model cancelling the first.
//   node web_model_load.mjs TEST PAGE_FOLDER      (TEST: see `tests` below; exit status 0 = pass)
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { consoleText, openPage } from './harness.mjs';
import { check, noGlErrors, runTests } from './checks.mjs';
import { pixel } from './pictures.mjs';
import { readPng } from './png.mjs';

// A grid of side n: 2 n^2 triangles. At n = 1000, the 2,000,000 triangles a model may have in
// 57 MB, more than a second of reading on the page's own thread.
function grid(n) {
  const lines = [];
  for (let j = 0; j <= n; ++j) for (let i = 0; i <= n; ++i) lines.push(`v ${i} ${(i * j) % 7} ${j}`);
  for (let j = 0; j < n; ++j) {
    for (let i = 0; i < n; ++i) {
      const a = j * (n + 1) + i + 1, b = a + 1, c = a + n + 1, d = c + 1;
      lines.push(`f ${a} ${c} ${b}`, `f ${b} ${c} ${d}`);
    }
  }
  return Buffer.from(lines.join('\n') + '\n');
}
const SIDE = 1000;
const TRIANGLES = 2 * SIDE * SIDE;
// The longest a frame may be held while the model loads: read on the page's own thread, this
// file holds one for 1.15 s; the worker's reading leaves frames of at most 0.3 s (the copies of
// the file and of the mesh handed over).
const LONGEST_FRAME_MS = 700;

// Opens a file with the page's Open, from a folder of this run's own (Playwright hands over
// larger files from disk than from memory; the page reads them later, so the folder stays
// until the run ends).
const folder = mkdtempSync(join(tmpdir(), 'litscene-model-'));
process.on('exit', () => rmSync(folder, { recursive: true, force: true }));
async function openModel(page, name, bytes) {
  writeFileSync(join(folder, name), bytes);
  await page.setInputFiles('#content-open', join(folder, name));
}
async function waitForLine(page, text) {
  await page.waitForFunction((text) => document.getElementById('console').textContent.includes(text), text,
                             { timeout: 120000 });
}

// The canvas's bottom right pixel while a load runs: the bar's dark trough (31 31 36), in a
// screenshot of the canvas's last rows.
async function troughShown(page) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: Math.round(r.left), y: Math.round(r.bottom) - 4, width: Math.round(r.width), height: 4 };
  });
  const image = readPng(await page.screenshot({ clip: box }));
  const [r, g, b] = pixel(image, image.width - 1, 1);
  return Math.abs(r - 31) <= 3 && Math.abs(g - 31) <= 3 && Math.abs(b - 36) <= 3;
}

const tests = {
  // The frames go on while the worker reads; the bar shows; the model is in with its line.
  async worker_load({ browser, url }) {
    const page = await openPage(browser, url + 'index.html');
    const big = grid(SIDE);
    // The time between frames from the page's taking the file until the model is in (the
    // test's own handing over of the file holds the page before that; the frame that shows the
    // model first, with half a million triangles to draw in software, is the scene's).
    await page.evaluate(() => {
      window.frameGaps = [];
      document.getElementById('content-open').addEventListener('change', () => {
        // The clock when each frame's callbacks run (a frame's own time stamp is when it
        // began, which for the first one is before the file was handed over).
        let last = performance.now();
        const tick = () => {
          const now = performance.now();
          window.frameGaps.push(Math.round(now - last));
          last = now;
          if (!document.getElementById('console').textContent.includes('Model loaded: big.obj')) requestAnimationFrame(tick);
        };
        requestAnimationFrame(tick);
      }, { capture: true, once: true });
    });
    await openModel(page, 'big.obj', big);
    let barSeen = false;
    for (let k = 0; k < 200 && !barSeen; ++k) {
      barSeen = await troughShown(page);
      if ((await consoleText(page)).includes('Model loaded: big.obj')) break;
    }
    check(barSeen, 'the bar along the bottom while the model loads');
    await waitForLine(page, `Model loaded: big.obj (${TRIANGLES} triangles).`);
    const gaps = await page.evaluate(() => window.frameGaps);
    const longest = Math.max(...gaps);
    check(longest < LONGEST_FRAME_MS, `the longest of ${gaps.length} frames while the model loaded: ${longest} ms` +
          ` (${gaps.join(' ')})`);
    check(!(await troughShown(page)), 'no bar once the model is in');
    noGlErrors(await consoleText(page), 'worker load');
    check(page.pageErrors.length === 0, `no page errors (${page.pageErrors.join(' | ')})`);
    await page.close();
  },

  // A second model opened while the first is read: the first ends unsaid, the second is in.
  async worker_cancel({ browser, url }) {
    const page = await openPage(browser, url + 'index.html');
    await openModel(page, 'big.obj', grid(SIDE));
    // The page reads a picked file in its own time: the second is picked once the first is
    // being loaded (the bar shows).
    let loading = false;
    for (let k = 0; k < 600 && !loading; ++k) loading = await troughShown(page);
    check(loading, 'the first model is being loaded');
    await openModel(page, 'small.obj', Buffer.from('v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n'));
    await waitForLine(page, 'Model loaded: small.obj (1 triangle).');
    // Long enough for a reading that went on to end.
    await page.waitForTimeout(5000);
    const text = await consoleText(page);
    check(!text.includes('big.obj'), `nothing said of the cancelled model: ${text.split('\n').filter((l) => l.includes('big.obj')).join(' | ')}`);
    check(page.pageErrors.length === 0, `no page errors (${page.pageErrors.join(' | ')})`);
    await page.close();
  },
};

runTests(tests);
