// The frames after a lighting key in the browser, against the settled frame, as a learner meets
// them: a fresh Chromium (its own new profile, so no program of an earlier run is cached),
// SwiftShader, 800 x 600, at mesh resolutions 4 and 80, at the display's 60 Hz cap as a learner
// meets it. For each key: the intervals of the animation frames of the 3 seconds from the key
// on, and the worst against the median interval of the settled frames before it (a frame that
// costs more than the cap's 16.7 ms shows as a longer interval). Not uncapped: there Chromium
// lets the page queue frames far ahead of the GPU process, and the first frame after a key
// that asks glGetError waits for that whole queue (seconds under load), which no learner's
// browser does.
//   node bench/web/hitch.mjs PAGE_FOLDER [ROUNDS]
import { launchBrowser, openPage, serveFolder } from '../../tests/web/harness.mjs';
import { intervals, median, range, setupLink } from './frame_intervals.mjs';

const [pageFolder, roundsArg] = process.argv.slice(2);
if (!pageFolder) {
  console.error('usage: node bench/web/hitch.mjs PAGE_FOLDER [ROUNDS]');
  process.exit(2);
}
const rounds = Number(roundsArg || 3);
// Lighting keys as in the desktop's BM_FrameAfterKey: specular, diffuse, local viewer and
// light 2, each switched off and then on again.
const keys = ['s', 'd', 'v', '2', 's', 'd', 'v', '2'];
const resolutions = [4, 80];

const server = await serveFolder(pageFolder);
const table = [];
try {
  for (let round = 0; round < rounds; ++round) {
    for (const resolution of resolutions) {
      // A new browser each time: nothing compiled by an earlier page is cached.
      const browser = await launchBrowser();
      try {
        const page = await openPage(browser, server.url + 'index.html' + setupLink(resolution));
        await page.click('canvas');
        await page.waitForFunction(() => window.litsceneSettled(), null, { timeout: 120000 });
        // Each key's 3 seconds, and beside them the same 3 seconds with no key: the peer, which
        // shows what the machine's own jitter gives the same statistic.
        let worstRatio = 0, worstKey = '', noKeyRatio = 0;
        const settledAll = [];
        for (const key of keys) {
          for (const action of [key, null]) {
            await page.waitForFunction(() => window.litsceneSettled(), null, { timeout: 120000 });
            const settled = median(await page.evaluate(intervals, 1000));
            settledAll.push(settled);
            const after = page.evaluate(intervals, 3000);
            if (action) await page.keyboard.press(action);
            const list = await after;
            const ratio = Math.max(...list) / settled;
            if (action && ratio > worstRatio) {
              worstRatio = ratio;
              worstKey = action;
            }
            if (!action) noKeyRatio = Math.max(noKeyRatio, ratio);
          }
        }
        const settled = median(settledAll);
        table.push({ round, resolution, settled, worstRatio, worstKey, noKeyRatio });
        console.log(`round ${round + 1}, resolution ${resolution}: settled frame ${settled.toFixed(2)} ms, ` +
                    `worst frame after a key ${worstRatio.toFixed(2)} x settled (after "${worstKey}"), ` +
                    `with no key ${noKeyRatio.toFixed(2)} x`);
        await page.close();
      } finally {
        await browser.close();
      }
    }
  }
} finally {
  await server.close();
}
for (const resolution of resolutions) {
  const rows = table.filter((row) => row.resolution === resolution);
  console.log(`resolution ${resolution}: worst frame after a key ${range(rows.map((r) => r.worstRatio))} x ` +
              `the settled frame, with no key ${range(rows.map((r) => r.noKeyRatio))} x, over ${rows.length} rounds`);
}
