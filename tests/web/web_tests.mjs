// The web build in a real Chromium: one test a run, named on the command line.
//   node web_tests.mjs TEST PAGE_FOLDER      (TEST: see `tests` below; exit status 0 = pass)
// The page is served from 127.0.0.1 by a server this run starts and stops.
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { canvasPixels, clickPanelItem, consoleText, launchBrowser, openPage, panelItem, press,
         serveFolder, dropFile } from './harness.mjs';
import { ALL, MARKERS, brightness, check, checkGolden, checkMarkers, golden, near, noGlErrors,
         runTests } from './checks.mjs';
import { compare, darkFraction, differingPixels, loadPng, pixel, predict } from './pictures.mjs';
import { freeWallPoint, markerCovers, markerPlaces } from './markers.mjs';
import { solidPng } from './png.mjs';
import { BROKEN_LINE, COLOUR_LINE, DEMO, REVERSED_LINE, VERTEX_LINE, retypeLine, setAutoRebuild,
         shippedLine } from './editing.mjs';

const tests = {
  // The first frame of each program against the desktop's, within the tolerance above.
  async first_frame({ browser, url }) {
    for (const [program, name] of [['index.html', 'first'], ['index.html?mip', 'first_mip']]) {
      const page = await openPage(browser, url + program);
      await press(page, 'r');  // the floor stands still; its animation is masked anyway
      checkGolden(await canvasPixels(page), name, program);
      await page.close();
    }
  },

  async markers({ browser, url }) {
    const page = await openPage(browser, url + 'index.html');
    const image = await canvasPixels(page);
    checkMarkers(image, [0, 0.25, 0], [1, 1, 1], 'first frame');
    // The spot light at (0, 6, 4) has no ball: none of its diffuse grey around that place.
    const spot = predict(0, 0.25, 0, [0, 6, 4]);
    let grey = 0;
    for (let y = spot.row - 6; y <= spot.row + 6; ++y)
      for (let x = spot.column - 6; x <= spot.column + 6; ++x)
        if (near(image, x, y, [153, 153, 153], 2)) ++grey;
    check(grey === 0, `no spot-light ball around (${spot.column}, ${spot.row})`);
    await page.close();
  },

  // Keys as on the desktop: 1 takes the left light and its ball away, e turns the balls
  // black, W draws lines, the arrows turn the view by 0.01 a press; each undone gives the
  // first frame again.
  async keys({ browser, url }) {
    const page = await openPage(browser, url + 'index.html');
    await press(page, 'r');
    const first = await canvasPixels(page);

    await press(page, '1');
    const lightOff = await canvasPixels(page);
    checkMarkers(lightOff, [0, 0.25, 0], [0, 1, 1], 'key 1');
    check(differingPixels(lightOff, first, [0, 0, 799, 599], 8) > 5000, 'key 1 darkens the scene');
    await press(page, '1');
    checkGolden(await canvasPixels(page), 'first', 'key 1 twice');

    await press(page, 'e');
    const dark = await canvasPixels(page);
    MARKERS.forEach((marker, i) => {
      const p = predict(0, 0.25, 0, marker.world);
      check(near(dark, p.column, p.row, [0, 0, 0], 2), `key e: marker ${i} black at (${p.column}, ${p.row})`);
    });
    await press(page, 'e');

    await press(page, 'w');
    const lines = await canvasPixels(page);
    const wireGolden = loadPng(join(golden, 'wireframe.png'));
    const webDark = darkFraction(lines, 8), desktopDark = darkFraction(wireGolden, 8);
    // The browser draws the back faces' edges too (no polygon mode, see the README), so a
    // little more is covered than on the desktop; both are mostly black.
    check(webDark > 0.85 && webDark <= desktopDark + 0.002 && webDark > desktopDark - 0.05,
          `key W: lines only, ${(100 * webDark).toFixed(1)} % black (desktop ${(100 * desktopDark).toFixed(1)} %)`);
    // A finer mesh in wireframe draws more lines; back to 4 it is the same picture again.
    await press(page, 'Shift+M', 6);
    const finer = await canvasPixels(page);
    check(darkFraction(finer, 8) < webDark - 0.001, 'key W: a finer mesh draws more lines');
    await press(page, 'm', 6);
    check(differingPixels(await canvasPixels(page), lines, [0, 0, 799, 599], 0) === 0,
          'key W: mesh 4 again, the same lines');
    await press(page, 'w');
    checkGolden(await canvasPixels(page), 'first', 'key W twice');

    await press(page, 'ArrowRight', 20);
    await press(page, 'ArrowUp', 10);
    const turned = await canvasPixels(page);
    checkMarkers(turned, [0.2, 0.35, 0], [1, 1, 1], 'arrows (azimuth 0.2, elevation 0.35)');
    await press(page, 'ArrowLeft', 20);
    await press(page, 'ArrowDown', 10);
    checkGolden(await canvasPixels(page), 'first', 'arrows undone');
    noGlErrors(await consoleText(page), 'after the keys');
    check(page.pageErrors.length === 0, `no page errors ${page.pageErrors.join(' | ')}`);
    await page.close();
  },

  // The desktop's lighting panel (Dear ImGui) on the canvas, driven by the real mouse and
  // keyboard: F1 shows it and changes only the pixels of its window; a click on the emissive
  // switch turns the balls black as key e does, key e then gives the same picture and box, and
  // a second click restores it; typed characters go to the panel's text field, not to the
  // keys; F1 hides it again and the first frame is back, pixel for pixel.
  async panel({ browser, url }) {
    const page = await openPage(browser, url + 'index.html');
    await press(page, 'r');
    const first = await canvasPixels(page);
    // Keys go to the program only while the canvas has the focus.
    await page.focus('#measure');
    await press(page, 'F1');
    await press(page, '1');
    check(differingPixels(await canvasPixels(page), first, ALL, 0) === 0,
          'F1 and 1 with the focus on the page\'s button: no panel, no change');
    await page.focus('#canvas');

    await press(page, 'F1');
    const emissive = await panelItem(page, 'emissive');
    const w = emissive.window;
    const windowBox = [w.x0, w.y0, w.x1 - 1, w.y1 - 1];
    const box = [emissive.x0, emissive.y0, emissive.x1 - 1, emissive.y1 - 1];
    // Pixels that differ outside the panel's window: all that differ less those inside it.
    const outside = (a, b) => differingPixels(a, b, ALL, 0) - differingPixels(a, b, windowBox, 0);
    const shown = await canvasPixels(page);
    // One section for each light of the program's table, with the desktop panel's titles.
    const titles = ['Light 1: left point', 'Light 2: middle point', 'Light 3: right point', 'Light 4: spot'];
    const rows = [];
    for (const title of titles) rows.push((await panelItem(page, title)).y0);
    check(rows.every((y, i) => i === 0 || y > rows[i - 1]),
          `the panel's light sections follow the table, in its order (at ${rows.join(', ')})`);
    const area = (w.x1 - w.x0) * (w.y1 - w.y0);
    const changed = differingPixels(shown, first, windowBox, 8);
    check(w.x0 >= 0 && w.y0 >= 0 && w.x1 <= 800 && w.y1 <= 600 && changed > area / 2,
          `F1 shows the panel at ${windowBox}: ${changed} of its ${area} pixels changed`);
    // Outside the panel only the thin lines of the spot light's cone come: a few hundred pixels.
    const lines = outside(shown, first);
    check(lines > 100 && lines < 3000, `outside the panel only the spot's cone lines change (${lines} pixels)`);

    // The right ball lies outside the panel.
    const ball = predict(0, 0.25, 0, MARKERS[2].world);
    check(ball.column > w.x1 + 10, `the right ball (${ball.column}, ${ball.row}) is beside the panel`);
    await clickPanelItem(page, emissive);
    const clicked = await canvasPixels(page);
    check(near(clicked, ball.column, ball.row, [0, 0, 0], 2),
          `a click on "emissive" turns the balls black (${pixel(clicked, ball.column, ball.row)})`);
    check(differingPixels(clicked, shown, box, 8) > 20, 'the box is cleared');
    await press(page, 'e');
    const again = await canvasPixels(page);
    check(outside(again, shown) === 0 && differingPixels(again, shown, box, 0) === 0,
          'key e turns emissive on again: picture and box as before the click');
    await press(page, 'e');
    const byKey = await canvasPixels(page);
    check(outside(byKey, clicked) === 0 && differingPixels(byKey, clicked, box, 0) === 0,
          'key e gives the picture and the box the click gave');
    await clickPanelItem(page, emissive);
    const restored = await canvasPixels(page);
    check(outside(restored, shown) === 0 && differingPixels(restored, shown, box, 0) === 0,
          'a second click restores picture and box');

    // Ctrl+click makes the global ambient's red field a text field; the keys typed go to it
    // alone: w (which the field refuses) draws no wireframe, 1 leaves the left light on.
    const ambientRed = await panelItem(page, '##X');
    await clickPanelItem(page, ambientRed, { holding: 'Control' });
    await canvasPixels(page);
    await page.keyboard.type('w1');
    await press(page, 'Enter');
    const red = await canvasPixels(page);
    // Pixels outside the panel whose red rises by more than 8: 20800 with the four start lights.
    // A light added to the table lowers the count (a surface whose light is already at full
    // strength takes no more: a dim fifth light before the wall gave 16700, a bright red one
    // 12700). A light 1 switched off by a stray 1 would darken its pixels: they do not count.
    let redder = 0;
    for (let y = 0; y < red.height; ++y)
      for (let x = 0; x < red.width; ++x) {
        const inWindow = x >= w.x0 && x < w.x1 && y >= w.y0 && y < w.y1;
        if (!inWindow && pixel(red, x, y)[0] - pixel(shown, x, y)[0] > 8) redder++;
      }
    check(darkFraction(red, 8) < darkFraction(shown, 8) + 0.01 && redder > 10000,
          `typed "w1": a red ambient light and no wireframe (${redder} pixels redder)`);
    // Key 1, now that the field is closed, darkens the picture: the left light was on.
    await press(page, '1');
    const dimmed = brightness(await canvasPixels(page), windowBox), lit = brightness(red, windowBox);
    check(dimmed < 0.98 * lit, `then key 1 darkens the picture beside the panel (${dimmed} < ${lit})`);
    await press(page, '1');
    await clickPanelItem(page, ambientRed, { holding: 'Control' });
    await canvasPixels(page);
    await page.keyboard.type('0.1');
    await press(page, 'Enter');
    check(outside(await canvasPixels(page), shown) === 0,
          'typed "0.1": the ambient light as it was, and the left light still on');

    await press(page, 'F1');
    const hidden = await canvasPixels(page);
    check(differingPixels(hidden, first, ALL, 0) === 0, 'F1 hides the panel: the first frame again');
    noGlErrors(await consoleText(page), 'after the panel');
    check(page.pageErrors.length === 0, `no page errors ${page.pageErrors.join(' | ')}`);
    await page.close();
  },

  // The wheel over the picture moves the camera one unit a notch, in the desktop's direction
  // (away from the user: closer), whatever unit the browser counts in: each notch gives the
  // picture of five presses of Home or End. Chromium's own wheel reports 100 pixels a notch;
  // lines (Firefox, 3 a notch) and pages are sent as the events such a browser makes.
  async wheel({ browser, url }) {
    const page = await openPage(browser, url + 'index.html');
    await press(page, 'r');
    const first = await canvasPixels(page);
    const box = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { x: r.left + 400, y: r.top + 300 };
    });
    await page.mouse.move(box.x, box.y);
    const cases = [
      { label: 'wheel +100 pixels', deltaY: 100, mode: null, key: 'End', dist: 1 },
      { label: 'wheel -100 pixels', deltaY: -100, mode: null, key: 'Home', dist: -1 },
      { label: 'wheel +3 lines', deltaY: 3, mode: 1, key: 'End', dist: 1 },
      { label: 'wheel -1 page', deltaY: -1, mode: 2, key: 'Home', dist: -1 },
    ];
    const undo = { End: 'Home', Home: 'End' };
    for (const c of cases) {
      await press(page, c.key, 5);
      const keyed = await canvasPixels(page);
      await press(page, undo[c.key], 5);
      if (c.mode === null) {
        await page.mouse.wheel(0, c.deltaY);
      } else {
        await page.evaluate(([deltaY, deltaMode]) => document.getElementById('canvas').dispatchEvent(
          new WheelEvent('wheel', { deltaY, deltaMode, bubbles: true, cancelable: true })), [c.deltaY, c.mode]);
      }
      const wheeled = await canvasPixels(page);
      // Five steps of 0.2 and one of 1 may differ in the last bit of the distance: a few
      // edge pixels may round the other way, nothing more.
      const differ = differingPixels(wheeled, keyed, [0, 0, 799, 599], 8);
      check(differ <= 20, `${c.label}: the picture of five ${c.key} presses (${differ} pixels differ by more than 8)`);
      check(differingPixels(wheeled, first, [0, 0, 799, 599], 8) > 5000, `${c.label}: the view has moved`);
      checkMarkers(wheeled, [0, 0.25, c.dist], [1, 1, 1], c.label);
      await press(page, undo[c.key], 5);
    }
    checkGolden(await canvasPixels(page), 'first', 'every wheel step undone');
    check(await page.evaluate(() => window.scrollY) === 0, 'the page did not scroll');
    check(page.pageErrors.length === 0, `no page errors ${page.pageErrors.join(' | ')}`);
    await page.close();
  },

  // Tab and Shift+Tab take the focus from the picture to the page's controls (the program
  // has no Tab key); the Shift released elsewhere does not stay held in the program: m still
  // lowers the mesh. While a field of the lighting panel is being edited, Tab stays with the
  // panel, as in the window.
  async tab({ browser, url }) {
    const page = await openPage(browser, url + 'index.html');
    await press(page, 'r');
    const first = await canvasPixels(page);
    await press(page, 'm');
    const lower = await canvasPixels(page);
    await press(page, 'Shift+M');
    check(differingPixels(lower, first, [0, 0, 799, 599], 8) > 100, 'm changes the mesh');
    const focused = () => page.evaluate(() => document.activeElement && document.activeElement.id);
    await page.keyboard.press('Tab');
    // The picture's own button (full screen) comes next.
    check(await focused() === 'fullscreen', `Tab moves the focus on to the page's button (${await focused()})`);
    await page.focus('#canvas');
    await page.keyboard.press('Shift+Tab');
    check(await focused() === 'pick-mip', `Shift+Tab moves the focus back to the program choice (${await focused()})`);
    check(differingPixels(await canvasPixels(page), first, [0, 0, 799, 599], 0) === 0,
          'Tab and Shift+Tab change nothing in the picture');
    await page.focus('#canvas');
    await press(page, 'm');
    check(differingPixels(await canvasPixels(page), lower, [0, 0, 799, 599], 0) === 0,
          'after Shift+Tab, m lowers the mesh as before');
    await press(page, 'Shift+M');

    await press(page, 'F1');
    // Control is held over a few frames: ImGui reads the keys once a frame.
    const field = await panelItem(page, '##X');
    await page.keyboard.down('Control');
    await canvasPixels(page);
    await clickPanelItem(page, field);
    await page.keyboard.up('Control');
    await canvasPixels(page);
    const editing = () => page.evaluate(() => Module._litscene_panel_editing());
    check(await editing() === 1, 'Ctrl+click on the global ambient\'s red opens its text field');
    await page.keyboard.press('Tab');
    await canvasPixels(page);
    check(await focused() === 'canvas' && await editing() === 1,
          `Tab while the field is edited stays in the panel (focus on ${await focused()})`);
    // Enter held over a few frames too, for the same reason.
    await page.keyboard.down('Enter');
    await canvasPixels(page);
    await page.keyboard.up('Enter');
    await canvasPixels(page);
    check(await editing() === 0, 'Enter ends the edit');
    await page.keyboard.press('Tab');
    check(await focused() === 'fullscreen', `then Tab leaves the picture again (${await focused()})`);
    check(page.pageErrors.length === 0, `no page errors ${page.pageErrors.join(' | ')}`);
    await page.close();
  },

  // F5 rebuilds from the shader editor's text: a line broken there (its switch "Rebuild as I
  // type" off) is reported at its file line (the GLSL ES version line keeps the numbering) and
  // the running programs stay; mended, with the colour channels swapped, it shows the middle
  // ball in reversed colour.
  async shader_reload({ browser, url }) {
    const page = await openPage(browser, url + 'index.html');
    await page.setViewportSize({ width: 1400, height: 2000 });  // picture and editor together
    await press(page, 'r');
    const before = await canvasPixels(page);
    const line = await shippedLine(page, DEMO, VERTEX_LINE);
    check(line > 0, `the vertex shader line to break is in MyShadersDemo.glsl (line ${line})`);
    await setAutoRebuild(page, false);
    await retypeLine(page, DEMO, line, BROKEN_LINE);
    await page.focus('#canvas');
    await press(page, 'F5');
    await page.waitForFunction(() => document.getElementById('console').textContent
      .includes('Shader reload failed: still drawing with the programs that were running.'), null, { timeout: 30000 });
    const text = await consoleText(page);
    const errorLine = text.split('\n').find((l) => l.startsWith(`MyShadersDemo.glsl:${line}: `) && l.includes('undeclaredThing'));
    check(!!errorLine, `error at MyShadersDemo.glsl:${line}: ${errorLine || text.split('\n').slice(-6).join(' | ')}`);
    const broken = await canvasPixels(page);
    check(differingPixels(before, broken, [0, 0, 799, 599], 0) === 0, 'the picture stays after the failed reload');
    check((await page.textContent('#editor-messages')).includes(errorLine), 'the shader editor lists the error of F5 too');

    await retypeLine(page, DEMO, line, VERTEX_LINE.trim());
    await retypeLine(page, DEMO, await shippedLine(page, DEMO, COLOUR_LINE), REVERSED_LINE);
    await page.focus('#canvas');
    await press(page, 'F5');
    await page.waitForFunction(() => document.getElementById('console').textContent
      .includes('Shader programs reloaded from /LumaKit.glsl and /MyShadersDemo.glsl.'), null, { timeout: 30000 });
    const changed = await canvasPixels(page);
    const mid = predict(0, 0.25, 0, MARKERS[1].world);
    check(near(changed, mid.column, mid.row, [51, 178, 178], 2),
          `middle ball in reversed colour (${pixel(changed, mid.column, mid.row)})`);
    await page.close();
  },

  async console_pane({ browser, url }) {
    for (const program of ['index.html', 'index.html?mip']) {
      const page = await openPage(browser, url + program);
      await press(page, 'M', 3);
      await press(page, 'w');
      await press(page, 'q');
      await canvasPixels(page);
      const text = await consoleText(page);
      check(text.includes('OpenGL version supported OpenGL ES 3.0'), `${program}: banner in the console pane`);
      check(text.includes('Press ESCAPE to exit.\n'), `${program}: key list in the console pane`);
      noGlErrors(text, program);
      // Escape does not end the program in the browser (a page has nothing to quit): it
      // goes on drawing, takes keys and keeps its buttons.
      await press(page, 'r');
      const last = await canvasPixels(page);
      await press(page, 'Escape');
      check(differingPixels(await canvasPixels(page), last, [0, 0, 799, 599], 0) === 0,
            `${program}: Escape changes nothing in the picture`);
      check(/is running/.test(await page.textContent('#status')), `${program}: still running after Escape`);
      check(await page.isVisible('#canvas') && await page.isHidden('#last-frame'), `${program}: the canvas stays`);
      await press(page, 'w');
      check(differingPixels(await canvasPixels(page), last, [0, 0, 799, 599], 8) > 5000,
            `${program}: a key after Escape still changes the picture`);
      for (const id of ['measure', 'setup-save', 'setup-reset', 'setup-link', 'content-open'])
        check(await page.isEnabled('#' + id), `${program}: #${id} stays enabled`);
      check(await page.evaluate(() => window.litsceneMeasure(5)) !== null, `${program}: it can still be measured`);
      check(page.pageErrors.length === 0, `${program}: no page errors ${page.pageErrors.join(' | ')}`);
      await page.close();
    }
  },

  // The brick wall at the start: its texture is drawn smaller than its pixels there, so the
  // mipmaps change it.
  async mip_wall({ browser, url }) {
    const shots = {};
    for (const program of ['index.html', 'index.html?mip']) {
      const page = await openPage(browser, url + program);
      await press(page, 'r');
      shots[program] = await canvasPixels(page);
      await page.close();
    }
    // The bare upper wall, x -4.5 to 4.5 and y 3 to 4.8 at z = -5, inside by 2 pixels.
    const a = predict(0, 0.25, 0, [-4.5, 4.8, -5]), b = predict(0, 0.25, 0, [4.5, 3.0, -5]);
    const box = [a.column + 2, a.row + 2, b.column - 2, b.row - 2];
    const pixels = (box[2] - box[0] + 1) * (box[3] - box[1] + 1);
    const differ = differingPixels(shots['index.html'], shots['index.html?mip'], box, 8);
    check(differ > pixels / 4, `wall ${box}: ${differ} of ${pixels} pixels differ by more than 8`);
    const markerBox = [0, 0, 799, 150];
    check(differingPixels(shots['index.html'], shots['index.html?mip'], markerBox, 0) === 0,
          'the light balls (no texture) are alike');
  },

  // Bad input: packed files missing or broken give the desktop's messages; the program
  // still draws its first frame.
  async bad_files({ browser, url }) {
    const cases = [
      // The textures are packed as PNG; with none of its files, a texture is named by its BMP name.
      { change: (FS) => FS.unlink('/RoughWood.png'), message: 'Unable to open file: RoughWood.bmp' },
      { change: (FS) => FS.writeFile('/RoughWood.png', 'not a picture'),
        message: 'Unable to read picture RoughWood.png: not a PNG or JPEG file (a BMP file is read when its name ends in .bmp).' },
      // A BMP file of the same base name comes first.
      { change: (FS) => FS.writeFile('/RoughWood.bmp', 'BM not a picture'),
        message: 'Not a valid 24-bit, BI_RGB, bitmap file: RoughWood.bmp.' },
      { change: (FS) => FS.unlink('/LumaKit.glsl'),
        message: 'GlShaderMgr::LoadShaderSource: Failed to open shader source file LumaKit.glsl.' },
    ];
    for (const c of cases) {
      const page = await openPage(browser, url + 'index.html', { beforeMain: c.change });
      const text = await consoleText(page);
      check(text.split('\n').includes(c.message), `console pane holds "${c.message}"`);
      await page.close();
    }
  },

  // Setups in the browser: a link with a setup starts with that setup's picture; "Copy link"
  // gives a link that shows the same picture in a new tab; a file given to Load and the
  // Save download go through the program's own reader and writer.
  async setups({ browser, url }) {
    const hidden = JSON.stringify({ scene: { hideObjects: true }, animation: { run: false } });
    const code = Buffer.from(hidden, 'utf8').toString('base64url');
    const linked = await openPage(browser, url + 'index.html#setup=' + code);
    checkGolden(await canvasPixels(linked), 'hidden', 'a link with objects hidden');
    check((await consoleText(linked)).includes("Setup loaded: the link's setup\n"),
          'the console pane says the link\'s setup was loaded');
    await linked.close();

    // Away from the start, then the page's own link into a new tab: the same picture (the
    // same renderer, so no difference at all).
    const page = await openPage(browser, url + 'index.html');
    await press(page, 'r');
    const first = await canvasPixels(page);
    await press(page, '1');
    await press(page, 'ArrowLeft', 30);
    await press(page, 'End', 20);
    const changed = await canvasPixels(page);
    check(differingPixels(changed, first, [0, 0, 799, 599], 8) > 5000, 'the keys change the picture');
    await page.click('#setup-link');
    await page.waitForFunction(() => location.hash.startsWith('#z='), null, { timeout: 15000 });
    const link = page.url();
    check(/#z=[A-Za-z0-9_-]+$/.test(link), `Copy link puts the setup into the address (${link.slice(0, 80)}...)`);
    const copy = await openPage(browser, link);
    const copied = await canvasPixels(copy);
    check(differingPixels(copied, changed, [0, 0, 799, 599], 0) === 0, 'the link shows the same picture');
    await copy.close();

    // Load takes a file; Save downloads one that reads back as the same setup.
    await page.setInputFiles('#setup-load', { name: 'hidden.json', mimeType: 'application/json',
                                              buffer: Buffer.from(hidden) });
    await page.waitForFunction(() => document.getElementById('console').textContent
      .includes('Setup loaded: hidden.json\n'), null, { timeout: 15000 });
    checkGolden(await canvasPixels(page), 'hidden', 'a loaded file with objects hidden');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#setup-save')]);
    check(/^litscene-setup-\d{8}-\d{6}(-\d+)?\.json$/.test(download.suggestedFilename()),
          `Save downloads ${download.suggestedFilename()}`);
    const saved = JSON.parse(await new Promise((resolve, reject) => {
      download.createReadStream().then((stream) => {
        let text = '';
        stream.on('data', (chunk) => { text += chunk; });
        stream.on('end', () => resolve(text));
        stream.on('error', reject);
      }, reject);
    }));
    // The file leaves the lights alone: as many as the program starts with.
    const startLights = await page.evaluate(() =>
      JSON.parse(Module.UTF8ToString(Module._litscene_start_setup_json())).lights.length);
    check(saved.what === 'litscene setup' && saved.scene.hideObjects === true && saved.lights.length === startLights,
          `the downloaded file holds the setup on screen (${saved.lights.length} lights, ${startLights} at start)`);
    // "Reset to start" in the program's own panel (its Setup section), then on the page.
    await page.focus('#canvas');
    await press(page, 'F1');
    await clickPanelItem(page, await panelItem(page, 'Setup'));
    await clickPanelItem(page, await panelItem(page, 'Reset to start'));
    await press(page, 'F1');
    await press(page, 'r');
    checkGolden(await canvasPixels(page), 'first', 'the panel\'s Reset to start');
    await press(page, '1');
    await page.click('#setup-reset');
    await page.focus('#canvas');
    await press(page, 'r');
    checkGolden(await canvasPixels(page), 'first', 'the page\'s Reset to start');
    noGlErrors(await consoleText(page), 'setups');
    check(page.pageErrors.length === 0, `no page errors (${page.pageErrors.join(' | ')})`);
    await page.close();
  },

  // Your own files through the program's own code: a green PNG dropped onto the wall (a drop
  // with a DataTransfer, at the wall's pixel) makes the bare wall green, red and blue exactly
  // 0; an OBJ picked with the Open button is shown in the middle of the room.
  async content({ browser, url }) {
    const page = await openPage(browser, url + 'index.html');
    await press(page, 'r');
    const first = await canvasPixels(page);
    const wall = freeWallPoint(await markerPlaces(page));
    const png = solidPng(16, 16, [0, 255, 0]);
    await dropFile(page, { name: 'green.png', type: 'image/png', bytes: png }, wall.column, wall.row);
    await page.waitForFunction(() => document.getElementById('console').textContent
      .includes('\ngreen.png: now the texture of the back wall'), null, { timeout: 15000 });
    const green = await canvasPixels(page);
    // Wall points no light's marker stands in front of (the program's own table).
    const markers = await markerPlaces(page);
    for (const p of [[-4.5, 4.5], [0, 4.5], [4.5, 4.5], [-4.5, 0.5], [4.5, 0.5]]) {
      const at = predict(0, 0.25, 0, [p[0], p[1], -5]);
      if (markerCovers(markers, at)) continue;
      const [r, g, b] = pixel(green, at.column, at.row);
      check(r === 0 && b === 0 && g >= 60, `the wall at ${p} is green: ${r} ${g} ${b}`);
    }

    const cube = ['v -1 0 -1', 'v 1 0 -1', 'v 1 2 -1', 'v -1 2 -1', 'v -1 0 1', 'v 1 0 1', 'v 1 2 1',
                  'v -1 2 1', 'f 5 6 7 8', 'f 2 1 4 3', 'f 6 2 3 7', 'f 1 5 8 4', 'f 8 7 3 4', 'f 1 2 6 5']
      .join('\n') + '\n';
    await page.setInputFiles('#content-open', { name: 'cube.obj', mimeType: 'text/plain', buffer: Buffer.from(cube) });
    await page.waitForFunction(() => document.getElementById('console').textContent
      .includes('Model loaded: cube.obj (12 triangles).'), null, { timeout: 15000 });
    const shown = await canvasPixels(page);
    const face = predict(0, 0.25, 0, [0, 2.7, 1.5]);
    const [r, g, b] = pixel(shown, face.column, face.row);
    check(r >= 40 && g >= 40 && b >= 40, `the cube's front face is lit: ${r} ${g} ${b}`);
    check(differingPixels(shown, green, [face.column - 20, face.row - 20, face.column + 20, face.row + 20], 8) > 1000,
          'the cube covers the middle of the room');
    check(differingPixels(first, green, ALL, 8) > 10000, 'the green wall differs from the first frame');
    noGlErrors(await consoleText(page), 'content');
    check(page.pageErrors.length === 0, `no page errors (${page.pageErrors.join(' | ')})`);
    await page.close();
  },

  // The WebGL calls of a frame, counted by wrapping every method of the WebGL 2 context before
  // the program starts. A frame repeats while the program's change count stays (its exports'
  // litscene_change_count): such a frame makes no call that waits for the GPU process; a key
  // moves the count, the frames after it ask glGetError at their checks, and an error pending
  // then is printed in the desktop's words.
  async frame_calls({ browser, url }) {
    const page = await browser.newPage({ viewport: { width: 1400, height: 1200 } });
    await page.addInitScript(() => {
      window.glCalls = {};
      window.glCounting = false;
      const proto = WebGL2RenderingContext.prototype;
      for (const name of Object.getOwnPropertyNames(proto)) {
        const descriptor = Object.getOwnPropertyDescriptor(proto, name);
        if (!descriptor || typeof descriptor.value !== 'function') continue;
        const original = descriptor.value;
        proto[name] = function (...args) {
          window.glContext = this;
          if (window.glCounting) {
            // getParameter by its parameter: a binding query is answered from the page's own
            // WebGL state (Chromium keeps the bound objects), anything else may wait.
            const key = name === 'getParameter' && args[0] === 0x8895 ? 'getParameter(ELEMENT_ARRAY_BUFFER_BINDING)' : name;
            window.glCalls[key] = (window.glCalls[key] || 0) + 1;
          }
          return original.apply(this, args);
        };
      }
      // Frames: the program clears the colour buffer once at the start of each.
      // A page that stops drawing fails the wait within a minute, with what it drew.
      window.countFrames = (n) => new Promise((done, fail) => {
        window.glCalls = {};
        window.glCounting = true;
        const start = performance.now();
        const wait = () => {
          const frames = (window.glCalls.clearBufferfv || 0) / 2;
          if (frames >= n) {
            window.glCounting = false;
            done(window.glCalls);
          } else if (performance.now() - start > 60000) {
            window.glCounting = false;
            fail(new Error(`${frames} of ${n} frames drawn in a minute`));
          } else {
            requestAnimationFrame(wait);
          }
        };
        requestAnimationFrame(wait);
      });
    });
    await page.goto(url + 'index.html');
    await page.waitForFunction(() => document.body.dataset.ready === '1', null, { timeout: 60000 });
    await page.focus('#canvas');
    // Calls that make the page wait for the GPU process's answer. (Emscripten's glBindVertexArray
    // asks for the element buffer binding, which does not wait: counted apart.)
    const waiting = ['getError', 'isProgram', 'isShader', 'isBuffer', 'isTexture', 'getUniformLocation',
                     'getUniform', 'getParameter', 'getProgramParameter', 'getShaderParameter',
                     'getActiveUniform', 'getActiveUniforms', 'getUniformIndices', 'getUniformBlockIndex',
                     'getActiveUniformBlockParameter', 'getAttribLocation', 'getBufferParameter',
                     'getTexParameter', 'getVertexAttrib', 'checkFramebufferStatus', 'readPixels',
                     'getBufferSubData', 'finish', 'clientWaitSync', 'getSyncParameter'];
    const summary = (calls) => waiting.filter((name) => calls[name]).map((name) => `${name} ${calls[name]}`).join(', ');

    // A new lighting state is drawn by the general program until a frame compiles its own.
    const variantsCompiled = () => page.waitForFunction(() => window.litsceneSettled(), null,
                                                        { timeout: 30000 });
    const changeCount = () => page.evaluate(() => Module._litscene_change_count());
    await variantsCompiled();
    const countBefore = await changeCount();
    const steady = await page.evaluate(() => window.countFrames(10));
    const countAfter = await changeCount();
    check(countAfter === countBefore, `the change count stays over 10 frames: ${countBefore}, then ${countAfter}`);
    check(waiting.every((name) => !steady[name]),
          `10 repeated frames wait for nothing: ${summary(steady) || 'no waiting call'}`);
    check((steady.drawElements || 0) >= 10 * 14, `they draw: ${steady.drawElements} drawElements`);

    // A key that changes the frame, with a GL error left pending by the page as it arrives.
    // The frames are counted from the key on: on a slow machine two frames can pass between
    // starting the count and the key's arrival.
    // The listener is in place before the key is sent: the key's event and a script sent before
    // it are not ordered in the page, and under load the key came first.
    await page.evaluate(() => {
      window.afterKey = new Promise((done, fail) => {
        window.addEventListener('keydown', () => {
          window.glContext.bindTexture(0x1234, null);    // GL_INVALID_ENUM
          window.countFrames(2).then(done, fail);
        }, { once: true });
        setTimeout(() => fail(new Error('no key arrived within two minutes')), 120000);
      });
    });
    const countBeforeKey = await changeCount();
    await press(page, 'e');
    const changed = await page.evaluate(() => window.afterKey);
    const countAfterKey = await changeCount();
    check(countAfterKey > countBeforeKey, `the key moves the change count: ${countBeforeKey}, then ${countAfterKey}`);
    check((changed.getError || 0) >= 4, `the frames after a key ask glGetError at their checks: ${summary(changed)}`);
    await page.waitForTimeout(300);
    const text = await consoleText(page);
    check(text.split('\n').includes('OpenGL ERROR: GL_INVALID_ENUM.'),
          'the pending error is printed as on the desktop: "OpenGL ERROR: GL_INVALID_ENUM."');
    await variantsCompiled();
    const countAgain = await changeCount();
    const again = await page.evaluate(() => window.countFrames(10));
    check(await changeCount() === countAgain, 'the change count stays over the 10 frames after that');
    check(waiting.every((name) => !again[name]), `repeated frames after that wait for nothing: ${summary(again) || 'none'}`);
    await press(page, 'e');
    await page.close();
  },

  // Page weight: a first visit to either program fetches at most 3 MB (the glTF reader is
  // fetched with the model worker, when a model is first opened) as a server that
  // compresses its text and WebAssembly with gzip sends it (most do; the pictures in the
  // package are PNG and gain nothing), and both programs load the one package of shader
  // files and textures (the same URL, so a browser's cache serves it once): the second
  // program adds only its own code. The uncompressed total is printed beside it.
  async page_weight({ browser, url }) {
    const LIMIT = 3000000;
    const PACKAGE_LIMIT = 2500000;  // the seven pictures as BMP files were 10.5 MB
    const fetched = {};
    for (const program of ['litscene', 'litscene_mip']) {
      const page = await browser.newPage();
      const responses = [];
      page.on('response', (r) => responses.push(r));
      await page.goto(url + 'index.html' + (program === 'litscene_mip' ? '?mip' : ''));
      await page.waitForFunction(() => document.body.dataset.ready === '1', null, { timeout: 60000 });
      let bytes = 0, sent = 0, packageBytes = 0;
      for (const r of responses) {
        const body = await r.body();
        bytes += body.length;
        sent += /\.data$/.test(new URL(r.url()).pathname) ? body.length : gzipSync(body, { level: 9 }).length;
        if (new URL(r.url()).pathname === '/litscene_files.data') packageBytes = body.length;
      }
      fetched[program] = responses.map((r) => new URL(r.url()).pathname);
      console.log(`${program}: ${bytes} bytes (${sent} with gzip) in ${responses.length} files: ` +
                  fetched[program].join(' '));
      check(sent <= LIMIT, `${program}: a first visit sends ${sent} bytes, at most ${LIMIT}`);
      check(packageBytes > 0 && packageBytes <= PACKAGE_LIMIT,
            `${program}: the package of shaders and textures is ${packageBytes} bytes, at most ${PACKAGE_LIMIT}`);
      // The page's icon aside.
      const data = fetched[program].filter((f) => /\.(data|bmp|png|jpe?g)$/.test(f) && f !== '/favicon.png');
      check(data.length === 1 && data[0] === '/litscene_files.data',
            `${program} loads the shared package alone: ${data.join(' ')}`);
      await page.close();
    }
    const added = fetched.litscene_mip.filter((f) => !fetched.litscene.includes(f));
    check(added.every((f) => /^\/litscene_mip\.(js|wasm)$/.test(f)),
          `the second program adds only its code: ${added.join(' ')}`);
  },

  // No WebGL 2 in the browser: the page says so in words.
  async no_webgl2({ url }) {
    const browser = await launchBrowser(['--disable-webgl2', '--disable-es3-apis']);
    try {
      const page = await openPage(browser, url + 'index.html', { waitReady: false });
      await page.waitForFunction(() => document.body.dataset.webgl2 === '0', null, { timeout: 15000 });
      const status = await page.textContent('#status');
      check(/no WebGL 2/.test(status), `status line says: ${status}`);
      check(await page.evaluate(() => !document.querySelector('script[src$="litscene.js"]')),
            'the program is not loaded');
      // Only the message: no program choice, picture, its buttons, Measure button, hint, key
      // table, shader editor or console pane.
      for (const part of ['#program-choice', '#canvas', '#view-tools', '#measure', '#focus-hint', '#keys', '#editor', '#console'])
        check(!(await page.isVisible(part)), `${part} is not shown`);
      check(await page.evaluate(() => window.litsceneMeasure()) === null, 'a measurement asked for gives null');
      check(page.pageErrors.length === 0, `no page errors ${page.pageErrors.join(' | ')}`);
    } finally {
      await browser.close();
    }
  },
};

runTests(tests, ['no_webgl2']);
