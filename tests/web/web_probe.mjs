// The pixel inspector in the page: one test a run.
//   node web_probe.mjs TEST PAGE_FOLDER      (TEST: see `tests` below; exit status 0 = pass)
// A right-click (the real mouse of Chromium) and a long press (real touch events, CDP
// Input.dispatchTouchEvent) print the inspection to the console pane and the message line.
import { canvasPixels, consoleText, openPage, panelItem, press } from './harness.mjs';
import { check, noGlErrors, runTests } from './checks.mjs';
import { differingPixels, pixel } from './pictures.mjs';

// The lines of the next inspection printed after the console's first `seen` lines: from
// "Pixel X,Y: " to the colour line, with X and Y. The page maps the pointer's CSS position to a
// canvas pixel itself (the canvas may sit at a fraction of a CSS pixel), so the pixel is taken
// from the first line and checked to be the one aimed at, or its neighbour.
async function nextInspection(page, seen) {
  await page.waitForFunction((seen) => {
    const lines = document.getElementById('console').textContent.split('\n').slice(seen);
    const first = lines.findIndex((l) => l.startsWith('Pixel '));
    return first >= 0 && lines.slice(first).some((l) => l.startsWith('colour: '));
  }, seen, { timeout: 15000 });
  const lines = (await consoleText(page)).split('\n').slice(seen);
  const first = lines.findIndex((l) => l.startsWith('Pixel '));
  const last = lines.findIndex((l, i) => i > first && l.startsWith('colour: '));
  const [, x, y] = /^Pixel (\d+),(\d+): /.exec(lines[first]).map(Number);
  return { lines: lines.slice(first, last + 1), x, y };
}
const consoleLines = async (page) => (await consoleText(page)).split('\n').length - 1;

// The inspection of the pixel aimed at (x, y): its title, its computed colour within 2/255 of
// the one on screen, which is within 2 of the canvas's pixel as a screenshot shows it (before
// the vectors came), and a line for light 1.
function checkInspection({ lines, x: px, y: py }, x, y, name, before, label) {
  check(Math.abs(px - x) <= 1 && Math.abs(py - y) <= 1, `${label}: pixel ${px},${py} inspected, aimed at ${x},${y}`);
  check(lines[0] === `Pixel ${px},${py}: ${name}`, `${label}: the first line is "${lines[0]}"`);
  const m = /^colour: computed (\d+) (\d+) (\d+), on screen (\d+) (\d+) (\d+)$/.exec(lines[lines.length - 1]);
  check(m !== null, `${label}: the last line is "${lines[lines.length - 1]}"`);
  if (!m) return;
  const computed = m.slice(1, 4).map(Number), shown = m.slice(4, 7).map(Number);
  const canvas = pixel(before, px, py);
  check(computed.every((c, i) => Math.abs(c - shown[i]) <= 2), `${label}: computed ${computed} against on screen ${shown}`);
  check(shown.every((c, i) => Math.abs(c - canvas[i]) <= 2), `${label}: on screen ${shown}, the canvas shows ${canvas}`);
  check(lines.some((l) => /^light 1 \(point, on\): l \(/.test(l)), `${label}: a line for light 1`);
}

async function canvasCorner(page) {
  return page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { left: b.left, top: b.top };
  });
}

const tests = {
  // A right-click on Jupiter with the panel open: the inspection in the console pane, on the
  // message line and in the panel's Pixel section, and its vectors drawn there. With the
  // panel closed a right-click does nothing.
  async right_click({ browser, url }) {
    const page = await openPage(browser, url + 'index.html');
    await press(page, 'r');
    const corner = await canvasCorner(page);
    const [x, y] = [520, 385];
    await page.mouse.click(corner.left + x + 0.5, corner.top + y + 0.5, { button: 'right' });
    await canvasPixels(page);
    check(!(await consoleText(page)).includes('Pixel '), 'a right-click with the panel closed inspects nothing');

    await press(page, 'F1');
    await panelItem(page, 'emissive');
    await page.mouse.move(corner.left + 795, corner.top + 595);
    const before = await canvasPixels(page);
    const seen = await consoleLines(page);
    await page.mouse.click(corner.left + x + 0.5, corner.top + y + 0.5, { button: 'right' });
    const inspected = await nextInspection(page, seen);
    checkInspection(inspected, x, y, 'Jupiter', before, 'right-click');
    const message = await page.textContent('#message-text');
    check(message.startsWith(inspected.lines[0]), `the message line shows the inspection ("${message.slice(0, 60)}")`);
    await panelItem(page, 'Pixel');
    await page.mouse.move(corner.left + 795, corner.top + 595);
    const after = await canvasPixels(page);
    const vectors = differingPixels(after, before, [x - 80, y - 80, x + 80, y + 80], 8);
    check(vectors > 20, `the point's vectors are drawn around it (${vectors} pixels changed)`);
    noGlErrors(await consoleText(page), 'right-click');
    check(page.pageErrors.length === 0, `no page errors (${page.pageErrors.join(' | ')})`);
    await page.close();
  },

  // On a touch screen a finger held still on the wall inspects it; a quick tap does not.
  async long_press({ browser, url }) {
    const context = await browser.newContext({ viewport: { width: 1400, height: 1200 }, deviceScaleFactor: 1,
                                               hasTouch: true });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.goto(url + 'index.html');
    await page.waitForFunction(() => document.body.dataset.ready === '1', null, { timeout: 60000 });
    await page.focus('#canvas');
    await page.waitForFunction(() => window.litscenePage.isRunning(), null, { timeout: 15000 });
    const cdp = await context.newCDPSession(page);
    await press(page, 'r');
    await press(page, 'F1');
    await panelItem(page, 'emissive');
    const corner = await canvasCorner(page);
    const touch = async (x, y, heldMs) => {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart',
                                                   touchPoints: [{ x: corner.left + x + 0.5, y: corner.top + y + 0.5, id: 0 }] });
      await page.waitForTimeout(heldMs);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    };
    await touch(560, 460, 50);
    await page.waitForTimeout(800);
    check(!(await consoleText(page)).includes('Pixel '), 'a quick tap inspects nothing');

    const before = await canvasPixels(page);
    const seen = await consoleLines(page);
    await touch(500, 260, 900);
    checkInspection(await nextInspection(page, seen), 500, 260, 'Back wall', before, 'long press');
    noGlErrors(await consoleText(page), 'long press');
    check(errors.length === 0, `no page errors (${errors.join(' | ')})`);
    await context.close();
  },
};

runTests(tests);
