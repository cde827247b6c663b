// The demo's frame in the browser against a frame that only clears, in the same page, at
// 800 x 600: each frame waited for on the GPU (a pixel read back), after ten unmeasured ones.
//   node bench/web/frame_time.mjs PAGE_FOLDER [FRAMES]
// Prints one line per program: milliseconds per frame of both, and their ratio; then
// litscene's frame with the lighting panel shown against the same page with it hidden.
import { resolve } from 'node:path';
import { launchBrowser, openPage, panelItem, press, serveFolder } from '../../tests/web/harness.mjs';

const [folder, framesArg] = process.argv.slice(2);
if (!folder) {
  console.error('usage: node bench/web/frame_time.mjs PAGE_FOLDER [FRAMES]');
  process.exit(2);
}
const frames = Number(framesArg || 200);
const server = await serveFolder(resolve(folder));
const browser = await launchBrowser();
// Three rounds, the fastest kept: the machine may be busy with other work.
async function fastest(page) {
  let best = null;
  for (let round = 0; round < 3; ++round) {
    const r = await page.evaluate((n) => window.litsceneMeasure(n), frames);
    if (!best || r.frameMs < best.frameMs) best = r;
  }
  return best;
}

try {
  console.log('program        frames  frame ms  clear-only ms  ratio   (800 x 600, SwiftShader)');
  let hiddenPanel = null;
  for (const [program, query] of [['litscene', ''], ['litscene_mip', '?mip']]) {
    const page = await openPage(browser, server.url + 'index.html' + query);
    await press(page, 'r');
    const best = await fastest(page);
    if (!hiddenPanel) hiddenPanel = { page, best };
    console.log(`${program.padEnd(14)} ${String(frames).padStart(6)}  ${best.frameMs.toFixed(3).padStart(8)}` +
                `  ${best.clearMs.toFixed(3).padStart(13)}  ${best.ratio.toFixed(2).padStart(5)}`);
    if (hiddenPanel.page !== page) await page.close();
  }
  // The lighting panel's cost: litscene with the panel shown against the same page with it
  // hidden. Idle, the panel is drawn again about once a second and otherwise copied from its
  // layer; with a mouse button held on it, it is drawn every frame.
  const { page, best: hidden } = hiddenPanel;
  await press(page, 'F1');
  const item = await panelItem(page, 'emissive');
  const idle = await fastest(page);
  const box = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { left: b.left, top: b.top };
  });
  // On the frame-time line, above the first control: a held button there moves nothing.
  await page.mouse.move(box.left + item.window.x0 + 40, box.top + item.window.y0 + 30);
  await page.mouse.down();
  const held = await fastest(page);
  await page.mouse.up();
  console.log('litscene       frames  panel ms  hidden ms      ratio');
  for (const [name, r] of [['panel idle', idle], ['panel drawn', held]])
    console.log(`${name.padEnd(14)} ${String(frames).padStart(6)}  ${r.frameMs.toFixed(3).padStart(8)}` +
                `  ${hidden.frameMs.toFixed(3).padStart(9)}  ${(r.frameMs / hidden.frameMs).toFixed(2).padStart(9)}`);
  await page.close();
} finally {
  await browser.close();
  await server.close();
}
