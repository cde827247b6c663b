// glTF models in the page, as a learner brings them: a .glb dropped onto the picture is drawn
// in its own material; a .gltf picked with its .bin loads, and one picked without it says
// which file is missing, leaving the picture as it was.
//   node web_gltf.mjs TEST PAGE_FOLDER      (TEST: see `tests` below; exit status 0 = pass)
import { canvasPixels, consoleText, dropFile, openPage, press } from './harness.mjs';
import { check, noGlErrors, runTests } from './checks.mjs';
import { differingPixels, pixel, predict } from './pictures.mjs';

// A box from (-1, 0, -1) to (1, 2, 1), four corners a face with its normal, in one red
// material without a highlight (metallic 1, roughness 1): its JSON (buffer uri as given) and
// its binary buffer.
function box(uri) {
  const faces = [
    [[0, 0, 1], [-1, 0, 1], [2, 0, 0], [0, 2, 0]], [[0, 0, -1], [1, 0, -1], [-2, 0, 0], [0, 2, 0]],
    [[1, 0, 0], [1, 0, 1], [0, 0, -2], [0, 2, 0]], [[-1, 0, 0], [-1, 0, -1], [0, 0, 2], [0, 2, 0]],
    [[0, 1, 0], [-1, 2, 1], [2, 0, 0], [0, 0, -2]], [[0, -1, 0], [-1, 0, -1], [2, 0, 0], [0, 0, 2]],
  ];
  const positions = [], normals = [], indices = [];
  for (const [normal, corner, u, v] of faces) {
    const first = positions.length / 3;
    for (const [s, t] of [[0, 0], [1, 0], [1, 1], [0, 1]])
      for (let d = 0; d < 3; d++) {
        positions.push(corner[d] + s * u[d] + t * v[d]);
        normals.push(normal[d]);
      }
    for (const k of [0, 1, 2, 0, 2, 3]) indices.push(first + k);
  }
  const bin = Buffer.concat([Buffer.from(new Float32Array(positions).buffer), Buffer.from(new Float32Array(normals).buffer),
                             Buffer.from(new Uint16Array(indices).buffer)]);
  const views = [[0, 288], [288, 288], [576, 72]].map(([byteOffset, byteLength]) => ({ buffer: 0, byteOffset, byteLength }));
  const gltf = {
    asset: { version: '2.0' }, scene: 0, scenes: [{ nodes: [0] }], nodes: [{ mesh: 0 }],
    meshes: [{ primitives: [{ attributes: { POSITION: 0, NORMAL: 1 }, indices: 2, material: 0 }] }],
    materials: [{ name: 'red', pbrMetallicRoughness: { baseColorFactor: [1, 0, 0, 1], metallicFactor: 1, roughnessFactor: 1 } }],
    buffers: [uri ? { uri, byteLength: bin.length } : { byteLength: bin.length }],
    bufferViews: views,
    accessors: [{ bufferView: 0, componentType: 5126, count: 24, type: 'VEC3' },
                { bufferView: 1, componentType: 5126, count: 24, type: 'VEC3' },
                { bufferView: 2, componentType: 5123, count: 36, type: 'SCALAR' }],
  };
  return { json: JSON.stringify(gltf), bin };
}

function glb() {
  const { json, bin } = box(null);
  const text = Buffer.from(json.padEnd(Math.ceil(json.length / 4) * 4, ' '));
  const header = Buffer.alloc(20);
  header.write('glTF', 0);
  header.writeUInt32LE(2, 4);
  header.writeUInt32LE(20 + text.length + 8 + bin.length, 8);
  header.writeUInt32LE(text.length, 12);
  header.writeUInt32LE(0x4E4F534A, 16);
  const binHeader = Buffer.alloc(8);
  binHeader.writeUInt32LE(bin.length, 0);
  binHeader.writeUInt32LE(0x004E4942, 4);
  return Buffer.concat([header, text, binHeader, bin]);
}

// The box's front face (z = 1.5) above the cylinder, where the start view shows it.
const faceAt = [[-1.2, 2.7, 1.5], [0, 2.7, 1.5], [1.2, 2.7, 1.5], [0, 2.2, 1.5]].map((p) => predict(0, 0.25, 0, p));

function checkRedFace(image, label) {
  for (const at of faceAt) {
    const [r, g, b] = pixel(image, at.column, at.row);
    check(r >= 40 && g === 0 && b === 0, `${label}: the box's face at ${at.column}, ${at.row} is lit red alone: ${r} ${g} ${b}`);
  }
}

async function waitForLine(page, from, text) {
  await page.waitForFunction(([from, text]) => document.getElementById('console').textContent.slice(from).includes(text),
                             [from, text], { timeout: 15000 }).catch(() => {});
  return (await consoleText(page)).slice(from);
}

const tests = {
  // A .glb dropped onto the picture: "Model loaded", and its red material on the face.
  async gltf_dropped_glb({ browser, url }) {
    const page = await openPage(browser, url + 'index.html');
    await press(page, 'r');
    await dropFile(page, { name: 'box.glb', type: 'model/gltf-binary', bytes: glb() }, 400, 300);
    const added = await waitForLine(page, 0, 'Model loaded: box.glb (12 triangles).');
    check(added.includes('Model loaded: box.glb (12 triangles).\n'), `the drop loads the box (console: ${JSON.stringify(added.slice(-300))})`);
    checkRedFace(await canvasPixels(page), 'box.glb');
    noGlErrors(await consoleText(page), 'gltf_dropped_glb');
    check(page.pageErrors.length === 0, `no page errors (${page.pageErrors.join(' | ')})`);
    await page.close();
  },

  // A .gltf picked with Open: alone it names its missing buffer and changes nothing; picked
  // with its .bin it loads.
  async gltf_missing_bin({ browser, url }) {
    const page = await openPage(browser, url + 'index.html');
    await press(page, 'r');
    const shown = await canvasPixels(page);
    const { json, bin } = box('box.bin');
    const gltf = { name: 'box.gltf', mimeType: 'model/gltf+json', buffer: Buffer.from(json) };
    let from = (await consoleText(page)).length;
    await page.setInputFiles('#content-open', [gltf]);
    const message = 'Unable to read model box.gltf: the file it needs, box.bin, is missing or not a regular file ' +
                    '(open or drop it together with the model).';
    let added = await waitForLine(page, from, message);
    check(added.includes(message + '\n'), `alone: "${message}" (the console got ${JSON.stringify(added)})`);
    check(!added.includes('Model loaded'), 'alone: no "Model loaded"');
    check(differingPixels(await canvasPixels(page), shown, [0, 0, 799, 599], 0) === 0, 'alone: the picture is as it was');

    from = (await consoleText(page)).length;
    await page.setInputFiles('#content-open', [gltf, { name: 'box.bin', mimeType: 'application/octet-stream', buffer: bin }]);
    added = await waitForLine(page, from, 'Model loaded: box.gltf (12 triangles).');
    check(added.includes('Model loaded: box.gltf (12 triangles).\n'), `with its .bin it loads (console: ${JSON.stringify(added)})`);
    checkRedFace(await canvasPixels(page), 'box.gltf with box.bin');
    noGlErrors(await consoleText(page), 'gltf_missing_bin');
    check(page.pageErrors.length === 0, `no page errors (${page.pageErrors.join(' | ')})`);
    await page.close();
  },
};

runTests(tests);
