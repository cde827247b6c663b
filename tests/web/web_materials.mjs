// A model's materials in the browser: an OBJ picked with its .mtl and picture through the
// page's Open shows each material in its own colour, as on the desktop.
//   node web_materials.mjs TEST PAGE_FOLDER
import { canvasPixels, consoleText, openPage, press } from './harness.mjs';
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
    const text = await consoleText(page);
    check(!/Material|Unable/.test(text), 'no material or picture refused');
    noGlErrors(text, 'materials');
    check(page.pageErrors.length === 0, `no page errors (${page.pageErrors.join(' | ')})`);
    await page.close();
  },
};

runTests(tests);
