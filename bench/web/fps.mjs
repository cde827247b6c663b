// Frames per second of litscene's page against its textbook peer page (bench/web/peer), in the
// same Chromium run (SwiftShader, 800 x 600, resolution 4): each page runs its own animation
// loop for a while, counting the animation frames it is given, in alternating rounds; litscene
// also with the rest of its page hidden ("canvas only"). Then each page's frame read back
// (waited for on the GPU), which the 60 Hz cap of the frame count hides.
//   node bench/web/fps.mjs PAGE_FOLDER DESKTOP_BUILD [SECONDS] [uncapped]
// "uncapped" starts Chromium with --disable-frame-rate-limit: the pages are then given frames
// as fast as they draw them, not at the display's 60 Hz.
// PAGE_FOLDER is the web build's page (tools/run_web.sh --no-serve); the peer's data comes
// from DESKTOP_BUILD: its textures and web_peer_scene (run here; it needs a display).
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, openPage, serveFolder } from '../../tests/web/harness.mjs';

const [pageFolder, buildFolder, secondsArg, capArg] = process.argv.slice(2);
if (!pageFolder || !buildFolder) {
  console.error('usage: node bench/web/fps.mjs PAGE_FOLDER DESKTOP_BUILD [SECONDS] [uncapped]');
  process.exit(2);
}
const seconds = Number(secondsArg || 4);
const here = dirname(fileURLToPath(import.meta.url));
const bin = join(resolve(buildFolder), 'bin');

const peerFolder = mkdtempSync(join(tmpdir(), 'litscene-peer-'));
for (const file of ['index.html', 'peer.js']) copyFileSync(join(here, 'peer', file), join(peerFolder, file));
for (const file of readdirSync(bin).filter((name) => name.endsWith('.bmp'))) copyFileSync(join(bin, file), join(peerFolder, file));
writeFileSync(join(peerFolder, 'peer_scene.json'),
              execFileSync(join(resolve(buildFolder), 'bench', 'bin', 'web_peer_scene'), { cwd: bin, maxBuffer: 1 << 28 }));

// Animation frames the page is given in ms milliseconds, per second.
const measure = (ms) => new Promise((done) => {
  let frames = 0;
  let first = null;
  const tick = (now) => {
    if (first === null) first = now;
    else ++frames;
    if (now - first < ms) requestAnimationFrame(tick);
    else done(frames * 1000 / (now - first));
  };
  requestAnimationFrame(tick);
});

const litsceneServer = await serveFolder(resolve(pageFolder));
const peerServer = await serveFolder(peerFolder);
const uncapped = capArg === 'uncapped';
console.log(uncapped ? 'uncapped (--disable-frame-rate-limit)' : 'at the display\'s cap');
const browser = await launchBrowser(uncapped ? ['--disable-frame-rate-limit'] : []);
const results = { litscene: [], 'canvas only': [], peer: [] };
// Beside it, each page's frame waited for by reading a pixel back (litsceneMeasure, peerFrameMs):
// the frame's whole cost, which the browser's 60 Hz cap hides from the frame count.
const frameMs = { litscene: [], peer: [] };
const readBackFrames = 120;
try {
  for (let round = 0; round < 5; ++round) {
    for (const [name, url] of [['litscene', litsceneServer.url + 'index.html'], ['peer', peerServer.url + 'index.html']]) {
      const page = await openPage(browser, url);
      await page.waitForTimeout(1000);    // past the first frames and their shader builds
      results[name].push(await page.evaluate(measure, seconds * 1000));
      if (name === 'litscene') {
        // The same program with the rest of its page hidden, laid out as the peer page is: what
        // the browser spends compositing the page's text and controls each frame shows apart.
        await page.evaluate(() => {
          for (const element of document.querySelectorAll('body > *, main > *, #view > *'))
            if (!element.contains(document.getElementById('canvas'))) element.style.display = 'none';
        });
        await page.waitForTimeout(500);
        results['canvas only'].push(await page.evaluate(measure, seconds * 1000));
      }
      frameMs[name].push(await page.evaluate((n) => (window.litsceneMeasure ? window.litsceneMeasure(n).frameMs
                                                                          : window.peerFrameMs(n)), readBackFrames));
      await page.close();
    }
  }
  const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
  const lit = median(results.litscene), peer = median(results.peer);
  console.log('page         fps per round                 median   (800 x 600, resolution 4, SwiftShader)');
  for (const [name, values] of Object.entries(results))
    console.log(`${name.padEnd(12)} ${values.map((v) => v.toFixed(1).padStart(5)).join(' ')}   ${median(values).toFixed(1).padStart(6)}`);
  console.log(`litscene / peer: ${(lit / peer).toFixed(2)}; canvas only / peer: ${(median(results['canvas only']) / peer).toFixed(2)}`);
  console.log(`frame read back, ms per frame over ${readBackFrames} frames, per round`);
  for (const [name, values] of Object.entries(frameMs))
    console.log(`${name.padEnd(12)} ${values.map((v) => v.toFixed(2).padStart(6)).join(' ')}   ${median(values).toFixed(2).padStart(6)}`);
  console.log(`litscene / peer (frame time; below 1: litscene is faster): ${(median(frameMs.litscene) / median(frameMs.peer)).toFixed(2)}`);
} finally {
  await browser.close();
  await litsceneServer.close();
  await peerServer.close();
  rmSync(peerFolder, { recursive: true, force: true });
}
