// The litscene page: starts litscene or litscene_mip on the canvas, shows the console,
// keeps keys to the canvas while it has the focus, and drives the HTML lighting panel.
'use strict';

const program = new URLSearchParams(location.search).has('mip') ? 'litscene_mip' : 'litscene';
const canvas = document.getElementById('canvas');
const consolePane = document.getElementById('console');
const statusLine = document.getElementById('status');

document.getElementById(program === 'litscene' ? 'pick-litscene' : 'pick-mip')
  .classList.add('current');
document.title = 'Phong Demo (' + program + ')';

function showLine(text, isError) {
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

// The program reads keys from the whole window; they go to it only while the canvas has the
// focus, so that the page's own controls keep theirs. A key released after the focus has
// left the canvas still reaches the program when it saw the press, so that no key (Shift
// above all) stays held down in it. Tab is the browser's: the program has no Tab key, and
// Tab and Shift+Tab move the focus on to the page's other controls. These listeners come
// before the program's own.
const keysDownOnCanvas = new Set();
for (const type of ['keydown', 'keyup', 'keypress']) {
  window.addEventListener(type, (event) => {
    if (event.key === 'Tab') {
      event.stopImmediatePropagation();
      return;
    }
    const onCanvas = document.activeElement === canvas;
    if (type === 'keydown' && onCanvas) keysDownOnCanvas.add(event.code);
    if (type === 'keyup' && keysDownOnCanvas.delete(event.code)) return;
    if (!onCanvas) event.stopImmediatePropagation();
  }, true);
}
// Arrows, Home, End and the space bar steer the view, not the page's scrolling; F1 and F5
// are the program's keys, not the browser's help and reload.
const viewKeys = ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Home', 'End', ' ', 'F1', 'F5'];
canvas.addEventListener('keydown', (event) => {
  if (viewKeys.includes(event.key)) event.preventDefault();
  // F1 shows and hides the lighting panel, as it does over the window on the desktop.
  if (event.key === 'F1' && !event.repeat) {
    const panel = document.getElementById('panel');
    panel.hidden = !panel.hidden;
  }
});
canvas.addEventListener('keyup', () => refreshPanel());
canvas.addEventListener('mousedown', () => canvas.focus());

// The wheel over the picture moves the camera, not the page. The program is given what a
// desktop wheel gives: one unit a notch, positive when the wheel turns away from the user
// (closer). A browser reports the wheel the other way round and in pixels (Chromium: 100 a
// notch), lines (Firefox: 3) or pages, so each event is turned into notches and handed on as
// a new event in those units; a touchpad's small steps become parts of a notch.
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

// The lighting panel: the same records the keys change, through the program's C functions.
const globalNames = ['Emissive', 'Ambient', 'Diffuse', 'Specular', 'Local viewer'];
const colourNames = ['ambient', 'diffuse', 'specular'];
const panelInputs = [];

function toHex(v) {
  return Math.round(Math.min(1, Math.max(0, v)) * 255).toString(16).padStart(2, '0');
}

function buildPanel() {
  const globals = document.getElementById('global-switches');
  globalNames.forEach((name, which) => {
    const label = document.createElement('label');
    const box = document.createElement('input');
    box.type = 'checkbox';
    box.id = 'global-' + which;
    box.addEventListener('change', () => Module._litscene_set_global_switch(which, box.checked ? 1 : 0));
    label.append(box, ' ' + name + ' ');
    globals.appendChild(label);
    panelInputs.push(() => { box.checked = Module._litscene_global_switch(which) === 1; });
  });
  // One row for each light of the program's table, titled as in the desktop panel.
  const lights = document.getElementById('lights');
  const lightCount = Module._litscene_light_count();
  for (let light = 0; light < lightCount; light++) {
    const name = Module.UTF8ToString(Module._litscene_light_title(light));
    const row = document.createElement('span');
    row.className = 'light';
    const box = document.createElement('input');
    box.type = 'checkbox';
    box.id = 'light-' + light;
    box.addEventListener('change', () => Module._litscene_set_light_enabled(light, box.checked ? 1 : 0));
    const label = document.createElement('label');
    label.append(box, ' ' + name + ' ');
    row.appendChild(label);
    colourNames.forEach((colourName, which) => {
      const pick = document.createElement('input');
      pick.type = 'color';
      pick.id = 'light-' + light + '-' + colourName;
      pick.title = name + ', ' + colourName + ' colour';
      pick.addEventListener('input', () => {
        const v = [1, 3, 5].map((i) => parseInt(pick.value.substr(i, 2), 16) / 255);
        Module._litscene_set_light_colour(light, which, v[0], v[1], v[2]);
      });
      row.appendChild(pick);
      panelInputs.push(() => {
        pick.value = '#' + [0, 1, 2].map((c) => toHex(Module._litscene_light_colour(light, which, c))).join('');
      });
    });
    lights.appendChild(row);
    panelInputs.push(() => { box.checked = Module._litscene_light_enabled(light) === 1; });
  }
  panelInputs.forEach((refresh) => refresh());
}

function refreshPanel() {
  if (running) panelInputs.forEach((refresh) => refresh());
}

// Whether the program is drawing: from its first frame until Escape or an error.
let running = false;

// The panel and "Measure frame time" work only while the program runs.
function setPanelEnabled(enabled) {
  for (const control of document.querySelectorAll('#panel input, #panel button')) control.disabled = !enabled;
}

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
document.getElementById('measure').addEventListener('click', () => measureFrameTime());

// The program has ended (Escape or an error): its last picture stays in the canvas's place
// at 800 x 600 (the ended program leaves the canvas 1 x 1 and blank), and the panel is
// switched off.
function programEnded(lastFrame) {
  running = false;
  setPanelEnabled(false);
  document.getElementById('focus-hint').hidden = true;
  canvas.width = 800;
  canvas.height = 600;
  if (!lastFrame) return;
  const picture = document.getElementById('last-frame');
  picture.src = lastFrame;
  picture.hidden = false;
  canvas.hidden = true;
}

function offerDownload(name) {
  try {
    const bytes = Module.FS.readFile('/' + name);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'image/bmp' }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  } catch (e) {
    showLine('Screenshot ' + name + ' could not be handed to the browser: ' + e, true);
  }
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
  // Only the message: no program choice, picture, panel, hint or console of a program that
  // cannot start.
  for (const id of ['program-choice', 'canvas', 'focus-hint', 'side', 'console-title', 'console'])
    document.getElementById(id).hidden = true;
  document.body.dataset.webgl2 = '0';
} else {
  var Module = {
    canvas,
    print: (text) => {
      showLine(text, false);
      // P writes the picture into the program's own file system: hand it to the browser.
      const saved = /^Screenshot saved: (.+\.bmp)$/.exec(text);
      if (saved) offerDownload(saved[1]);
    },
    // A test may change the packed files before the program starts.
    onRuntimeInitialized: () => { if (window.litsceneBeforeMain) window.litsceneBeforeMain(Module.FS); },
    printErr: (text) => showLine(text, true),
    onFirstFrame: () => {
      setStatus(program + ' is running.', false);
      buildPanel();
      running = true;
      setPanelEnabled(true);
    },
    onProgramEnd: (lastFrame) => {
      programEnded(lastFrame);
      setStatus(program + ' has ended (Escape). Reload the page to start it again.', false);
    },
    onAbort: (what) => {
      programEnded(null);
      setStatus(program + ' stopped with an error: ' + what, true);
    },
    setStatus: (text) => { if (text) setStatus(text, false); },
  };
  window.Module = Module;
  const script = document.createElement('script');
  script.src = program + '.js';
  script.onerror = () => setStatus('Could not load ' + program + '.js; build the page with ' +
                                   './tools/run_web.sh.', true);
  document.body.appendChild(script);
}
