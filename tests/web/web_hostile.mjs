// Setups the page must refuse whole, dropped as a learner would drop them: the message says
// why, and nothing on screen or in the setup changes.
//   node web_hostile.mjs TEST PAGE_FOLDER      (TEST: see `tests` below; exit status 0 = pass)
import { canvasPixels, consoleText, dropFile, openPage, press } from './harness.mjs';
import { check, runTests } from './checks.mjs';
import { differingPixels } from './pictures.mjs';

const setupOnScreen = (page) => page.evaluate(() => Module.UTF8ToString(Module._litscene_setup_json()));

const tests = {
  async refused_setups({ browser, url }) {
    const page = await openPage(browser, url + 'index.html');
    // Away from the start, the animation stopped so that the picture holds still.
    await press(page, 'r');
    await press(page, '1');
    await press(page, 'ArrowLeft', 10);
    const before = await setupOnScreen(page);
    const shown = await canvasPixels(page);
    const cases = [
      ['stray.json', '{"asd": "sdf"}', "stray.json: not a litscene setup: none of its fields is a setup's"],
      ['nul.json', '{"model": {"file": "cube.obj\\u0000.png"}}',
       'nul.json:1:20: model.file: the file name "cube.obj\\x00.png" holds a NUL character, which no file name can'],
      ['huge.json', '{"view": {"distance": 1e309}}', 'huge.json:1:23: number out of range'],
    ];
    for (const [name, text, message] of cases) {
      const lines = (await consoleText(page)).length;
      await dropFile(page, { name, type: 'application/json', bytes: Buffer.from(text) }, 400, 300);
      await page.waitForFunction(([lines, message]) =>
        document.getElementById('console').textContent.slice(lines).includes(message), [lines, message],
      { timeout: 15000 }).catch(() => {});
      const added = (await consoleText(page)).slice(lines);
      check(added.includes(message + '\n'), `${name}: "${message}" (the console got ${JSON.stringify(added)})`);
      check(!added.includes('Setup loaded'), `${name}: no "Setup loaded"`);
      check(await setupOnScreen(page) === before, `${name}: the setup is as it was`);
      check(differingPixels(await canvasPixels(page), shown, [0, 0, 799, 599], 0) === 0,
            `${name}: the picture is as it was`);
    }
    await page.close();
  },
};

runTests(tests);
