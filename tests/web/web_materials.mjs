// A model's materials in the browser: an OBJ picked with its .mtl and picture through the
// page's Open shows each material in its own colour, as on the desktop, and the panel's Model
// section lists them by name and edits each alone.
//   node web_materials.mjs TEST PAGE_FOLDER
import { canvasPixels, clickPanelItem, consoleText, openPage, panelItem, press } from './harness.mjs';
import { check, noGlErrors, runTests } from './checks.mjs';
import { pixel, predict } from './pictures.mjs';
import { solidPng } from './png.mjs';

// A cube (placed: x and z from -1.5 to 1.5, y from 0 to 3) whose front face is four quads of
// four materials, each ambient and diffuse of one primary colour without highlights, and a
// white one with a yellow picture: the channels a colour lacks stay exactly 0.
const box = [
  'mtllib box.mtl',
  'v -1 0 -1', 'v 1 0 -1', 'v 1 2 -1', 'v -1 2 -1', 'v -1 0 1', 'v 1 0 1', 'v 1 2 1', 'v -1 2 1',
  'v 0 0 1', 'v 1 1 1', 'v 0 2 1', 'v -1 1 1', 'v 0 1 1', 'vn 0 0 1', 'vn 0 0 -1',
  'usemtl red', 'f 5//1 9//1 13//1 12//1', 'usemtl green', 'f 9//1 6//1 10//1 13//1',
  'usemtl blue', 'f 12//1 13//1 11//1 8//1', 'usemtl pictured', 'f 13//1 10//1 7//1 11//1',
  'usemtl grey', 'f 2//2 1//2 4//2 3//2'].join('\n') + '\n';
const mtl = ['newmtl red', 'Ka 1 0 0', 'Kd 1 0 0', 'Ks 0 0 0', 'newmtl green', 'Ka 0 1 0', 'Kd 0 1 0', 'Ks 0 0 0',
             'newmtl blue', 'Ka 0 0 1', 'Kd 0 0 1', 'Ks 0 0 0', 'newmtl pictured', 'Ka 1 1 1', 'Kd 1 1 1',
             'Ks 0 0 0', 'map_Kd yellow.png', 'newmtl grey', 'Kd 0.5 0.5 0.5'].join('\n') + '\n';

const tests = {
  async materials_four_colours({ browser, url }) {
    const page = await openPage(browser, url + 'index.html');
    await page.setInputFiles('#content-open', [
      { name: 'box.obj', mimeType: 'text/plain', buffer: Buffer.from(box) },
      { name: 'box.mtl', mimeType: 'text/plain', buffer: Buffer.from(mtl) },
      { name: 'yellow.png', mimeType: 'image/png', buffer: Buffer.from(solidPng(4, 4, [255, 255, 0])) },
    ]);
    await page.waitForFunction(() => document.getElementById('console').textContent
      .includes('Model loaded: box.obj (10 triangles).'), null, { timeout: 15000 });
    await press(page, 'q');  // the demo's objects hidden: the model alone
    const image = await canvasPixels(page);
    for (const [name, x, y, lit] of [['red', -0.75, 0.75, [1, 0, 0]], ['green', 0.75, 0.75, [0, 1, 0]],
                                     ['blue', -0.75, 2.25, [0, 0, 1]], ['pictured', 0.75, 2.25, [1, 1, 0]]]) {
      const at = predict(0, 0.25, 0, [x, y, 1.5]);
      const rgb = pixel(image, at.column, at.row);
      // The channels the colour has above 60, well clear of black; the others exactly 0.
      check(rgb.every((c, k) => (lit[k] ? c > 60 : c === 0)), `the ${name} quarter shows its colour: ${rgb.join(' ')}`);
    }

    // The panel's Model section (the global switches folded away, to make room): the
    // materials in the file's order; green's emissive red set to 1 makes that quarter yellow
    // and leaves the other three exactly as they were.
    await press(page, 'F1');
    await clickPanelItem(page, await panelItem(page, 'Global lighting'));
    await clickPanelItem(page, await panelItem(page, 'Model'));
    const rows = [];
    for (const name of ['red', 'green', 'blue', 'pictured']) rows.push((await panelItem(page, name)).y0);
    check(rows.every((y, i) => i === 0 || y > rows[i - 1]), `the materials in the file's order (at ${rows.join(', ')})`);
    await clickPanelItem(page, await panelItem(page, 'green'));
    // The first colour field left open is green's emissive; its first box is the red.
    await clickPanelItem(page, await panelItem(page, '##X'), { holding: 'Control' });
    await canvasPixels(page);
    await page.keyboard.type('1');
    await press(page, 'Enter');
    await press(page, 'F1');  // the panel away again: nothing in front of the model
    const edited = await canvasPixels(page);
    for (const [name, x, y] of [['red', -0.75, 0.75], ['green', 0.75, 0.75], ['blue', -0.75, 2.25],
                                ['pictured', 0.75, 2.25]]) {
      const at = predict(0, 0.25, 0, [x, y, 1.5]);
      const before = pixel(image, at.column, at.row), after = pixel(edited, at.column, at.row);
      const want = name === 'green' ? [255, before[1], 0] : before;
      check(after.every((c, k) => c === want[k]), `after the edit the ${name} quarter is ${after.join(' ')}, ` +
            `expected ${want.join(' ')}`);
    }

    const text = await consoleText(page);
    check(!/Material|Unable/.test(text), 'no material or picture refused');
    noGlErrors(text, 'materials');
    check(page.pageErrors.length === 0, `no page errors (${page.pageErrors.join(' | ')})`);
    await page.close();
  },
};

runTests(tests);
