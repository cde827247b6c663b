// The litscene page: starts litscene or litscene_mip on the canvas, shows the console,
// keeps keys to the canvas while it has the focus, drives the HTML lighting panel, and keeps
// setups in files and in the page's address.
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
// focus, so that the page's own controls keep theirs. This listener comes first.
for (const type of ['keydown', 'keyup', 'keypress']) {
  window.addEventListener(type, (event) => {
    if (document.activeElement !== canvas) event.stopImmediatePropagation();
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
// Ctrl+S saves the program's setup, not the page.
canvas.addEventListener('keydown', (event) => {
  if (event.ctrlKey && (event.key === 's' || event.key === 'S')) event.preventDefault();
});
canvas.addEventListener('keyup', () => refreshPanel());
canvas.addEventListener('mousedown', () => canvas.focus());
// The wheel over the picture moves the camera, not the page.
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
  if (document.body.dataset.ready === '1') panelInputs.forEach((refresh) => refresh());
}

// Frame time of the demo's frame against a frame that only clears, in this page.
function measureFrameTime(frames = 120) {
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

// Setups, read and written by the program itself. The address keeps one as #setup= and the
// compact JSON in base64url; a page opened with it starts with that setup (`--setup FILE`).
const setupFolder = '/setups';

function toBase64url(text) {
  let binary = '';
  new TextEncoder().encode(text).forEach((b) => { binary += String.fromCharCode(b); });
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64url(code) {
  const binary = atob(code.replace(/-/g, '+').replace(/_/g, '/'));
  return new TextDecoder('utf-8', { fatal: true }).decode(Uint8Array.from(binary, (c) => c.charCodeAt(0)));
}

// The setup text of the address, or null when it holds none (or one that is not base64url).
function setupInAddress() {
  const match = /^#setup=(.*)$/.exec(location.hash);
  if (!match) return null;
  try {
    return fromBase64url(match[1]);
  } catch (e) {
    showLine('The setup in the address cannot be read (not base64url of UTF-8 text).', true);
    return null;
  }
}

// A file of the program's file system, in a folder of its own so that no packed file is replaced.
function writeSetupFile(name, data) {
  if (!Module.FS.analyzePath(setupFolder).exists) Module.FS.mkdir(setupFolder);
  const path = setupFolder + '/' + name.replace(/[\/]/g, '_');
  Module.FS.writeFile(path, data);
  return path;
}

function setupLink() {
  const json = Module.UTF8ToString(Module._litscene_setup_json());
  return location.href.split('#')[0] + '#setup=' + toBase64url(json);
}

function buildSetupButtons() {
  document.getElementById('setup-save').addEventListener('click', () => Module._litscene_save_setup());
  document.getElementById('setup-reset').addEventListener('click', () => {
    Module._litscene_reset_setup();
    refreshPanel();
  });
  const load = document.getElementById('setup-load');
  load.addEventListener('change', async () => {
    const file = load.files[0];
    if (!file) return;
    const path = writeSetupFile(file.name, new Uint8Array(await file.arrayBuffer()));
    Module.ccall('litscene_load_setup_file', 'number', ['string'], [path]);
    load.value = '';
    refreshPanel();
  });
  document.getElementById('setup-link').addEventListener('click', async () => {
    const link = setupLink();
    history.replaceState(null, '', link);
    try {
      await navigator.clipboard.writeText(link);
      showLine('Link copied: it opens the page with this setup.', false);
    } catch (e) {
      showLine('The address now holds this setup: copy it from there.', false);
    }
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
  document.body.dataset.webgl2 = '0';
} else {
  const linkSetup = setupInAddress();
  var Module = {
    canvas,
    arguments: linkSetup === null ? [] : ['--setup', setupFolder + '/from-link.json'],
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
      if (linkSetup !== null) writeSetupFile('from-link.json', linkSetup);
      if (window.litsceneBeforeMain) window.litsceneBeforeMain(Module.FS);
    },
    printErr: (text) => showLine(text, true),
    onFirstFrame: () => {
      setStatus(program + ' is running.', false);
      buildPanel();
      buildSetupButtons();
    },
    onProgramEnd: () => setStatus(program + ' has ended (Escape). Reload the page to start it again.', false),
    onAbort: (what) => setStatus(program + ' stopped with an error: ' + what, true),
    setStatus: (text) => { if (text) setStatus(text, false); },
  };
  window.Module = Module;
  const script = document.createElement('script');
  script.src = program + '.js';
  script.onerror = () => setStatus('Could not load ' + program + '.js; build the page with ' +
                                   './tools/run_web.sh.', true);
  document.body.appendChild(script);
}
