// The frames that change something ask glGetError, the others repeat and ask nothing: a GL
// error the page leaves pending stays unread while nothing changes, and is printed in the
// desktop's words by the first frame that changes something. The cases are changes that come
// without a key: the panel's once-a-second redraw, and a file opened after the page has read it.
//   node web_changes.mjs TEST PAGE_FOLDER      (TEST: see `tests` below; exit status 0 = pass)
import { consoleText, openPage, press } from './harness.mjs';
import { check, runTests } from './checks.mjs';
import { solidPng } from './png.mjs';

const ERROR_LINE = 'OpenGL ERROR: GL_INVALID_ENUM.';
const VALUE_LINE = 'OpenGL ERROR: GL_INVALID_VALUE.';

// A GL_INVALID_ENUM left pending on the program's own context, as a faulty call would.
const leaveError = (page) => page.evaluate(() =>
  document.getElementById('canvas').getContext('webgl2').bindTexture(0x1234, null));

const errorLines = async (page) => (await consoleText(page)).split('\n').filter((l) => l === ERROR_LINE).length;

const settled = (page) => page.waitForFunction(() => window.litsceneSettled(), null, { timeout: 30000 });

// Frames of the page, waited for in the page itself.
const frames = (page, n) => page.evaluate((n) => new Promise((done) => {
  const next = () => (--n > 0 ? requestAnimationFrame(next) : done());
  requestAnimationFrame(next);
}), n);

const changeCount = (page) => page.evaluate(() => Module._litscene_change_count());

const tests = {
  // With the panel open and nothing touched, the panel draws its figures anew once a second:
  // that frame counts a change and asks glGetError, so the pending error is printed within a
  // few seconds (before, such frames repeated the last one and the error stayed unread).
  async panel_redraw({ browser, url }) {
    const page = await openPage(browser, url + 'index.html');
    await press(page, 'F1');
    await settled(page);
    await frames(page, 10);
    const before = await changeCount(page);
    const lines = await errorLines(page);
    await leaveError(page);
    const printed = await page.waitForFunction(([line, lines]) =>
      document.getElementById('console').textContent.split('\n').filter((l) => l === line).length > lines,
    [ERROR_LINE, lines], { timeout: 5000 }).then(() => true, () => false);
    check(printed, `the panel's redraw prints the pending error within 5 s: "${ERROR_LINE}"`);
    check(await changeCount(page) > before, 'the redraw counts a change');
    check(page.pageErrors.length === 0, `no page errors (${page.pageErrors.join(' | ')})`);
    await page.close();
  },

  // A picture opened on the back wall as the page's Open does it once it has read the file:
  // written into the program's files and handed to its export, long after any event (the read
  // ends after an await). The open's new texture counts a change. Until then the frames repeat
  // and leave an error unread; one more error, left just as the file is handed over, is read by
  // the frames of the open too: both are printed.
  async opened_file({ browser, url }) {
    const page = await openPage(browser, url + 'index.html');
    await settled(page);
    await frames(page, 10);
    const lines = await errorLines(page);
    const before = await changeCount(page);
    await leaveError(page);
    await frames(page, 20);
    check(await errorLines(page) === lines, '20 repeated frames leave the pending error unread');
    check(await changeCount(page) === before, `the change count stays meanwhile: ${before}`);
    const png = Array.from(solidPng(16, 16, [0, 255, 0]));
    const opened = await page.evaluate((png) => {
      Module.FS.writeFile('/green.png', new Uint8Array(png));
      document.getElementById('canvas').getContext('webgl2').lineWidth(-1);  // GL_INVALID_VALUE
      let wall = 0;
      while (wall < Module._litscene_object_rows() && Module.UTF8ToString(Module._litscene_object_name(wall)) !== 'back wall') ++wall;
      return Module.ccall('litscene_open_picture_on', 'number', ['string', 'number'], ['/green.png', wall]);
    }, png);
    check(opened === 1, 'the picture is taken');
    await page.waitForFunction(() => document.getElementById('console').textContent
      .includes('green.png: now the texture of the back wall'), null, { timeout: 15000 });
    await frames(page, 5);
    check(await errorLines(page) === lines + 1, `the frames of the open print the first error: "${ERROR_LINE}"`);
    const valueLines = (await consoleText(page)).split('\n').filter((l) => l === VALUE_LINE).length;
    check(valueLines === 1, `and the one left as the file was handed over: "${VALUE_LINE}" (${valueLines} lines)`);
    await leaveError(page);
    await frames(page, 20);
    check(await errorLines(page) === lines + 1, 'the frames after the open repeat and ask nothing again');
    check(await changeCount(page) > before, 'the open counts a change');
    check(page.pageErrors.length === 0, `no page errors (${page.pageErrors.join(' | ')})`);
    await page.close();
  },
};

await runTests(tests);
