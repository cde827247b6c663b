// What the browser tests share: checks that count failures, the golden-picture comparison,
// the light balls, and the runner of one named test a run.
//   runTests(tests): node FILE.mjs TEST PAGE_FOLDER runs tests[TEST] (exit status 0 = pass)
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, serveFolder } from './harness.mjs';
import { compare, loadPng, pixel, predict } from './pictures.mjs';

export const golden = join(dirname(fileURLToPath(import.meta.url)), '..', 'e2e', 'golden');

// The desktop's ground truth is drawn by llvmpipe, the page by SwiftShader, and the two
// round differently. Measured outside the floor's animation mask: 97 % of the channels are
// equal, but SwiftShader puts some object edges and texel boundaries one pixel away from
// llvmpipe (single channels then differ by up to 178). Each pixel is therefore compared with
// the closest of the 3 x 3 golden pixels around it; what is left is lighting and filtering
// rounding: litscene max 23, mean 0.023 (plain mean 0.038); litscene_mip max 11, mean 0.055
// (plain mean 0.110: the two generate their mipmap levels with different rounding). The
// limits leave some room above that; a wrong light, texture or transform moves whole
// objects and gives means of 1 and more.
export const GOLDEN_MAX = 28;
export const GOLDEN_MEAN = 0.08;
export const GOLDEN_PLAIN_MEAN = 0.15;

// Marker balls: centre colour of each point light's ball (its diffuse colour, emissive), as
// the desktop tests expect them; within 2 per channel, as there.
export const MARKERS = [
  { world: [-5, 7, 0], rgb: [204, 204, 204] },
  { world: [0, 7, 0], rgb: [178, 178, 51] },
  { world: [5, 7, 0], rgb: [76, 127, 127] },
];
export const MARKER_TOLERANCE = 2;
export const ALL = [0, 0, 799, 599];

export const failures = [];
export function check(ok, what) {
  if (!ok) failures.push(what);
  console.log(`${ok ? 'ok' : 'FAIL'}: ${what}`);
}

export function near(image, x, y, rgb, tolerance) {
  return pixel(image, x, y).every((v, c) => Math.abs(v - rgb[c]) <= tolerance);
}

// Each marker's centre and a point half-way to its rim, in the view (az, el, dist).
export function checkMarkers(image, view, shown, label) {
  MARKERS.forEach((marker, i) => {
    const p = predict(view[0], view[1], view[2], marker.world);
    const inner = Math.floor(p.radius * 0.5);
    const at = [[p.column, p.row], [p.column - inner, p.row], [p.column + inner, p.row],
                [p.column, p.row - inner], [p.column, p.row + inner]];
    const found = at.every(([x, y]) => near(image, x, y, marker.rgb, MARKER_TOLERANCE));
    if (shown[i]) check(found, `${label}: marker ${i} in ${marker.rgb} at (${p.column}, ${p.row})`);
    else check(!near(image, p.column, p.row, marker.rgb, MARKER_TOLERANCE),
               `${label}: marker ${i} gone from (${p.column}, ${p.row})`);
  });
}

export function checkGolden(image, name, label) {
  const result = compare(image, loadPng(join(golden, `${name}.png`)), loadPng(join(golden, `mask_${name}.png`)));
  check(result.max <= GOLDEN_MAX && result.mean <= GOLDEN_MEAN && result.plainMean <= GOLDEN_PLAIN_MEAN,
        `${label} against golden/${name}.png: max ${result.max} (limit ${GOLDEN_MAX}), mean ` +
        `${result.mean.toFixed(4)} (${GOLDEN_MEAN}), plain mean ${result.plainMean.toFixed(4)} ` +
        `(${GOLDEN_PLAIN_MEAN})`);
  return result;
}

// Sum of all channels outside the box [x0, y0, x1, y1].
export function brightness(image, [x0, y0, x1, y1]) {
  let sum = 0;
  for (let y = 0; y < image.height; ++y)
    for (let x = 0; x < image.width; ++x)
      if (x < x0 || x > x1 || y < y0 || y > y1) sum += pixel(image, x, y).reduce((a, b) => a + b, 0);
  return sum;
}

export function noGlErrors(text, label) {
  const lines = text.split('\n').filter((line) => /OpenGL ERROR|GlShaderMgr|phRegisterShaderProgram/.test(line));
  check(lines.length === 0, `${label}: no GL, shader or lighting error lines in the console pane` +
        (lines.length ? ` (${lines.slice(0, 3).join(' | ')})` : ''));
}

// Runs the test named on the command line against the page folder; tests that start no
// browser of their own are listed in noBrowser.
export async function runTests(tests, noBrowser = []) {
  const [name, folder] = process.argv.slice(2);
  if (!tests[name] || !folder) {
    console.error(`usage: node ${process.argv[1]} {${Object.keys(tests).join('|')}} PAGE_FOLDER`);
    process.exit(2);
  }
  const server = await serveFolder(resolve(folder));
  const browser = noBrowser.includes(name) ? null : await launchBrowser();
  try {
    await tests[name]({ browser, url: server.url });
  } catch (error) {
    failures.push(String(error && error.stack || error));
    console.log(`FAIL: ${error && error.stack || error}`);
  } finally {
    if (browser) await browser.close();
    await server.close();
  }
  process.exit(failures.length ? 1 : 0);
}
