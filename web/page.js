// The litscene page: starts litscene or litscene_mip on the canvas, shows the console and
// keeps keys to the canvas while it has the focus. The lighting panel is the program's own
// (Dear ImGui, drawn on the canvas; F1 shows and hides it). Setups are kept in files and in
// the page's address.
'use strict';

const program = new URLSearchParams(location.search).has('mip') ? 'litscene_mip' : 'litscene';
const canvas = document.getElementById('canvas');
const consolePane = document.getElementById('console');
const statusLine = document.getElementById('status');

document.getElementById(program === 'litscene' ? 'pick-litscene' : 'pick-mip')
  .classList.add('current');
document.title = 'Phong Demo (' + program + ')';

// The page's other scripts (editor, session, messages, touch) hook in here rather than into
// this file: each line the program prints (text, isError) and its first frame.
const pageHooks = { line: [], running: [] };
window.litscenePage = {
  onLine: (fn) => pageHooks.line.push(fn),
  onRunning: (fn) => pageHooks.running.push(fn),
  isRunning: () => running,
  showLine: (text, isError) => showLine(text, isError),
};

function showLine(text, isError) {
  pageHooks.line.forEach((fn) => fn(text, isError));
  const line = document.createElement('span');
  if (isError) line.className = 'err';
  line.textContent = text + '\n';
  consolePane.appendChild(line);
  consolePane.scrollTop = consolePane.scrollHeight;
}

function setStatus(text, isError) {
  statusLine.textContent = text;
  statusLine.className = isError ? 'error' : '';
}

// Whether the program is drawing: from its first frame until it ends or stops with an error.
let running = false;

// The program reads keys from the whole window; they go to it only while the canvas has the
// focus, so that the page's own controls (the shader editor above all) keep theirs. A key
// released after the focus has left the canvas still reaches the program when it saw the
// press, so that no key (Shift above all) stays held down in it. Tab and Shift+Tab move the
// focus on to the page's other controls (the program has no Tab key of its own), except while
// a field of the lighting panel is being edited: Tab then goes to the panel's next field, as
// in the window (and the program's GLFW keeps the browser from moving the focus). This
// listener comes before the program's own and decides for each key event; the program's
// listeners (added to the window while its script starts, below) run only for the events it
// chose, and every other listener of the page sees every key.
const keyTypes = ['keydown', 'keyup', 'keypress'];
const keysDownOnCanvas = new Set();
const keysForProgram = new WeakSet();
function panelEditing() {
  return running && Module._litscene_panel_editing() === 1;
}
for (const type of keyTypes) {
  window.addEventListener(type, (event) => {
    const onCanvas = document.activeElement === canvas;
    if (event.key === 'Tab' && !(onCanvas && panelEditing())) return;
    if (type === 'keydown' && onCanvas) keysDownOnCanvas.add(event.code);
    const released = type === 'keyup' && keysDownOnCanvas.delete(event.code);
    if (onCanvas || released) keysForProgram.add(event);
  }, true);
}
// Wraps the key listeners that the program adds to the window, from the loading of its script
// until its first frame (Emscripten's GLFW adds them when it starts).
const windowAdd = window.addEventListener;
const windowRemove = window.removeEventListener;
const programKeyListeners = new Map();
function keysToProgramOnly(on) {
  if (!on) {
    window.addEventListener = windowAdd;
    return;
  }
  window.addEventListener = function (type, listener, options) {
    if (!keyTypes.includes(type) || typeof listener !== 'function')
      return windowAdd.call(this, type, listener, options);
    const wrapped = function (event) {
      if (keysForProgram.has(event)) return listener.call(this, event);
    };
    programKeyListeners.set(listener, wrapped);
    return windowAdd.call(this, type, wrapped, options);
  };
}
window.removeEventListener = function (type, listener, options) {
  return windowRemove.call(this, type, programKeyListeners.get(listener) || listener, options);
};
// Arrows, Home, End and the space bar steer the view, not the page's scrolling; F1 and F5
// are the program's keys (the lighting panel, the shader reload from the editor's text), not
// the browser's help and reload.
const viewKeys = ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Home', 'End', ' ', 'F1', 'F5'];
canvas.addEventListener('keydown', (event) => {
  if (viewKeys.includes(event.key)) event.preventDefault();
  // Ctrl+A selects the text of the lighting panel's field, not the page's.
  if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === 'a') event.preventDefault();
});
// Ctrl+S saves the program's setup, not the page.
canvas.addEventListener('keydown', (event) => {
  if (event.ctrlKey && (event.key === 's' || event.key === 'S')) event.preventDefault();
});
canvas.addEventListener('mousedown', () => canvas.focus());

// The wheel over the picture moves the camera (or scrolls the lighting panel), not the page.
// The program is given what a desktop wheel gives: one unit a notch, positive when the wheel
// turns away from the user (closer). A browser reports the wheel the other way round and in
// pixels (Chromium: 100 a notch), lines (Firefox: 3) or pages, so each event is turned into
// notches and handed on as a new event in those units; a touchpad's small steps become parts
// of a notch.
const wheelUnitsPerNotch = [100, 3, 1];  // WheelEvent.deltaMode: pixels, lines, pages
const wheelInNotches = new WeakSet();
window.addEventListener('wheel', (event) => {
  if (event.target !== canvas || wheelInNotches.has(event)) return;
  event.preventDefault();
  event.stopImmediatePropagation();
  const perNotch = wheelUnitsPerNotch[event.deltaMode] || wheelUnitsPerNotch[0];
  const notches = new WheelEvent('wheel', {
    deltaX: -event.deltaX / perNotch, deltaY: -event.deltaY / perNotch,
    deltaMode: WheelEvent.DOM_DELTA_PIXEL, clientX: event.clientX, clientY: event.clientY,
    screenX: event.screenX, screenY: event.screenY, bubbles: true, cancelable: true,
  });
  wheelInNotches.add(notches);
  canvas.dispatchEvent(notches);
}, { capture: true, passive: false });
canvas.addEventListener('wheel', (event) => event.preventDefault(), { passive: false });

// Frame time of the demo's frame against a frame that only clears, in this page; null when
// the program is not running.
function measureFrameTime(frames = 120) {
  if (!running) {
    showLine('Frame time: ' + program + ' is not running.', true);
    return null;
  }
  const frameMs = Module._litscene_frame_ms(frames, 0);
  const clearMs = Module._litscene_frame_ms(frames, 1);
  const result = { program, width: canvas.width, height: canvas.height, frames, frameMs, clearMs,
                   ratio: frameMs / clearMs };
  showLine('Frame time ' + frameMs.toFixed(3) + ' ms, clear-only frame ' + clearMs.toFixed(3) +
           ' ms (ratio ' + result.ratio.toFixed(2) + ') at ' + canvas.width + ' x ' +
           canvas.height + ', ' + frames + ' frames each', false);
  return result;
}
window.litsceneMeasure = measureFrameTime;
// Whether the picture is settled: a lighting state is drawn by the general program until its
// keys have rested and its own program is compiled, which may round a pixel differently.
// True too when the program is not running.
window.litsceneSettled = () => !running || Module._litscene_variants_waiting() === 0;
const measureButton = document.getElementById('measure');
measureButton.addEventListener('click', () => measureFrameTime());

// The program has ended (or stopped with an error): its last picture stays in the canvas's place
// at 800 x 600 (the ended program leaves the canvas 1 x 1 and blank), and "Measure frame
// time" and the Setup buttons are switched off.
function programEnded(lastFrame) {
  running = false;
  measureButton.disabled = true;
  enableSetupButtons(false);
  document.getElementById('focus-hint').hidden = true;
  canvas.width = 800;
  canvas.height = 600;
  if (!lastFrame) return;
  const picture = document.getElementById('last-frame');
  picture.src = lastFrame;
  picture.hidden = false;
  canvas.hidden = true;
}

function offerDownload(name, type = 'image/bmp') {
  try {
    const bytes = Module.FS.readFile('/' + name);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  } catch (e) {
    showLine(name + ' could not be handed to the browser: ' + e, true);
  }
}

// Setups, read and written by the program itself; links with a setup are web/links.js's.
const setupFolder = '/setups';

// A file of the program's file system, in a folder of its own so that no packed file is replaced.
function writeSetupFile(name, data) {
  if (!Module.FS.analyzePath(setupFolder).exists) Module.FS.mkdir(setupFolder);
  const path = setupFolder + '/' + name.replace(/[\/]/g, '_');
  Module.FS.writeFile(path, data);
  return path;
}

// The Setup buttons and the Open button act only while the program runs.
const setupControls = ['setup-save', 'setup-load', 'setup-reset', 'setup-link', 'setup-link-shaders',
                       'content-open', 'content-object'];
function enableSetupButtons(on) {
  setupControls.forEach((id) => { document.getElementById(id).disabled = !on; });
}

function buildSetupButtons() {
  enableSetupButtons(true);
  document.getElementById('setup-save').addEventListener('click', () => Module._litscene_save_setup());
  document.getElementById('setup-reset').addEventListener('click', () => Module._litscene_reset_setup());
  const load = document.getElementById('setup-load');
  load.addEventListener('change', async () => {
    const file = load.files[0];
    if (!file) return;
    const path = writeSetupFile(file.name, new Uint8Array(await file.arrayBuffer()));
    Module.ccall('litscene_load_setup_file', 'number', ['string'], [path]);
    load.value = '';
  });
}

// Your own files, dropped onto the canvas or picked with "Open": written into the program's
// file system, each drop in a folder of its own (so that an .obj finds its .mtl and pictures
// beside it), then opened by the program's own code at the point (canvas pixels from the top
// left). Files that come with a model (.obj, .gltf, .glb) are its companions, not opened.
const contentFolder = '/dropped';
let contentDrops = 0;
let lastPointer = null;  // the last canvas pixel under the pointer, for pictures picked with Open

function canvasPixel(event) {
  const box = canvas.getBoundingClientRect();
  return { x: Math.floor((event.clientX - box.left) * canvas.width / box.width),
           y: Math.floor((event.clientY - box.top) * canvas.height / box.height) };
}

// A picture picked with Open goes on row pictureRow when one is given (open.js: the choice
// beside Open), not on the point.
async function openContentFiles(files, point, pictureRow = -1) {
  if (files.length === 0) return;
  if (!Module.FS.analyzePath(contentFolder).exists) Module.FS.mkdir(contentFolder);
  const folder = contentFolder + '/' + (++contentDrops);
  Module.FS.mkdir(folder);
  const paths = [];
  for (const file of files) {
    const path = folder + '/' + file.name.replace(/[\/]/g, '_');
    Module.FS.writeFile(path, new Uint8Array(await file.arrayBuffer()));
    paths.push(path);
  }
  const models = paths.filter((p) => /\.(obj|gltf|glb)$/i.test(p));
  for (const path of models.length ? models : paths) {
    if (pictureRow >= 0 && /\.(png|jpe?g|bmp)$/i.test(path))
      Module.ccall('litscene_open_picture_on', 'number', ['string', 'number'], [path, pictureRow]);
    else
      Module.ccall('litscene_open_file', 'number', ['string', 'number', 'number'], [path, point.x, point.y]);
  }
}

function buildContentControls() {
  canvas.addEventListener('mousemove', (event) => { lastPointer = canvasPixel(event); });
  // Before the canvas's own listeners (Emscripten's GLFW would save the files without the point).
  const view = document.getElementById('view');
  view.addEventListener('dragover', (event) => {
    if (event.target !== canvas) return;
    event.preventDefault();
    event.stopPropagation();
  }, true);
  view.addEventListener('drop', (event) => {
    if (event.target !== canvas || !event.dataTransfer) return;
    event.preventDefault();
    event.stopPropagation();
    if (running) openContentFiles(Array.from(event.dataTransfer.files), canvasPixel(event));
  }, true);
  const open = document.getElementById('content-open');
  open.addEventListener('change', async () => {
    const middle = { x: Math.floor(canvas.width / 2), y: Math.floor(canvas.height / 2) };
    const row = window.litscenePictureRow ? window.litscenePictureRow() : -1;
    await openContentFiles(Array.from(open.files), lastPointer || middle, row);
    open.value = '';
  });
}

function webgl2Available() {
  try {
    return !!document.createElement('canvas').getContext('webgl2');
  } catch (e) {
    return false;
  }
}

if (!webgl2Available()) {
  setStatus('This browser cannot show the demo: it has no WebGL 2 (OpenGL ES 3.0 in the ' +
            'browser), which litscene needs for its uniform blocks, vertex arrays and ' +
            'shaders. Try a current Firefox or Chromium with hardware acceleration turned on.',
            true);
  // Only the message: no program choice, picture, button, hint, key table or console of a
  // program that cannot start.
  for (const id of ['program-choice', 'canvas', 'focus-hint', 'side', 'console-title', 'console'])
    document.getElementById(id).hidden = true;
  document.body.dataset.webgl2 = '0';
} else {
  var Module = {
    canvas,
    arguments: [],
    print: (text) => {
      showLine(text, false);
      // P writes the picture into the program's own file system: hand it to the browser.
      const saved = /^Screenshot saved: (.+\.bmp)$/.exec(text);
      if (saved) offerDownload(saved[1]);
      const setup = /^Setup saved: (.+\.json)$/.exec(text);
      if (setup) offerDownload(setup[1], 'application/json');
    },
    // A test may change the packed files before the program starts.
    onRuntimeInitialized: () => {
      window.litsceneLinks.beforeMain(Module.FS);
      if (window.litsceneBeforeMain) window.litsceneBeforeMain(Module.FS);
    },
    printErr: (text) => showLine(text, true),
    onFirstFrame: () => {
      setStatus(program + ' is running.', false);
      keysToProgramOnly(false);
      buildSetupButtons();
      buildContentControls();
      running = true;
      measureButton.disabled = false;
      pageHooks.running.forEach((fn) => fn());
    },
    onProgramEnd: (lastFrame) => {
      programEnded(lastFrame);
      setStatus(program + ' has ended. Reload the page to start it again.', false);
    },
    onAbort: (what) => {
      programEnded(null);
      setStatus(program + ' stopped with an error: ' + what, true);
    },
    setStatus: (text) => { if (text) setStatus(text, false); },
  };
  window.Module = Module;
  // The shader files and textures, one package for both programs, then the program itself.
  const load = (src, then) => {
    const script = document.createElement('script');
    script.src = src;
    script.onload = then;
    script.onerror = () => setStatus('Could not load ' + src + '; build the page with ' +
                                     './tools/run_web.sh.', true);
    document.body.appendChild(script);
  };
  // The link in the address first: the browser unpacks a compressed one asynchronously.
  window.litsceneLinks.start().then((args) => {
    Module.arguments = args;
    load('litscene_files.js', () => {
      keysToProgramOnly(true);
      load(program + '.js');
    });
  });
}
