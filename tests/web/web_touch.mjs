// The page on any screen and by touch, and files opened in the page: one test a run.
//   node web_touch.mjs TEST PAGE_FOLDER      (TEST: see `tests` below; exit status 0 = pass)
// Touches are real touch events of Chromium (CDP Input.dispatchTouchEvent) in a context with
// a touch screen.
import { canvasPixels, consoleText, panelItem, press } from './harness.mjs';
import { MARKERS, MARKER_TOLERANCE, check, near, noGlErrors, runTests } from './checks.mjs';
import { differingPixels, pixel, predict } from './pictures.mjs';
import { markerCovers, markerPlaces } from './markers.mjs';
import { solidPng } from './png.mjs';

const VIEW = [0, 0.25, 0];
const PER_PIXEL = 0.25 * Math.PI / 180;  // the mouse's turn per pixel

// A page in a context of its own: viewport, device pixel ratio, touch screen.
async function openIn(browser, url, { width = 1400, height = 1200, ratio = 1, touch = false, mobile = false } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: ratio,
                                             hasTouch: touch, isMobile: mobile });
  const page = await context.newPage();
  page.pageErrors = [];
  page.on('pageerror', (error) => page.pageErrors.push(String(error)));
  await page.goto(url + 'index.html');
  await page.waitForFunction(() => document.body.dataset.ready === '1', null, { timeout: 60000 });
  await page.focus('#canvas');
  // The canvas takes its device-pixel size in the frame after the first.
  await page.waitForFunction(() => window.litscenePage.isRunning(), null, { timeout: 15000 });
  await canvasPixels(page);
  page.cdp = await context.newCDPSession(page);
  return page;
}

async function closePage(page, label) {
  noGlErrors(await consoleText(page), label);
  check(page.pageErrors.length === 0, `${label}: no page errors (${page.pageErrors.join(' | ')})`);
  await page.context().close();
}

async function canvasBox(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    const b = c.getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height, pixelsWide: c.width, pixelsHigh: c.height };
  });
}

// Fingers (CSS pixels from the canvas's top left) through a series of positions: each step
// is a list of [x, y], one for each finger; all are lifted at the end.
async function touchPath(page, steps) {
  const box = await canvasBox(page);
  const points = (step) => step.map(([x, y], id) => ({ x: box.left + x, y: box.top + y, id }));
  await page.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(steps[0]) });
  for (const step of steps.slice(1))
    await page.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points(step) });
  await page.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

const tap = (page, x, y) => touchPath(page, [[[x, y]]]);

// Each point light's ball where the camera puts it in a picture of width x height.
function checkBalls(image, view, shown, label) {
  MARKERS.forEach((marker, i) => {
    const p = predict(view[0], view[1], view[2], marker.world, image.width, image.height);
    const r = Math.floor(p.radius * 0.5);
    const at = [[p.column, p.row], [p.column - r, p.row], [p.column + r, p.row], [p.column, p.row - r], [p.column, p.row + r]];
    const found = at.every(([x, y]) => near(image, x, y, marker.rgb, MARKER_TOLERANCE));
    check(shown[i] ? found : !near(image, p.column, p.row, marker.rgb, MARKER_TOLERANCE),
          `${label}: ball ${i} ${shown[i] ? 'in' : 'gone from'} (${p.column}, ${p.row}) of ${image.width} x ${image.height}`);
  });
}

// Two pictures of the same view by the same renderer: only float rounding of the summed steps
// may move a pixel at an edge (none measured).
const SAME_VIEW_PIXELS = 20;

const tests = {
  // At ratio 2 the 800 x 600 CSS canvas is drawn at 1600 x 1200: the balls where the camera
  // puts them at that size, a mouse drag turning the view as far per CSS pixel as at ratio 1,
  // the panel's boxes twice as big as at ratio 1 and its clicks landing.
  async sharp({ browser, url }) {
    const boxes = {};
    for (const ratio of [1, 2]) {
      const page = await openIn(browser, url, { ratio });
      await press(page, 'r');
      const box = await canvasBox(page);
      check(box.width === 800 && box.height === 600 && box.pixelsWide === 800 * ratio && box.pixelsHigh === 600 * ratio,
            `ratio ${ratio}: canvas ${box.width} x ${box.height} CSS pixels, ${box.pixelsWide} x ${box.pixelsHigh} pixels`);
      const image = await canvasPixels(page);
      check(image.width === 800 * ratio, `ratio ${ratio}: the screenshot is ${image.width} pixels wide`);
      checkBalls(image, VIEW, [1, 1, 1], `ratio ${ratio}`);
      // A drag of 80 CSS pixels to the left turns the eye by 80 times the mouse's angle.
      await page.mouse.move(box.left + 400, box.top + 300);
      await page.mouse.down();
      await page.mouse.move(box.left + 320, box.top + 300, { steps: 4 });
      await page.mouse.up();
      const view = [80 * PER_PIXEL, 0.25, 0];
      checkBalls(await canvasPixels(page), view, [1, 1, 1], `ratio ${ratio}, dragged 80 CSS pixels`);
      // The pointer lands where the panel draws: a click on "emissive" turns the balls black.
      await press(page, 'F1');
      const item = boxes[ratio] = await panelItem(page, 'emissive');
      await page.mouse.click(box.left + (item.x0 + item.x1) / 2 / ratio, box.top + (item.y0 + item.y1) / 2 / ratio);
      const ball = predict(view[0], view[1], view[2], MARKERS[2].world, 800 * ratio, 600 * ratio);
      const clicked = await canvasPixels(page);
      check(near(clicked, ball.column, ball.row, [0, 0, 0], 2),
            `ratio ${ratio}: a click on "emissive" turns the right ball black (${pixel(clicked, ball.column, ball.row)})`);
      await closePage(page, `ratio ${ratio}`);
    }
    // ScaleAllSizes and the font's metrics round to whole pixels: within 2 pixels of twice.
    const [a, b] = [boxes[1], boxes[2]];
    const twice = (one, two) => Math.abs(two - 2 * one) <= 2;
    check(twice(a.x0, b.x0) && twice(a.y0, b.y0) && twice(a.x1 - a.x0, b.x1 - b.x0) && twice(a.y1 - a.y0, b.y1 - b.y0),
          `the panel's "emissive" box at ratio 2 (${b.x0}, ${b.y0}, ${b.x1 - b.x0} x ${b.y1 - b.y0}) is twice ` +
          `the one at ratio 1 (${a.x0}, ${a.y0}, ${a.x1 - a.x0} x ${a.y1 - a.y0})`);
  },

  // The canvas follows the page: a narrower window gives a smaller picture, drawn at its new
  // size; a new pixel ratio (another screen) draws it again at that ratio. The balls are where
  // the camera puts them each time.
  async resize({ browser, url }) {
    const page = await openIn(browser, url);
    const sizes = [];
    await page.setViewportSize({ width: 700, height: 1000 });
    await canvasPixels(page);
    sizes.push(await canvasBox(page));
    await page.cdp.send('Emulation.setDeviceMetricsOverride', { width: 700, height: 1000, deviceScaleFactor: 2, mobile: false });
    await page.waitForFunction(() => document.getElementById('canvas').width > 1000, null, { timeout: 10000 }).catch(() => {});
    sizes.push(await canvasBox(page));
    const [narrow, sharper] = sizes;
    check(narrow.width < 700 && narrow.pixelsWide === Math.round(narrow.width) && narrow.pixelsHigh === Math.round(narrow.height),
          `700 pixels wide: the canvas is ${narrow.width} x ${narrow.height} CSS pixels, ${narrow.pixelsWide} x ${narrow.pixelsHigh} pixels`);
    check(sharper.width === narrow.width && sharper.pixelsWide === Math.round(2 * narrow.width) &&
          sharper.pixelsHigh === Math.round(2 * narrow.height),
          `then at ratio 2: ${sharper.pixelsWide} x ${sharper.pixelsHigh} pixels`);
    checkBalls(await canvasPixels(page), VIEW, [1, 1, 1], 'narrow, ratio 2');
    await closePage(page, 'resize');
  },

  // A phone, 360 x 740 CSS pixels at ratio 3: no horizontal scroll, the picture as wide as the
  // page at 4:3 and drawn at device pixels, the side column below it, the on-screen keys shown.
  // The panel fits the picture's width and, taller there than the picture, scrolls under two
  // fingers as far as they move.
  async phone({ browser, url }) {
    const page = await openIn(browser, url, { width: 360, height: 740, ratio: 3, touch: true, mobile: true });
    const layout = await page.evaluate(() => {
      const side = document.getElementById('side').getBoundingClientRect();
      const keys = document.getElementById('touch-keys');
      return { scrollWidth: document.documentElement.scrollWidth, clientWidth: document.documentElement.clientWidth,
               sideTop: side.top, sideWidth: side.width, keysShown: !keys.hidden && keys.getBoundingClientRect().height > 0 };
    });
    const box = await canvasBox(page);
    check(layout.scrollWidth <= 360, `no horizontal scroll (${layout.scrollWidth} wide, viewport ${layout.clientWidth})`);
    check(box.width >= 320 && box.left + box.width <= 360 && Math.abs(box.height - box.width * 0.75) <= 1,
          `the picture fits: ${box.width} x ${box.height} CSS pixels at x ${box.left}`);
    check(Math.abs(box.pixelsWide - 3 * box.width) <= 1 && Math.abs(box.pixelsHigh - 3 * box.height) <= 1,
          `drawn at ratio 3: ${box.pixelsWide} x ${box.pixelsHigh} pixels`);
    check(layout.sideTop >= box.top + box.height && layout.sideWidth <= 360,
          `the side column is below the picture (top ${layout.sideTop}, picture bottom ${box.top + box.height})`);
    check(layout.keysShown, 'the on-screen keys are shown on a touch screen');
    const hint = await page.textContent('#focus-hint');
    check(hint.startsWith('One finger on the picture turns the view'), `the hint speaks of fingers: "${hint}"`);
    checkBalls(await canvasPixels(page), VIEW, [1, 1, 1], 'phone');

    await page.locator('#touch-keys button[data-key="Panel"]').tap();
    const before = await panelItem(page, 'Model');
    check(before.window.x1 <= box.pixelsWide && before.window.y1 <= box.pixelsHigh,
          `the panel (to ${before.window.x1}, ${before.window.y1}) lies within the ${box.pixelsWide} x ${box.pixelsHigh} picture`);
    const x = (before.window.x0 + 60) / 3;
    const up = [0, 1, 2, 3, 4].map((i) => [[x, 200 - 20 * i], [x + 40, 200 - 20 * i]]);
    await touchPath(page, up);
    await canvasPixels(page);
    const after = await panelItem(page, 'Model');
    check(after.y0 === before.y0 - 240 && after.window.y0 === before.window.y0,
          `two fingers 80 CSS pixels up scroll the panel by 240 pixels (the "Model" header from ${before.y0} to ${after.y0})`);
  },

  // Full screen: the picture fills the screen above its buttons, drawn at its new size with
  // the projection widened (the balls where the camera puts them at that size); leaving it
  // gives the 800 x 600 picture back.
  async fullscreen({ browser, url }) {
    const page = await openIn(browser, url);
    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement === document.getElementById('view'), null, { timeout: 10000 });
    await canvasPixels(page);
    const full = await canvasBox(page);
    const tools = await page.$eval('#view-tools', (e) => e.getBoundingClientRect().height);
    check(full.left === 0 && full.top === 0 && full.width === 1400 && Math.abs(full.height + tools - 1200) <= 1 &&
          full.pixelsWide === 1400 && full.pixelsHigh === Math.round(full.height),
          `full screen: the canvas is ${full.width} x ${full.height} CSS pixels at (${full.left}, ${full.top}), ` +
          `${full.pixelsWide} x ${full.pixelsHigh} pixels, above ${tools} pixels of buttons`);
    check(await page.textContent('#fullscreen') === 'Leave full screen', 'the button leaves full screen now');
    checkBalls(await canvasPixels(page), VIEW, [1, 1, 1], 'full screen');
    await page.click('#fullscreen');
    await page.waitForFunction(() => !document.fullscreenElement, null, { timeout: 10000 });
    await canvasPixels(page);
    const back = await canvasBox(page);
    check(back.width === 800 && back.pixelsWide === 800 && back.pixelsHigh === 600,
          `after full screen: ${back.width} CSS pixels wide, ${back.pixelsWide} x ${back.pixelsHigh} pixels`);
    checkBalls(await canvasPixels(page), VIEW, [1, 1, 1], 'after full screen');
    await closePage(page, 'full screen');
  },

  // One finger turns the view as a mouse drag of the same length does; a pinch of 100 CSS
  // pixels moves closer as two wheel notches do. Same page, same renderer: the same picture.
  async gestures({ browser, url }) {
    const page = await openIn(browser, url, { touch: true });
    await press(page, 'r');
    const still = await canvasPixels(page);
    const box = await canvasBox(page);
    const mouseDrag = async (dx, dy) => {
      await page.mouse.move(box.left + 400, box.top + 300);
      await page.mouse.down();
      await page.mouse.move(box.left + 400 + dx, box.top + 300 + dy, { steps: 6 });
      await page.mouse.up();
    };
    await mouseDrag(60, 40);
    const dragged = await canvasPixels(page);
    await mouseDrag(-60, -40);
    await page.mouse.move(box.left + 10, box.top + 10);
    await page.mouse.wheel(0, -200);
    const wheeled = await canvasPixels(page);
    await page.mouse.wheel(0, 200);
    const back = differingPixels(await canvasPixels(page), still, [0, 0, 799, 599], 8);
    check(back <= SAME_VIEW_PIXELS, `the mouse's drags and notches undone give the first view (${back} pixels differ)`);

    const path = [];
    for (let i = 0; i <= 6; ++i) path.push([[400 + 10 * i, 300 + (40 / 6) * i]]);
    await touchPath(page, path);
    const turned = await canvasPixels(page);
    const view = [-60 * PER_PIXEL, 0.25 + 40 * PER_PIXEL, 0];
    checkBalls(turned, view, [1, 1, 1], 'one finger 60 right, 40 down');
    const apart = differingPixels(turned, dragged, [0, 0, 799, 599], 8);
    check(apart <= SAME_VIEW_PIXELS, `one finger gives the mouse drag's picture (${apart} pixels differ)`);
    check(differingPixels(turned, still, [0, 0, 799, 599], 8) > 10000, 'and the view did turn');
    path.reverse();
    await touchPath(page, path);
    // Fingers 100 apart moved to 200 apart, in steps.
    const pinch = [];
    for (let i = 0; i <= 5; ++i) pinch.push([[350 - 10 * i, 200], [450 + 10 * i, 200]]);
    await touchPath(page, pinch);
    const closer = await canvasPixels(page);
    checkBalls(closer, [0, 0.25, -2], [1, 1, 1], 'pinched 100 apart');
    const wheelApart = differingPixels(closer, wheeled, [0, 0, 799, 599], 8);
    check(wheelApart <= SAME_VIEW_PIXELS, `the pinch gives the two wheel notches' picture (${wheelApart} pixels differ)`);
    await closePage(page, 'gestures');
  },

  // The on-screen keys act as the keyboard's: "1" takes the left ball away, "Panel" shows the
  // panel (a finger beside it still turns the view, but closes an open pop-up instead, as a
  // click does), where a tap is a click ("emissive" off: the balls black) and a finger that comes
  // down on it turns no view; "Reset" gives the start setup back (emissive on).
  async screen_keys({ browser, url }) {
    const page = await openIn(browser, url, { touch: true });
    await press(page, 'r');
    const key = (label) => page.locator(`#touch-keys button[data-key="${label}"]`);
    check(await key('1').isVisible(), 'the on-screen keys are shown with a touch screen');
    await key('1').tap();
    checkBalls(await canvasPixels(page), VIEW, [0, 1, 1], 'on-screen 1');
    await key('1').tap();
    checkBalls(await canvasPixels(page), VIEW, [1, 1, 1], 'on-screen 1 again');
    check(await page.evaluate(() => document.activeElement.id) === 'canvas', 'the keyboard focus stays on the picture');

    await key('Panel').tap();
    const emissive = await panelItem(page, 'emissive');
    // Beside the panel a finger still turns the view: the right ball goes where 120 pixels of
    // drag to the right put it (well away from where it was), and back.
    const beside = [0, 1, 2, 3, 4].map((i) => [[emissive.window.x1 + 100 + 30 * i, 420]]);
    await touchPath(page, beside);
    const turned = predict(-120 * PER_PIXEL, 0.25, 0, MARKERS[2].world);
    const rest = predict(0, 0.25, 0, MARKERS[2].world);
    check(near(await canvasPixels(page), turned.column, turned.row, MARKERS[2].rgb, MARKER_TOLERANCE) &&
          Math.hypot(turned.column - rest.column, turned.row - rest.row) > 2 * rest.radius,
          `a finger beside the panel turns the view (the right ball from ${rest.column}, ${rest.row} to ` +
          `${turned.column}, ${turned.row})`);
    await touchPath(page, beside.reverse());
    const ball = predict(0, 0.25, 0, MARKERS[2].world);
    // A tap on the global ambient's colour swatch (right of its blue field) opens the colour
    // pop-up; a tap on the scene then closes it, as a click does, and turns no view.
    const blue = await panelItem(page, '##Z');
    const closed = await canvasPixels(page);
    await tap(page, blue.x1 + 4 + (blue.y1 - blue.y0) / 2, (blue.y0 + blue.y1) / 2);
    const popup = await canvasPixels(page);
    await tap(page, 700, 550);
    const away = await canvasPixels(page);
    // Right of the panel's window, where the pop-up reaches out over the scene (the window
    // itself loses its focus colour, as with a click outside it).
    const right = [blue.window.x1, 0, 799, 599];
    const shown = differingPixels(popup, closed, right, 8), left = differingPixels(away, closed, right, 8);
    check(shown > 1000 && left === 0, `a tap on the colour swatch opens its pop-up (${shown} pixels beside the ` +
          `panel), a tap on the scene closes it and leaves the view (${left} pixels differ)`);
    // So does a field opened for typing (Ctrl+tap): a tap on the scene ends the edit.
    const editing = () => page.evaluate(() => Module._litscene_panel_editing());
    await page.keyboard.down('Control');
    await canvasPixels(page);
    await tap(page, (blue.x0 + blue.x1) / 2, (blue.y0 + blue.y1) / 2);
    await canvasPixels(page);
    await page.keyboard.up('Control');
    const opened = await editing();
    await tap(page, 700, 550);
    await canvasPixels(page);
    check(opened === 1 && await editing() === 0 &&
          differingPixels(await canvasPixels(page), closed, right, 8) === 0,
          'Ctrl+tap opens the blue field for typing; a tap on the scene ends the edit and leaves the view');
    await tap(page, (emissive.x0 + emissive.x1) / 2, (emissive.y0 + emissive.y1) / 2);
    const tapped = await canvasPixels(page);
    check(near(tapped, ball.column, ball.row, [0, 0, 0], 2),
          `a tap on "emissive" turns the balls black (${pixel(tapped, ball.column, ball.row)})`);
    // A finger drawn down from the panel's title bar moves the panel, as the mouse would, and
    // leaves the view alone.
    const w = emissive.window;
    await touchPath(page, [0, 10, 20, 30, 40].map((dy) => [[w.x0 + 30, w.y0 + 5 + dy]]));
    const heldOnPanel = await canvasPixels(page);
    check(near(heldOnPanel, ball.column, ball.row, [0, 0, 0], 2), 'a finger on the panel leaves the view alone');
    const moved = await panelItem(page, 'emissive');
    check(Math.abs(moved.y0 - emissive.y0 - 40) <= 1 && moved.x0 === emissive.x0,
          `and drags the panel 40 pixels down (from ${emissive.y0} to ${moved.y0})`);
    await key('Reset').tap();
    await key('Panel').tap();
    checkBalls(await canvasPixels(page), VIEW, [1, 1, 1], 'Reset, emissive back on, and Panel again');
    await closePage(page, 'screen keys');
  },

  // Open with a picture: the choice beside Open holds the object last under the pointer (the
  // earth), the user chooses the wall, and the green picture goes there, even with the pointer
  // off the picture.
  async open_picture({ browser, url }) {
    const page = await openIn(browser, url);
    await press(page, 'r');
    const box = await canvasBox(page);
    const earth = predict(0, 0.25, 0, [-3.5, 1.1, 0.4]);
    await page.mouse.move(box.left + earth.column, box.top + earth.row);
    await page.mouse.move(box.left + earth.column + 1, box.top + earth.row, { steps: 2 });
    await page.mouse.move(box.left + earth.column + 1, box.top + 700);  // off the picture, below it
    const options = await page.$$eval('#content-object option', (list) => list.map((o) => o.textContent));
    check(options.join(',') === 'back wall,ripple disc,Earth,Jupiter,cylinder side,cylinder caps',
          `the objects that take a picture: ${options.join(', ')}`);
    const preselected = await page.$eval('#content-object', (s) => s.selectedOptions[0].textContent);
    check(preselected === 'Earth', `the object last under the pointer is chosen (${preselected})`);
    await page.selectOption('#content-object', { label: 'back wall' });
    await page.setInputFiles('#content-open', { name: 'green.png', mimeType: 'image/png',
                                                buffer: Buffer.from(solidPng(16, 16, [0, 255, 0])) });
    await page.waitForFunction(() => document.getElementById('console').textContent
      .includes('green.png: now the texture of the back wall'), null, { timeout: 15000 });
    const green = await canvasPixels(page);
    const markers = await markerPlaces(page);
    for (const p of [[-4.5, 4.5], [0, 4.5], [4.5, 0.5]]) {
      const at = predict(0, 0.25, 0, [p[0], p[1], -5]);
      if (markerCovers(markers, at)) continue;  // a light's ball in front of the wall there
      const [r, g, b] = pixel(green, at.column, at.row);
      check(r === 0 && b === 0 && g >= 60, `the wall at ${p} is green: ${r} ${g} ${b}`);
    }
    check(!(await consoleText(page)).includes('empty space'), 'no "empty space" refusal');
    await closePage(page, 'open picture');
  },

  // In the browser the panel's Setup and Model sections open the page's file pickers.
  async panel_files({ browser, url }) {
    const page = await openIn(browser, url);
    await press(page, 'F1');
    const box = await canvasBox(page);
    const click = async (label) => {
      const item = await panelItem(page, label);
      await page.mouse.click(box.left + (item.x0 + item.x1) / 2, box.top + (item.y0 + item.y1) / 2);
    };
    for (const [section, button, input] of [['Setup', 'Load...', 'setup-load'], ['Model', 'Open...', 'content-open']]) {
      await click(section);
      const chooser = page.waitForEvent('filechooser', { timeout: 10000 });
      await click(button);
      const picked = await chooser.catch(() => null);
      const id = picked ? await picked.element().evaluate((e) => e.id) : 'none';
      check(id === input, `${section}'s "${button}" opens the page's file picker (${id})`);
      await click(section);
    }
    await closePage(page, 'panel files');
  },

  // The page's icon: linked, served, a PNG of the programs' icon.
  async favicon({ browser, url }) {
    const page = await openIn(browser, url);
    const href = await page.$eval('link[rel="icon"]', (l) => l.href);
    const response = await page.request.get(href);
    const body = await response.body();
    const png = body.subarray(0, 8).equals(Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]));
    check(response.status() === 200 && png && body.readUInt32BE(16) === 64 && body.readUInt32BE(20) === 64,
          `${href}: ${response.status()}, ${png ? 'a PNG' : 'not a PNG'} of ${body.readUInt32BE(16)} x ${body.readUInt32BE(20)}`);
    await closePage(page, 'favicon');
  },
};

runTests(tests);
