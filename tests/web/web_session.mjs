// The page keeps the learner's session and shows the program's messages under the picture.
//   node web_session.mjs TEST PAGE_FOLDER      (TEST: see `tests` below; exit status 0 = pass)
import { canvasPixels, consoleText, openPage, press, dropFile } from './harness.mjs';
import { ALL, check, checkGolden, runTests } from './checks.mjs';
import { differingPixels, predict } from './pictures.mjs';
import { solidPng } from './png.mjs';

const storageKey = 'litscene.session';
const aValue = 'a value (a number, text in double quotes, true, false, null, [ ] or { })';

const stored = (page) => page.evaluate((key) => localStorage.getItem(key), storageKey);

// The message line as the learner sees it: its text, colour, role and box in the viewport.
async function messageLine(page) {
  return page.evaluate(() => {
    const line = document.getElementById('message-line');
    const text = document.getElementById('message-text');
    const box = line.getBoundingClientRect();
    const first = text.firstElementChild;
    return { text: text.innerText, role: line.getAttribute('role'),
             colour: first ? getComputedStyle(first).color : '',
             closable: !document.getElementById('message-close').hidden,
             top: box.top, bottom: box.bottom, left: box.left, height: box.height,
             viewWidth: innerWidth, viewHeight: innerHeight };
  });
}

function inFirstScreen(m, label) {
  check(m.height > 0 && m.top >= 0 && m.bottom <= m.viewHeight && m.left >= 0 && m.left < m.viewWidth,
        `${label}: the message line (${Math.round(m.left)}, ${Math.round(m.top)} to ${Math.round(m.bottom)}) ` +
        `is inside the first screen (${m.viewWidth} x ${m.viewHeight})`);
}

async function waitForMessage(page, text) {
  await page.waitForFunction((text) => document.getElementById('message-text').innerText.includes(text),
                             text, { timeout: 15000 }).catch(() => {});
}

// Waits until the stored session holds the state on screen (at most 1.5 s after the change).
async function waitStored(page, predicate, label) {
  const start = Date.now();
  let value = null;
  while (Date.now() - start < 1500) {
    value = await stored(page);
    if (predicate(value)) break;
    await page.waitForTimeout(50);
  }
  check(predicate(value), `${label}: stored within 1.5 s (after ${Date.now() - start} ms)`);
  return value;
}

const tests = {
  // Keys away from the start, a reload: the usual first frame and the offer; the offer
  // brings the very same picture back (the same renderer: no pixel differs). A learner who
  // changes something instead replaces the stored session; back at the start nothing is
  // offered.
  async session_restore({ browser, url }) {
    const page = await openPage(browser, url + 'index.html');
    check(await page.isHidden('#session-offer'), 'a first visit offers nothing');
    check(await stored(page) === null, 'nothing is stored before a change');
    await press(page, 'r');
    await press(page, '1');
    await press(page, 'ArrowLeft', 20);
    await press(page, 'End', 10);
    const changed = await canvasPixels(page);
    const saved = JSON.parse(await waitStored(page, (v) => v !== null && JSON.parse(v).setup.includes('"run":false'),
                                              'the changed setup'));
    check(saved.program === 'litscene' && saved.shaders === null, 'stored: program litscene, no edited shader');

    await page.reload();
    await page.waitForFunction(() => document.body.dataset.ready === '1', null, { timeout: 60000 });
    checkGolden(await canvasPixels(page), 'first', 'after the reload, the usual first frame');
    check(await page.isVisible('#session-restore'), 'the reload offers "Restore your last session"');
    const offer = await page.evaluate(() => {
      const b = document.getElementById('session-restore');
      const r = b.getBoundingClientRect();
      return { text: b.textContent, title: b.title, inside: r.top >= 0 && r.bottom <= innerHeight };
    });
    check(offer.text === 'Restore your last session' && offer.inside, 'the offer is within the first screen');
    check(/Changing anything first replaces that saved session/.test(offer.title), `its title: ${offer.title}`);
    await page.click('#session-restore');
    await waitForMessage(page, "Setup loaded: your last session's setup");
    check((await messageLine(page)).text === "Setup loaded: your last session's setup",
          'the message line says the last session was loaded');
    check(differingPixels(await canvasPixels(page), changed, ALL, 0) === 0, 'the changed picture is back exactly');
    check(await page.isHidden('#session-offer'), 'the offer is gone once taken');
    check(await page.evaluate(() => document.activeElement.id) === 'canvas', 'the keys go to the picture again');

    // Ignored: the next change replaces the stored session and takes the offer away.
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.ready === '1', null, { timeout: 60000 });
    await page.focus('#canvas');
    check(await page.isVisible('#session-restore'), 'a second reload offers it again');
    await press(page, 'w');
    const replaced = JSON.parse(await waitStored(page, (v) => v !== null && v.includes('\\"wireframe\\":true'),
                                                 'the new state'));
    check(replaced.setup.includes('"run":true') && await page.isHidden('#session-offer'),
          'the new state replaced the stored one; no offer left');
    // Back at the start: nothing is kept, nothing offered.
    await press(page, 'w');
    await waitStored(page, (v) => v === null, 'the start state: nothing');
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.ready === '1', null, { timeout: 60000 });
    check(await page.isHidden('#session-offer'), 'no offer for the start state');
    check(page.pageErrors.length === 0, `no page errors (${page.pageErrors.join(' | ')})`);
    await page.close();
  },

  // Dropped files come back with the session: a green picture on the wall and a cube model
  // give the very same picture after the reload and the restore. A browser without IndexedDB
  // keeps the setup only: the restore names the picture that is not there, the page says
  // why, and the wall has its start texture.
  async session_dropped_files({ browser, url }) {
    const wall = predict(0, 0.25, 0, [1, 3, -5]);
    const cube = ['v -1 0 -1', 'v 1 0 -1', 'v 1 2 -1', 'v -1 2 -1', 'v -1 0 1', 'v 1 0 1', 'v 1 2 1',
                  'v -1 2 1', 'f 5 6 7 8', 'f 2 1 4 3', 'f 6 2 3 7', 'f 1 5 8 4', 'f 8 7 3 4', 'f 1 2 6 5']
      .join('\n') + '\n';
    const cases = [
      { name: 'kept', init: '', restored: true },
      { name: 'no IndexedDB', init: "Object.defineProperty(window, 'indexedDB', { value: undefined });",
        restored: false },
    ];
    for (const c of cases) {
      const page = await browser.newPage({ viewport: { width: 1400, height: 1200 } });
      await page.addInitScript(c.init);
      await page.goto(url + 'index.html');
      await page.waitForFunction(() => document.body.dataset.ready === '1', null, { timeout: 60000 });
      await page.focus('#canvas');
      await press(page, 'r');
      const first = await canvasPixels(page);
      await dropFile(page, { name: 'green.png', type: 'image/png', bytes: solidPng(16, 16, [0, 255, 0]) }, wall.column, wall.row);
      await waitForMessage(page, 'green.png: now the texture of the back wall');
      await page.setInputFiles('#content-open', { name: 'cube.obj', mimeType: 'text/plain', buffer: Buffer.from(cube) });
      await waitForMessage(page, 'Model loaded: cube.obj (12 triangles).');
      await page.focus('#canvas');
      const shown = await canvasPixels(page);
      await waitStored(page, (v) => v !== null && v.includes('cube.obj') && v.includes('green.png'),
                       `${c.name}: the setup with the picture and the model`);
      if (!c.restored) {
        const text = await consoleText(page);
        check(text.includes('Your dropped pictures and models could not be kept in this browser: a later visit ' +
                            'will not have them.\n'), `${c.name}: the page says they are not kept`);
      }
      await page.waitForTimeout(500);  // the files are written after the setup
      await page.reload();
      await page.waitForFunction(() => document.body.dataset.ready === '1', null, { timeout: 60000 });
      await page.click('#session-restore');
      await waitForMessage(page, "Setup loaded: your last session's setup");
      await page.focus('#canvas');
      const back = await canvasPixels(page);
      const m = await messageLine(page);
      if (c.restored) {
        check(differingPixels(back, shown, ALL, 0) === 0, `${c.name}: the green wall and the cube are back exactly`);
        check(m.text === "Model loaded: cube.obj (12 triangles).\nSetup loaded: your last session's setup",
              `${c.name}: "${m.text}"`);
      } else {
        const expected = ['Unable to open file: cube.obj', "cube.obj: the setup's model is not shown",
                          'Unable to open file: green.png',
                          'green.png: the picture of the setup is not there; the start texture is used'];
        const text = await consoleText(page);
        expected.forEach((line) => check(text.includes('\n' + line + '\n'), `${c.name}: the console says "${line}"`));
        check(m.text === expected.concat(["Setup loaded: your last session's setup",
                                          'Dropped pictures and models are kept up to 32 MB in all, while the ' +
                                          'browser lets the page store them: drop the missing ones again.']).join('\n') &&
              m.role === 'alert', `${c.name}: the message line: "${m.text}"`);
        check(differingPixels(back, first, ALL, 0) === 0, `${c.name}: the start picture, without the files`);
      }
      check(!/\/dropped\/|\/session\//.test(await consoleText(page)), `${c.name}: no internal folder named`);
      await page.close();
    }

    // A model larger than the 32 MB kept in all is not kept; the restore says so.
    const page = await openPage(browser, url + 'index.html');
    await page.evaluate(async (cube) => {
      const padding = '#' + 'x'.repeat(33 * 1024 * 1024) + '\n';
      const data = new DataTransfer();
      data.items.add(new File([padding + cube], 'big.obj'));
      const box = document.getElementById('canvas').getBoundingClientRect();
      document.getElementById('canvas').dispatchEvent(new DragEvent('drop', {
        dataTransfer: data, bubbles: true, cancelable: true, clientX: box.left + 400, clientY: box.top + 300 }));
    }, cube);
    await waitForMessage(page, 'Model loaded: big.obj (12 triangles).');
    await waitStored(page, (v) => v !== null && v.includes('big.obj'), 'a 33 MB model');
    await page.waitForTimeout(500);
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.ready === '1', null, { timeout: 60000 });
    await page.click('#session-restore');
    await waitForMessage(page, 'drop the missing ones again');
    const text = await consoleText(page);
    check(text.includes("\nbig.obj: the setup's model is not shown\n"), 'the 33 MB model was not kept');
    check(page.pageErrors.length === 0, `no page errors (${page.pageErrors.join(' | ')})`);
    await page.close();
  },

  // With the page's shader editor (here a stand-in with its interface): edited shaders are
  // stored with the setup and handed back to it by the restore.
  async session_shaders({ browser, url }) {
    const page = await browser.newPage({ viewport: { width: 1400, height: 1200 } });
    await page.addInitScript(() => {
      const edits = { 'LumaKit.glsl': '// edited\n', 'MyShadersDemo.glsl': '// also edited\n' };
      const editor = { listeners: [], loaded: [], edited: () => editor.edits, edits: null,
                       load: (texts) => { editor.loaded.push(texts); },
                       onChange: (fn) => editor.listeners.push(fn),
                       tell: () => editor.listeners.forEach((fn) => fn()),
                       edit: () => { editor.edits = edits; editor.tell(); } };
      // The stand-in stays even when a real editor script of the page sets its own.
      Object.defineProperty(window, 'litsceneShaders', { get: () => editor, set: () => {} });
    });
    await page.goto(url + 'index.html');
    await page.waitForFunction(() => document.body.dataset.ready === '1', null, { timeout: 60000 });
    // A call with the texts unedited (the editor filling itself, say) is no change.
    await page.evaluate(() => window.litsceneShaders.tell());
    await page.waitForTimeout(400);
    check(await stored(page) === null, 'unedited shaders: nothing stored');
    await page.evaluate(() => window.litsceneShaders.edit());
    const saved = JSON.parse(await waitStored(page, (v) => v !== null, 'edited shaders'));
    check(saved.shaders && saved.shaders['LumaKit.glsl'] === '// edited\n', 'the edited shader texts are stored');
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.ready === '1', null, { timeout: 60000 });
    check(/and the edited shaders/.test(await page.getAttribute('#session-restore', 'title')),
          'the offer names the edited shaders');
    await page.click('#session-restore');
    const loaded = await page.evaluate(() => window.litsceneShaders.loaded);
    check(loaded.length === 1 && loaded[0]['MyShadersDemo.glsl'] === '// also edited\n',
          'the restore hands the stored texts to the editor');
    await page.close();
  },

  // Storage that does not work: a stored value that is not a session, and a full storage.
  // Each gives one clear message; the page starts as always and nothing else changes.
  async session_storage_errors({ browser, url }) {
    const cases = [
      { name: 'a stored value that is not a session',
        init: `localStorage.setItem('${storageKey}', '{"what": "litscene session", "setup": "{oops"}');`,
        message: 'The session stored in this browser cannot be read (it is not one this page wrote); ' +
                 'it is left as it is until you change something.' },
      // JSON, but no setup in it: refused before it is used.
      { name: 'a stored session whose setup is null',
        init: `localStorage.setItem('${storageKey}', '{"what": "litscene session", "setup": "null", "shaders": null}');`,
        message: 'The session stored in this browser cannot be read (it is not one this page wrote); ' +
                 'it is left as it is until you change something.' },
      { name: 'a full storage',
        init: "Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };",
        message: 'Your session could not be kept in this browser (its storage for this page is full): ' +
                 'it will be lost when the page is closed.' },
    ];
    for (const c of cases) {
      const page = await browser.newPage({ viewport: { width: 1400, height: 1200 } });
      const pageErrors = [];
      page.on('pageerror', (error) => pageErrors.push(String(error)));
      await page.addInitScript(c.init);
      await page.goto(url + 'index.html');
      await page.waitForFunction(() => document.body.dataset.ready === '1', null, { timeout: 60000 });
      await page.focus('#canvas');
      await press(page, 'r');
      await press(page, 'w');
      await press(page, 'w');
      await waitForMessage(page, c.message);
      const m = await messageLine(page);
      check(m.text === c.message && m.role === 'alert', `${c.name}: "${m.text}" (${m.role})`);
      check(await page.isHidden('#session-offer'), `${c.name}: nothing offered`);
      checkGolden(await canvasPixels(page), 'first', `${c.name}: the program goes on`);
      const lines = (await consoleText(page)).split('\n').filter((l) => l === c.message).length;
      check(lines === 1, `${c.name}: said once (${lines})`);
      check(pageErrors.length === 0, `${c.name}: no page errors (${pageErrors.join(' | ')})`);
      await page.close();
    }
  },

  // A broken link's message is in the first screen, in red, read out as an alert, and names
  // the link's setup rather than a file of the program; the program starts as always. The
  // start-up banner stays in the console pane.
  async session_broken_link_message({ browser, url }) {
    const links = [
      { setup: 'hello', message: `the link's setup:1:1: not JSON: unexpected 'hello' where ${aValue} belongs` },
      { setup: '{"view":{"distance":1e999}}',
        message: "the link's setup:1:21: number out of range" },
    ];
    const screens = [
      { name: 'desktop 1400 x 1200', options: { viewport: { width: 1400, height: 1200 } } },
      { name: 'phone', options: { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true,
                                  deviceScaleFactor: 3 } },
    ];
    for (const link of links) {
      for (const screen of screens) {
        const label = `${screen.name}, #setup= of ${link.setup}`;
        const page = await browser.newPage(screen.options);
        await page.goto(url + 'index.html#setup=' + Buffer.from(link.setup).toString('base64url'));
        await page.waitForFunction(() => document.body.dataset.ready === '1', null, { timeout: 60000 });
        const m = await messageLine(page);
        check(m.text === link.message, `${label}: "${m.text}"`);
        check(!/\/setups\/|from-link/.test(m.text), `${label}: no internal file named`);
        check(m.colour === 'rgb(187, 0, 0)' && m.role === 'alert', `${label}: red (${m.colour}), ${m.role}`);
        inFirstScreen(m, label);
        check(!m.text.includes('OpenGL version') && (await consoleText(page)).includes('OpenGL version supported'),
              `${label}: the banner only in the console pane`);
        if (screen.name.startsWith('desktop')) checkGolden(await canvasPixels(page), 'first', `${label}: the start`);
        await page.close();
      }
    }
  },

  // Files dropped onto the picture: each message names the file as it was dropped, plain or
  // red; × closes the message and the keys work on.
  async session_dropped_file_message({ browser, url }) {
    const page = await openPage(browser, url + 'index.html');
    check((await messageLine(page)).text === '', 'after the start-up the message line is empty');
    const wall = predict(0, 0.25, 0, [1, 3, -5]);
    const drops = [
      { name: 'green.png', bytes: Array.from(solidPng(4, 4, [0, 255, 0])), at: wall,
        message: 'green.png: now the texture of the back wall', red: false },
      { name: 'notes.txt', bytes: [104, 105], at: wall, message: 'notes.txt: cannot open this kind of file', red: true },
      { name: 'my setup.json', bytes: Array.from(Buffer.from('{"scene": {"wireframe": true}}')), at: wall,
        message: 'Setup loaded: my setup.json', red: false },
      { name: 'broken.obj', bytes: Array.from(Buffer.from('v 0 0 0\n')), at: wall,
        message: 'Unable to read model broken.obj: it has no faces.', red: true },
    ];
    for (const d of drops) {
      await page.evaluate(async ({ name, bytes, x, y }) => {
        const canvas = document.getElementById('canvas');
        const box = canvas.getBoundingClientRect();
        const data = new DataTransfer();
        data.items.add(new File([new Uint8Array(bytes)], name));
        canvas.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true,
                                                     clientX: box.left + x + 0.5, clientY: box.top + y + 0.5 }));
      }, { name: d.name, bytes: d.bytes, x: d.at.column, y: d.at.row });
      await waitForMessage(page, d.message);
      const m = await messageLine(page);
      check(m.text === d.message, `${d.name}: "${m.text}"`);
      check((m.colour === 'rgb(187, 0, 0)') === d.red && (m.role === 'alert') === d.red,
            `${d.name}: ${d.red ? 'red, alert' : 'plain, status'} (${m.colour}, ${m.role})`);
      check(!m.text.includes('/dropped/'), `${d.name}: no internal folder named`);
    }
    await page.click('#message-close');
    const closed = await messageLine(page);
    check(closed.text === '' && !closed.closable, 'x closes the message');
    const before = await canvasPixels(page);
    await press(page, 'w');
    check(differingPixels(await canvasPixels(page), before, ALL, 8) > 5000, 'after x the keys reach the program');
    check(page.pageErrors.length === 0, `no page errors (${page.pageErrors.join(' | ')})`);
    await page.close();
  },
};

runTests(tests);
