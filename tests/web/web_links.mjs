// The browser's clipboard in the lighting panel, and links: pasted into the open tab,
// compressed, with shaders, broken, cleared by Reset, and what stays behind.
//   node web_links.mjs TEST PAGE_FOLDER      (TEST: see `tests` below; exit status 0 = pass)
import { deflateRawSync, inflateRawSync } from 'node:zlib';
import { canvasPixels, clickPanelItem, consoleText, openPage, panelItem, press, dropFile } from './harness.mjs';
import { ALL, MARKERS, check, checkGolden, near, noGlErrors, runTests } from './checks.mjs';
import { differingPixels, pixel, predict } from './pictures.mjs';
import { solidPng } from './png.mjs';

const hidden = JSON.stringify({ scene: { hideObjects: true }, animation: { run: false } });
const oldLink = (json) => '#setup=' + Buffer.from(json, 'utf8').toString('base64url');
const packedLink = (data) => '#z=' + deflateRawSync(Buffer.from(JSON.stringify(data), 'utf8')).toString('base64url');

// A browser context whose pages may read and write the clipboard; openPage takes it in place
// of the browser.
async function clipboardContext(browser) {
  return browser.newContext({ permissions: ['clipboard-read', 'clipboard-write'],
                              viewport: { width: 1400, height: 1200 }, deviceScaleFactor: 1 });
}

const setupOnScreen = (page) => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._litscene_setup_json())));
const clipboardText = (page) => page.evaluate(() => navigator.clipboard.readText());

function waitForConsole(page, text) {
  return page.waitForFunction((text) => document.getElementById('console').textContent.includes(text), text,
                              { timeout: 30000 });
}

// Replaces the demo's fragment colour by its reversed (bgr) colour in the program's file.
function reverseColours(FS) {
  const text = FS.readFile('/MyShadersDemo.glsl', { encoding: 'utf8' });
  FS.writeFile('/MyShadersDemo.glsl', text.replace('    fragmentColor = vec4(primaryColor + specularColor, 1.0);',
                                                   '    fragmentColor = vec4((primaryColor + specularColor).bgr, 1.0);'));
}

const middleBall = predict(0, 0.25, 0, MARKERS[1].world);
const reversedBall = [51, 178, 178];  // the middle ball's [178, 178, 51], reversed; within 2 as the balls

const tests = {
  // Ctrl+V in a field of the panel pastes the browser's clipboard (and not into the demo: V is
  // its local-viewer key); Ctrl+C in a field and "Copy messages" write the browser's clipboard;
  // a copy the browser refuses is said in the console pane, not thrown.
  async clipboard({ browser, url }) {
    const context = await clipboardContext(browser);
    const page = await openPage(context, url + 'index.html');
    const localViewer = (await setupOnScreen(page)).global.localViewer;
    await page.evaluate(() => navigator.clipboard.writeText('0.5'));
    await press(page, 'F1');
    const ambientRed = await panelItem(page, '##X');
    await clickPanelItem(page, ambientRed, { holding: 'Control' });
    await canvasPixels(page);
    await press(page, 'Control+a');
    await press(page, 'Control+v');
    await press(page, 'Enter');
    await canvasPixels(page);
    const pasted = await setupOnScreen(page);
    check(pasted.global.globalAmbient[0] === 0.5, `Ctrl+V pasted 0.5 into the ambient's red: ${pasted.global.globalAmbient}`);
    check(pasted.global.localViewer === localViewer, 'Ctrl+V did not reach the demo (local viewer unchanged)');

    await clickPanelItem(page, ambientRed, { holding: 'Control' });
    await canvasPixels(page);
    await press(page, 'Control+a');
    await press(page, 'Control+c');
    await press(page, 'Escape');
    await page.waitForFunction(async () => (await navigator.clipboard.readText()) !== '0.5', null, { timeout: 10000 });
    check(await clipboardText(page) === '0.500', `Ctrl+C copied the field's text: "${await clipboardText(page)}"`);

    // A shader that fails: its messages go to the Shaders pane; "Copy messages" copies them.
    await page.evaluate(() => {
      const text = Module.FS.readFile('/MyShadersDemo.glsl', { encoding: 'utf8' });
      Module.FS.writeFile('/MyShadersDemo.glsl', text.replace('    gl_Position = projectionMatrix * eyePos;',
                                                              '    undeclaredThing = 1.0;'));
    });
    await press(page, 'F1');
    await press(page, 'F5');
    await waitForConsole(page, 'Shader reload failed: still drawing with the programs that were running.');
    await press(page, 'F1');
    await clickPanelItem(page, await panelItem(page, 'Copy messages'));
    await page.waitForFunction(async () => (await navigator.clipboard.readText()).includes('undeclaredThing'), null,
                               { timeout: 10000 });
    const messages = await clipboardText(page);
    const lines = messages.split('\n');
    check(/^MyShadersDemo\.glsl:\d+: .*undeclaredThing/m.test(messages) &&
          lines[lines.length - 2] === 'Shader reload failed: still drawing with the programs that were running.' &&
          (await consoleText(page)).includes(messages),
          `"Copy messages" copied the reload's messages as printed (${lines.length - 1} lines)`);
    check(page.pageErrors.length === 0, `no page errors (${page.pageErrors.join(' | ')})`);
    await context.close();

    // A browser that refuses the copy.
    const refusing = await clipboardContext(browser);
    await refusing.addInitScript(() => {
      navigator.clipboard.writeText = () => Promise.reject(new DOMException('Write permission denied.', 'NotAllowedError'));
    });
    const denied = await openPage(refusing, url + 'index.html');
    await press(denied, 'F1');
    await clickPanelItem(denied, await panelItem(denied, '##X'), { holding: 'Control' });
    await canvasPixels(denied);
    await press(denied, 'Control+a');
    await press(denied, 'Control+c');
    await waitForConsole(denied, 'Copy: the browser\'s clipboard did not take the text (Write permission denied.).');
    check(denied.pageErrors.length === 0, `a refused copy is no page error (${denied.pageErrors.join(' | ')})`);
    await refusing.close();
  },

  // A link put into the address of the open tab (as a paste into the address bar does) is
  // loaded without a reload, old and compressed alike; a broken one is said and changes
  // nothing; "Reset to start", the page's and the panel's, takes the setup out of the address.
  async pasted_link({ browser, url }) {
    const page = await openPage(browser, url + 'index.html');
    await page.evaluate(() => { window.notReloaded = true; });
    const cases = [
      ['an old link', oldLink(hidden)],
      ['a compressed link', packedLink({ setup: JSON.parse(hidden) })],
    ];
    for (const [label, hash] of cases) {
      await page.evaluate(() => { document.getElementById('console').textContent = ''; });
      await page.evaluate((hash) => { location.hash = hash; }, hash);
      await waitForConsole(page, "Setup loaded: the link's setup");
      checkGolden(await canvasPixels(page), 'hidden', `${label} pasted into the open tab`);
      await page.click('#setup-reset');
      check(await page.evaluate(() => location.hash) === '', `the page's Reset to start clears the address after ${label}`);
      await page.focus('#canvas');
      await press(page, 'r');
      checkGolden(await canvasPixels(page), 'first', `Reset after ${label}`);
    }
    const reset = await canvasPixels(page);
    await page.evaluate(() => { location.hash = '#z=@@'; });
    await waitForConsole(page, 'The link in the address cannot be read: it is not base64url. The setup on screen stays.');
    check(differingPixels(await canvasPixels(page), reset, ALL, 0) === 0, 'a broken pasted link changes nothing');

    await page.evaluate((hash) => { location.hash = hash; }, oldLink(hidden));
    await waitForConsole(page, "Setup loaded: the link's setup");
    await press(page, 'F1');
    await clickPanelItem(page, await panelItem(page, 'Setup'));
    await clickPanelItem(page, await panelItem(page, 'Reset to start'));
    check(await page.evaluate(() => location.hash) === '', 'the panel\'s Reset to start clears the address');
    check(await page.evaluate(() => window.notReloaded === true), 'the page was never reloaded');
    noGlErrors(await consoleText(page), 'pasted links');
    check(page.pageErrors.length === 0, `no page errors (${page.pageErrors.join(' | ')})`);
    await page.close();
  },

  // "Copy link" writes the compressed form: the same picture as the old form of the same setup
  // (the same renderer: no pixel differs), in a much shorter link.
  async compressed({ browser, url }) {
    const context = await clipboardContext(browser);
    const page = await openPage(context, url + 'index.html');
    await press(page, 'r');
    await press(page, '1');
    await press(page, 'ArrowLeft', 30);
    await press(page, 'End', 20);
    await press(page, 'M', 2);
    const changed = await canvasPixels(page);
    await page.click('#setup-link');
    await waitForConsole(page, 'Link copied: it opens the page with this setup.');
    const link = await clipboardText(page);
    check(link === page.url() && /#z=[A-Za-z0-9_-]+$/.test(link), `Copy link copies the address, compressed (${link.slice(0, 70)}...)`);
    const json = await page.evaluate(() => Module.UTF8ToString(Module._litscene_setup_json()));
    const old = url + 'index.html' + oldLink(json);
    console.log(`a typical link: ${old.length} characters as #setup=, ${link.length} as #z=`);
    check(link.length * 2 < old.length, `the compressed link (${link.length}) is under half the old one (${old.length})`);
    await context.close();

    const pictures = [];
    for (const address of [link, old]) {
      const opened = await openPage(browser, address);
      pictures.push(await canvasPixels(opened));
      check(opened.pageErrors.length === 0, `no page errors (${opened.pageErrors.join(' | ')})`);
      await opened.close();
    }
    check(differingPixels(pictures[0], pictures[1], ALL, 0) === 0, 'the compressed and the old link show the same picture');
    check(differingPixels(pictures[0], changed, ALL, 0) === 0, 'which is the picture the link was copied from');
  },

  // A broken link in the address at start: a message saying what is wrong, and the usual
  // first frame.
  async broken_links({ browser, url }) {
    const cases = [
      ['#z=ab*cd', 'it is not base64url'],
      ['#z=' + Buffer.from('not deflate data at all').toString('base64url'), 'its compressed data is broken'],
      ['#z=' + deflateRawSync(Buffer.from('{"setup": ')).toString('base64url'), 'it is not JSON'],
      [packedLink({ setup: {}, shaders: { '../evil.glsl': 'x' } }), 'it names a shader file the page has not: "../evil.glsl"'],
      // A short link that would unpack to 5 MiB: refused once 4 MiB are out.
      [packedLink({ setup: {}, pad: ' '.repeat(5 << 20) }), 'it unpacks to more than 4194304 bytes'],
    ];
    for (const [hash, why] of cases) {
      const page = await openPage(browser, url + 'index.html' + hash);
      await press(page, 'r');
      const text = await consoleText(page);
      check(text.includes(`The link in the address cannot be read: ${why}. The program starts with its usual setup.\n`) &&
            !text.includes('Setup loaded'), `${hash.slice(0, 24)}: "${why}", no setup loaded`);
      checkGolden(await canvasPixels(page), 'first', `${hash.slice(0, 24)}: the first frame`);
      check(page.pageErrors.length === 0, `no page errors (${page.pageErrors.join(' | ')})`);
      await page.close();
    }
  },

  // "Copy link with shaders" carries the edited shader files: without the page's editor, the
  // link's program starts with them (no reload), the same picture as the page it came from;
  // with an editor (here a stand-in with its interface), the link fills it once the program runs.
  // The page's editor: "Copy link with shaders" carries its edited texts; opening the link
  // fills the editor and builds them, in a new tab and pasted into an open one.
  async shaders({ browser, url }) {
    const page = await openPage(browser, url + 'index.html');
    await press(page, 'r');
    await page.click('#setup-link-shaders');
    await waitForConsole(page, 'The shaders are not edited: the link carries the setup alone.');
    await page.evaluate(`(() => {
      (${reverseColours.toString()})(Module.FS);
      const text = Module.FS.readFile('/MyShadersDemo.glsl', { encoding: 'utf8' });
      window.litsceneShaders.load({ 'MyShadersDemo.glsl': text });
    })()`);
    await waitForConsole(page, 'Shader programs reloaded from');
    const reversed = await canvasPixels(page);
    check(near(reversed, middleBall.column, middleBall.row, reversedBall, 2),
          `the edited shader reverses the colours (${pixel(reversed, middleBall.column, middleBall.row)})`);
    await page.click('#setup-link-shaders');
    await page.waitForFunction(() => document.getElementById('console').textContent
      .includes('it opens the page with this setup and these shaders.'), null, { timeout: 15000 });
    const link = page.url();
    const edited = await page.evaluate(() => window.litsceneShaders.edited());
    const carried = JSON.parse(inflateRawSync(Buffer.from(link.slice(link.indexOf('#z=') + 3), 'base64url'))
      .toString('utf8')).shaders;
    check(JSON.stringify(carried) === JSON.stringify(edited), 'the link carries the editor\'s texts');
    await page.close();

    const opened = await openPage(browser, link);
    await waitForConsole(opened, 'Shader programs reloaded from');
    const shown = await canvasPixels(opened);
    check(differingPixels(shown, reversed, ALL, 0) === 0, 'the link builds the edited shader: the same picture');
    const filled = await opened.evaluate(() => window.litsceneShaders.edited());
    check(JSON.stringify(filled) === JSON.stringify(edited), 'the link fills the editor with its texts');
    noGlErrors(await consoleText(opened), 'a link with shaders');
    check(opened.pageErrors.length === 0, `no page errors (${opened.pageErrors.join(' | ')})`);
    await opened.close();

    // Pasted into an open tab: the editor is filled and rebuilds.
    const open = await openPage(browser, url + 'index.html');
    await open.evaluate((hash) => { location.hash = hash; }, link.slice(link.indexOf('#')));
    await waitForConsole(open, 'Shader programs reloaded from');
    check(differingPixels(await canvasPixels(open), reversed, ALL, 0) === 0, 'pasted into an open tab: the same picture');
    await open.close();
  },

  // A picture dropped into the program's memory cannot travel in a link: "Copy link" names it,
  // and the link opens with the rest of the setup, the start texture in its place.
  async dropped({ browser, url }) {
    const page = await openPage(browser, url + 'index.html');
    await press(page, 'r');
    const before = await canvasPixels(page);
    const wall = predict(0, 0.25, 0, [1, 3, -5]);
    await dropFile(page, { name: 'my wall.png', type: 'image/png', bytes: solidPng(16, 16, [0, 255, 0]) }, wall.column, wall.row);
    await waitForConsole(page, 'my wall.png: now the texture of the back wall');
    await page.click('#setup-link');
    await waitForConsole(page, 'my wall.png stays behind: dropped files cannot travel in a link.');
    await page.waitForFunction(() => location.hash.startsWith('#z='), null, { timeout: 15000 });
    const link = page.url();
    await page.close();
    const opened = await openPage(browser, link);
    const text = await consoleText(opened);
    check(text.includes("Setup loaded: the link's setup") && !text.includes('dropped'),
          'the link loads without the dropped picture, and says nothing of it');
    check(differingPixels(await canvasPixels(opened), before, ALL, 0) === 0, 'the start texture on the wall');
    await opened.close();
  },
};

runTests(tests);
