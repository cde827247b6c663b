// The demo's frame in the browser against a frame that only clears, in the same page, at
// 800 x 600: each frame waited for on the GPU (a pixel read back), after ten unmeasured ones.
//   node bench/web/frame_time.mjs PAGE_FOLDER [FRAMES]
// Prints one line per program: milliseconds per frame of both, and their ratio.
import { resolve } from 'node:path';
import { launchBrowser, openPage, press, serveFolder } from '../../tests/web/harness.mjs';

const [folder, framesArg] = process.argv.slice(2);
if (!folder) {
  console.error('usage: node bench/web/frame_time.mjs PAGE_FOLDER [FRAMES]');
  process.exit(2);
}
const frames = Number(framesArg || 200);
const server = await serveFolder(resolve(folder));
const browser = await launchBrowser();
try {
  console.log('program        frames  frame ms  clear-only ms  ratio   (800 x 600, SwiftShader)');
  for (const [program, query] of [['litscene', ''], ['litscene_mip', '?mip']]) {
    const page = await openPage(browser, server.url + 'index.html' + query);
    await press(page, 'r');
    // Three rounds, the fastest kept: the machine may be busy with other work.
    let best = null;
    for (let round = 0; round < 3; ++round) {
      const r = await page.evaluate((n) => window.litsceneMeasure(n), frames);
      if (!best || r.frameMs < best.frameMs) best = r;
    }
    console.log(`${program.padEnd(14)} ${String(frames).padStart(6)}  ${best.frameMs.toFixed(3).padStart(8)}` +
                `  ${best.clearMs.toFixed(3).padStart(13)}  ${best.ratio.toFixed(2).padStart(5)}`);
    await page.close();
  }
} finally {
  await browser.close();
  await server.close();
}
