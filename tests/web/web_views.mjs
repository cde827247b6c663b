// The display's views in the browser: a setup link with a split shows both halves, the
// divider drags with the mouse, and the page's setup keeps the display.
//   node web_views.mjs TEST PAGE_FOLDER      (TEST: see `tests` below; exit status 0 = pass)
import { canvasPixels, clickPanelItem, consoleText, openPage, panelItem, press } from './harness.mjs';
import { check, near, noGlErrors, runTests } from './checks.mjs';
import { differingPixels, pixel } from './pictures.mjs';

const still = { animation: { run: false } };
const link = (setup) => 'index.html#setup=' + Buffer.from(JSON.stringify(setup), 'utf8').toString('base64url');
const setupOnScreen = (page) => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._litscene_setup_json())));

// The back wall faces +z and the floor +y: the normals view shows them as (0.5, 0.5, 1) and
// (0.5, 1, 0.5), 128 or 127 for the halves after rounding.
const wallNormal = [128, 128, 255];
const floorNormal = [128, 255, 128];
const wallPoint = [500, 280];       // right of the middle, on the wall behind the objects
const floorPoint = [560, 460];      // right of the middle, on the floor in front

const tests = {
  // Left of the divider the lit picture exactly as without a split; right of it the normals;
  // the divider's two grey columns between them.
  async split_link({ browser, url }) {
    const plain = await openPage(browser, url + link(still));
    const lit = await canvasPixels(plain);
    await plain.close();

    const page = await openPage(browser, url + link({ ...still, display: { split: { at: 0.5, show: 'normals' } } }));
    const both = await canvasPixels(page);
    check(differingPixels(both, lit, [0, 0, 398, 599], 0) === 0, 'left of the divider: the lit picture, exactly');
    check(near(both, 399, 300, [204, 204, 204], 0) && near(both, 400, 300, [204, 204, 204], 0),
          `the divider at columns 399 and 400 (${pixel(both, 399, 300)}, ${pixel(both, 400, 300)})`);
    check(near(both, ...wallPoint, wallNormal, 2), `the wall's normal on the right (${pixel(both, ...wallPoint)})`);
    check(near(both, ...floorPoint, floorNormal, 2), `the floor's normal on the right (${pixel(both, ...floorPoint)})`);
    const kept = (await setupOnScreen(page)).display;
    check(kept && kept.split && kept.split.show === 'normals' && kept.split.at === 0.5,
          `the page's setup keeps the display (${JSON.stringify(kept)})`);

    // The divider dragged 100 pixels right: the wall at column 450 is lit again.
    const box = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { left: r.left, top: r.top };
    });
    await page.mouse.move(box.left + 400, box.top + 300);
    await page.mouse.down();
    await page.mouse.move(box.left + 450, box.top + 300, { steps: 4 });
    await page.mouse.move(box.left + 500, box.top + 300, { steps: 4 });
    await page.mouse.up();
    const dragged = await canvasPixels(page);
    check(differingPixels(dragged, lit, [0, 0, 498, 599], 0) === 0, 'dragged: the lit picture up to column 498');
    check(near(dragged, 520, 280, wallNormal, 2), `dragged: the normals beyond (${pixel(dragged, 520, 280)})`);
    check((await setupOnScreen(page)).display.split.at === 0.625, 'the setup keeps the dragged divider');
    noGlErrors(await consoleText(page), 'the split page');
    check(page.pageErrors.length === 0, `no page errors (${page.pageErrors})`);
    await page.close();
  },

  // The panel's Display section: "split" ticked splits the picture at the middle, its right
  // side lit as the left until a view is chosen for it; the page's setup has the split.
  async panel_split({ browser, url }) {
    const page = await openPage(browser, url + link(still));
    await press(page, 'F1');
    await clickPanelItem(page, await panelItem(page, 'Display'));
    await clickPanelItem(page, await panelItem(page, 'split'));
    const shown = await canvasPixels(page);
    check(near(shown, 399, 560, [204, 204, 204], 0) && near(shown, 400, 560, [204, 204, 204], 0),
          `the divider at columns 399 and 400 below the panel (${pixel(shown, 399, 560)})`);
    const display = (await setupOnScreen(page)).display;
    check(display && display.split && display.split.at === 0.5 && display.split.show === 'lit',
          `the page's setup has the split (${JSON.stringify(display)})`);
    await clickPanelItem(page, await panelItem(page, 'split'));
    const gone = await canvasPixels(page);
    check(!near(gone, 399, 560, [204, 204, 204], 0), 'unticked: no divider');
    check((await setupOnScreen(page)).display === undefined, 'unticked: the setup has no display again');
    await page.close();
  },
};

await runTests(tests);
