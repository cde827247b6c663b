// Browser tests of the page's shader editor, with the real keyboard and mouse:
//   node web_editor.mjs TEST PAGE_FOLDER
import { readFile } from 'node:fs/promises';
import { canvasPixels, openPage as openHarnessPage, press } from './harness.mjs';
import { ALL, MARKERS, check, near, runTests } from './checks.mjs';
import { differingPixels, pixel, predict } from './pictures.mjs';
import { BROKEN_LINE, COLOUR_LINE, DEMO, LUMAKIT, REVERSED_LINE, VERTEX_LINE, contentOf, editorText,
         openTab, rebuiltAfter, rebuilds, retypeLine, setAutoRebuild, shippedLine } from './editing.mjs';

// The middle ball's centre with red and blue swapped ([178, 178, 51] turned round), within
// the markers' 2 per channel.
const MIDDLE = predict(0, 0.25, 0, MARKERS[1].world);
const REVERSED = [51, 178, 178];
const reversed = (image) => near(image, MIDDLE.column, MIDDLE.row, REVERSED, 2);

// The page opened tall enough for the picture and the editor together, so that typing in the
// editor scrolls nothing and the picture stays where the screenshots take it.
async function openPage(browser, address, options) {
  const page = await openHarnessPage(browser, address, options);
  await page.setViewportSize({ width: 1400, height: 2000 });
  return page;
}

// The time from the last key pressed in the page to the frame after the next rebuild, in ms.
async function watchKeys(page) {
  await page.evaluate(() => window.addEventListener('keydown', () => { window.lastKeyAt = performance.now(); }, true));
}
async function msFromLastKey(page, count) {
  await rebuiltAfter(page, count);
  return page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(
    () => done(Math.round(performance.now() - window.lastKeyAt))))));
}

// The gutter rows of file's editor that hold an error marker, as line numbers.
const markedLines = (page, file) => page.evaluate((selector) => {
  const editor = document.querySelector(selector).closest('.cm-editor');
  const numbers = [...editor.querySelectorAll('.cm-lineNumbers .cm-gutterElement')];
  return [...editor.querySelectorAll('.cm-gutter-lint .cm-gutterElement')]
    .filter((marker) => marker.querySelector('.cm-lint-marker-error'))
    .map((marker) => {
      const top = marker.getBoundingClientRect().top;
      const row = numbers.find((n) => Math.abs(n.getBoundingClientRect().top - top) < 2);
      return row ? Number(row.textContent) : -1;
    });
}, contentOf(file));

const messages = (page) => page.$$eval('#editor-messages li', (items) => items.map((i) => i.textContent));
const status = (page) => page.textContent('#editor-status');

const tests = {
  // An error typed on a known line: its marker in that file's gutter, its message in the list,
  // the picture as it was; the fix typed: the rebuilt picture, no marker, a short success line.
  async editor_errors({ browser, url }) {
    const page = await openPage(browser, url + 'index.html');
    await press(page, 'r');
    const before = await canvasPixels(page);
    await watchKeys(page);
    const line = await shippedLine(page, DEMO, VERTEX_LINE);
    check(line > 0, `the vertex shader line is in ${DEMO} (line ${line})`);
    let count = await rebuilds(page);
    await retypeLine(page, DEMO, line, BROKEN_LINE);
    const failedMs = await msFromLastKey(page, count);
    const listed = await messages(page);
    const error = listed.find((m) => m.startsWith(`${DEMO}:${line}: `) && m.includes('undeclaredThing'));
    check(!!error, `the list holds the error at ${DEMO}:${line}: ${listed.join(' | ')}`);
    const marked = await markedLines(page, DEMO);
    check(marked.length === 1 && marked[0] === line, `the gutter marks line ${line} alone (${marked})`);
    check(/^The rebuild failed/.test(await status(page)), `the status says it failed: ${await status(page)}`);
    check(differingPixels(before, await canvasPixels(page), ALL, 0) === 0, 'the picture stays after the failed rebuild');
    console.log(`failed rebuild shown ${failedMs} ms after the last key (rebuild as I type)`);

    // The message takes the cursor to its line, in its file's tab.
    await openTab(page, LUMAKIT);
    await page.click('#editor-messages .editor-goto');
    const at = await page.evaluate((selector) => [
      document.querySelector('#editor [role="tab"][aria-selected="true"]').textContent,
      document.querySelector(selector).closest('.cm-editor').querySelector('.cm-lineNumbers .cm-activeLineGutter').textContent,
    ], contentOf(DEMO));
    check(at[0] === DEMO && at[1] === String(line), `the message goes to ${DEMO} line ${line}: ${at}`);

    // The colours turned round while the error stays, then the fix typed last.
    await retypeLine(page, DEMO, await shippedLine(page, DEMO, COLOUR_LINE), REVERSED_LINE);
    await page.waitForTimeout(800);
    count = await rebuilds(page);
    await retypeLine(page, DEMO, line, VERTEX_LINE.trim());
    const rebuiltMs = await msFromLastKey(page, count);
    const changed = await canvasPixels(page);
    check(reversed(changed), `middle ball in reversed colour (${pixel(changed, MIDDLE.column, MIDDLE.row)})`);
    check((await markedLines(page, DEMO)).length === 0, 'no marker after the fix');
    check((await messages(page)).length === 0, `no message after the fix: ${await messages(page)}`);
    check(/^Rebuilt/.test(await status(page)), `the status says so: ${await status(page)}`);
    console.log(`rebuilt picture ${rebuiltMs} ms after the last key (rebuild as I type)`);

    // A reading error in the other file: its message and the line after it ("Error on line N
    // of FILE.") are one message, marked in that file's gutter.
    count = await rebuilds(page);
    await retypeLine(page, LUMAKIT, 3, '#endglsl');
    await rebuiltAfter(page, count);
    const stray = (await messages(page))[0];
    check(stray === 'GlShaderMgr::LoadShaderSource: Unexpected #endglsl encountered.\n     Error on line 3 of LumaKit.glsl.',
          `the reading error and its line are one message: ${JSON.stringify(stray)}`);
    check(String(await markedLines(page, LUMAKIT)) === '3' && (await markedLines(page, DEMO)).length === 0,
          `LumaKit.glsl's gutter marks line 3, MyShadersDemo.glsl's nothing`);
    const flagged = await page.$$eval('#editor [role="tab"].has-errors', (tabs) => tabs.map((t) => t.dataset.file).join(' '));
    check(flagged === LUMAKIT, `only LumaKit.glsl's tab is flagged: ${flagged}`);
    check(reversed(await canvasPixels(page)), 'the picture stays after the reading error');
    check(page.pageErrors.length === 0, `no page errors: ${page.pageErrors}`);
    await page.close();
  },

  // The switch off: typing rebuilds nothing; Ctrl+Enter rebuilds at once.
  async editor_ctrl_enter({ browser, url }) {
    const page = await openPage(browser, url + 'index.html');
    await press(page, 'r');
    const before = await canvasPixels(page);
    await watchKeys(page);
    await setAutoRebuild(page, false);
    const count = await rebuilds(page);
    const colourLine = await shippedLine(page, DEMO, COLOUR_LINE);
    await retypeLine(page, DEMO, colourLine, REVERSED_LINE);
    await page.waitForTimeout(1500);
    check(await rebuilds(page) === count, 'no rebuild 1.5 s after typing with the switch off');
    check(differingPixels(before, await canvasPixels(page), ALL, 0) === 0, 'the picture is unchanged');
    await page.keyboard.press('Control+Enter');
    const ms = await msFromLastKey(page, count);
    const changed = await canvasPixels(page);
    check(reversed(changed), `Ctrl+Enter rebuilt: middle ball reversed (${pixel(changed, MIDDLE.column, MIDDLE.row)})`);
    check((await editorText(page, DEMO)).includes(REVERSED_LINE), 'Ctrl+Enter left the text as typed');
    console.log(`rebuilt picture ${ms} ms after Ctrl+Enter`);

    // Escape on the picture leaves the program running: the editor still rebuilds.
    await page.focus('#canvas');
    await press(page, 'Escape');
    await retypeLine(page, DEMO, colourLine, COLOUR_LINE.trimStart());
    await page.keyboard.press('Control+Enter');
    await page.waitForFunction(() => /^Rebuilt: /.test(document.getElementById('editor-status').textContent),
                               null, { timeout: 15000 });
    const back = await canvasPixels(page);
    check(!reversed(back), `after Escape, Ctrl+Enter rebuilt the shipped colours (${pixel(back, MIDDLE.column, MIDDLE.row)})`);
    check(page.pageErrors.length === 0, `no page errors: ${page.pageErrors}`);
    await page.close();
  },

  // Keys typed in the editor are the editor's: the text gets them, the demo does not (1 would
  // switch a light off, w the wireframe on, e the emissive light off); F5 there rebuilds
  // rather than reloading the page. Back on the canvas the keys are the demo's again.
  async editor_keys({ browser, url }) {
    const page = await openPage(browser, url + 'index.html');
    await press(page, 'r');
    const before = await canvasPixels(page);
    await openTab(page, LUMAKIT);
    await page.keyboard.press('Control+Home');
    await page.keyboard.type('1wex');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Shift+E');
    await page.keyboard.press('Tab');
    const typed = (await editorText(page, LUMAKIT)).slice(0, 24);
    check(typed === '  1weELumaKit.glsl -- th', `the keys went into the text, Tab indenting: ${JSON.stringify(typed)}`);
    await page.keyboard.press('Escape');
    await page.keyboard.press('Tab');
    const focused = await page.evaluate(() => document.activeElement.id || document.activeElement.className);
    // The next control in the page's order after the text is the console pane (it scrolls).
    check(focused === 'console', `Escape, then Tab, moves the focus on from the text (to ${focused})`);
    await page.click(contentOf(LUMAKIT));
    const count = await rebuilds(page);
    await page.keyboard.press('F5');
    await rebuiltAfter(page, count);
    check(await page.evaluate(() => !!window.litsceneShaders.edited()), 'F5 in the editor kept the page and its edit');
    check(differingPixels(before, await canvasPixels(page), ALL, 0) === 0, 'the picture is unchanged by the keys');
    await page.focus('#canvas');
    await press(page, '1');
    check(differingPixels(before, await canvasPixels(page), ALL, 8) > 100, 'on the canvas, 1 switches a light');

    // The tabs: selected by click and by the arrow keys, one panel shown at a time.
    const tabs = () => page.$$eval('#editor [role="tab"]', (list) =>
      list.map((t) => `${t.textContent}:${t.getAttribute('aria-selected')}:` +
                      `${document.getElementById(t.getAttribute('aria-controls')).hidden ? 'hidden' : 'shown'}`).join(' '));
    await page.click(`#editor [role="tab"][data-file="${LUMAKIT}"]`);
    check(await tabs() === `${LUMAKIT}:true:shown ${DEMO}:false:hidden`, `LumaKit's tab selected: ${await tabs()}`);
    await page.keyboard.press('ArrowRight');
    check(await tabs() === `${LUMAKIT}:false:hidden ${DEMO}:true:shown`, `ArrowRight selects the next: ${await tabs()}`);
    const label = await page.getAttribute(contentOf(DEMO), 'aria-label');
    const multiline = await page.getAttribute(contentOf(DEMO), 'aria-multiline');
    check(label === `${DEMO}, shader source` && multiline === 'true', `the text box is labelled: ${label}, ${multiline}`);
    await page.close();
  },

  // Reset gives back the shipped texts and rebuilds; Download saves both files as edited;
  // the API for the page's other scripts reads and fills the editor.
  async editor_reset_download({ browser, url }) {
    const page = await openPage(browser, url + 'index.html', {
      beforeMain: () => { window.shaderChanges = 0; },
    });
    await press(page, 'r');
    const before = await canvasPixels(page);
    await page.evaluate(() => window.litsceneShaders.onChange(() => { window.shaderChanges += 1; }));
    const shipped = await page.evaluate(() => Object.fromEntries(['LumaKit.glsl', 'MyShadersDemo.glsl']
      .map((name) => [name, Module.FS.readFile('/' + name, { encoding: 'utf8' })])));
    check(await page.evaluate(() => window.litsceneShaders.edited()) === null, 'nothing edited at first');

    await setAutoRebuild(page, false);
    await retypeLine(page, DEMO, await shippedLine(page, DEMO, COLOUR_LINE), REVERSED_LINE);
    const edited = shipped[DEMO].replace(COLOUR_LINE, '    ' + REVERSED_LINE);
    const api = await page.evaluate(() => window.litsceneShaders.edited());
    check(api && api[DEMO] === edited && api[LUMAKIT] === shipped[LUMAKIT], 'edited() gives both texts as they are');
    // One call a key typed (Shift+End's selection is replaced by the first key).
    check(await page.evaluate(() => window.shaderChanges) === REVERSED_LINE.length,
          `onChange once per edit: ${await page.evaluate(() => window.shaderChanges)}`);

    const downloads = [];
    page.on('download', (d) => downloads.push(d));
    await page.click('#editor-download');
    for (let i = 0; i < 50 && downloads.length < 2; ++i) await page.waitForTimeout(100);
    const saved = {};
    for (const d of downloads) saved[d.suggestedFilename()] = await readFile(await d.path(), 'utf8');
    check(Object.keys(saved).sort().join(' ') === `${LUMAKIT} ${DEMO}`, `both files downloaded: ${Object.keys(saved)}`);
    check(saved[DEMO] === edited && saved[LUMAKIT] === shipped[LUMAKIT], 'the downloads hold the texts as edited');

    let count = await rebuilds(page);
    await page.click('#editor-reset');
    await rebuiltAfter(page, count);
    // The editor draws only the lines near its viewport (the rest as gaps): those it draws are
    // the shipped lines in their order, the colour line among them; edited() below compares the
    // whole texts.
    const drawn = await page.$$eval(contentOf(DEMO) + ' .cm-line', (lines) => lines.map((l) => l.textContent));
    const shippedLines = shipped[DEMO].split('\n');
    let at = 0;
    for (const line of drawn) {
      while (at < shippedLines.length && shippedLines[at] !== line) at++;
      at++;
    }
    check(drawn.length > 0 && at <= shippedLines.length && drawn.includes(COLOUR_LINE),
          'Reset gives back the shipped text');
    check(await page.evaluate(() => window.litsceneShaders.edited()) === null, 'edited() is null after Reset');
    check(differingPixels(before, await canvasPixels(page), ALL, 0) === 0, 'Reset rebuilt the shipped picture');

    count = await rebuilds(page);
    await page.evaluate((edited) => window.litsceneShaders.load({ 'MyShadersDemo.glsl': edited }), edited);
    await rebuiltAfter(page, count);
    const loaded = await canvasPixels(page);
    check(reversed(loaded), `load() rebuilt with its text (${pixel(loaded, MIDDLE.column, MIDDLE.row)})`);
    const after = await page.evaluate(() => window.litsceneShaders.edited());
    check(after && after[DEMO] === edited && after[LUMAKIT] === shipped[LUMAKIT], 'load() filled the editor');
    check(page.pageErrors.length === 0, `no page errors: ${page.pageErrors}`);
    await page.close();
  },
};

runTests(tests);
