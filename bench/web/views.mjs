// The display's views in the browser, as a learner meets them: a fresh Chromium (its own new
// profile, so nothing of an earlier run is cached), SwiftShader, 800 x 600, at mesh resolutions
// 4 and 80, at the display's 60 Hz cap. First the start-up's warm-up: the frames from the first
// one until every program is built and drawn once (litsceneSettled), their number, their time
// and the slowest. Then the panel's Display section: "per vertex" and "split" switched on and
// off again with the real mouse, each with the intervals of the animation frames of the 3
// seconds from the click on, the worst against the median interval of the second before; and
// beside each the same 3 seconds with no click (the machine's own jitter).
//   node bench/web/views.mjs PAGE_FOLDER [ROUNDS]
import { clickPanelItem, launchBrowser, panelItem, press, serveFolder } from '../../tests/web/harness.mjs';
import { intervals, median, range, setupLink } from './frame_intervals.mjs';

const [pageFolder, roundsArg] = process.argv.slice(2);
if (!pageFolder) {
  console.error('usage: node bench/web/views.mjs PAGE_FOLDER [ROUNDS]');
  process.exit(2);
}
const rounds = Number(roundsArg || 2);
const resolutions = [4, 80];
// Each switched on, then off again: the view's first frames, then the lit picture's.
const switches = ['per vertex', 'per vertex', 'split', 'split'];

// Every animation frame from the page's start, recorded before the program runs: its time,
// whether the first frame was shown by then and whether the programs were all warmed up.
const recordFrames = () => {
  window.litsceneFrames = [];
  const tick = (now) => {
    const ready = document.body && document.body.dataset.ready === '1';
    const settled = ready && !!window.litsceneSettled && window.litsceneSettled();
    window.litsceneFrames.push({ now, ready, settled });
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
};

const server = await serveFolder(pageFolder);
const table = [];
try {
  for (let round = 0; round < rounds; ++round) {
    for (const resolution of resolutions) {
      const browser = await launchBrowser();
      try {
        const page = await browser.newPage({ viewport: { width: 1400, height: 1200 }, deviceScaleFactor: 1 });
        await page.addInitScript(recordFrames);
        await page.goto(server.url + 'index.html' + setupLink(resolution));
        await page.waitForFunction(() => document.body.dataset.ready === '1', null, { timeout: 60000 });
        await page.waitForFunction(() => window.litsceneFrames.some((f) => f.settled), null, { timeout: 120000 });
        // From the first frame seen shown to the first that finds everything warmed up.
        const warm = await page.evaluate(() => {
          const f = window.litsceneFrames;
          const first = f.findIndex((x) => x.ready), last = f.findIndex((x) => x.settled);
          const gaps = f.slice(first + 1, last + 1).map((x, i) => x.now - f[first + i].now);
          return { ms: f[last].now - f[first].now, frames: gaps.length, slowest: Math.max(...gaps),
                   gaps: gaps.map((g) => Math.round(g)) };
        });
        await page.focus('#canvas');
        await press(page, 'F1');
        await clickPanelItem(page, await panelItem(page, 'Display'));
        console.log(`  warm-up frames (ms): ${warm.gaps.join(' ')}`);
        let worstRatio = 0, worstSwitch = '', noClickRatio = 0;
        const settledAll = [];
        for (const [k, label] of switches.entries()) {
          for (const act of [true, false]) {
            await page.waitForFunction(() => window.litsceneSettled(), null, { timeout: 120000 });
            const settled = median(await page.evaluate(intervals, 1000));
            settledAll.push(settled);
            const item = await panelItem(page, label);
            const after = page.evaluate(intervals, 3000);
            if (act) await clickPanelItem(page, item);
            const list = await after;
            const ratio = Math.max(...list) / settled;
            const slowest = [...list].sort((a, b) => b - a).slice(0, 3).map((x) => Math.round(x));
            console.log(`  ${act ? label : 'no click'}: settled ${settled.toFixed(1)} ms, slowest ${slowest.join(' ')} ms`);
            if (act && ratio > worstRatio) {
              worstRatio = ratio;
              worstSwitch = `${label} ${k % 2 ? 'off' : 'on'}`;
            }
            if (!act) noClickRatio = Math.max(noClickRatio, ratio);
          }
        }
        const row = { round, resolution, warm, settled: median(settledAll), worstRatio, worstSwitch, noClickRatio };
        table.push(row);
        console.log(`round ${round + 1}, resolution ${resolution}: warm-up ${warm.frames} frames in ` +
                    `${warm.ms.toFixed(0)} ms (slowest ${warm.slowest.toFixed(0)} ms); settled frame ` +
                    `${row.settled.toFixed(2)} ms; worst frame after a switch ${worstRatio.toFixed(2)} x ` +
                    `settled (${worstSwitch}), with no click ${noClickRatio.toFixed(2)} x`);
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
  console.log(`resolution ${resolution}: warm-up ${range(rows.map((r) => r.warm.ms), 0)} ms, ` +
              `worst frame after a switch ${range(rows.map((r) => r.worstRatio))} x the settled frame, ` +
              `with no click ${range(rows.map((r) => r.noClickRatio))} x, over ${rows.length} rounds`);
}
