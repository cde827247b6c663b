// The litscene page: starts litscene or litscene_mip on the canvas, shows the console and
// keeps keys to the canvas while it has the focus. The lighting panel is the program's own
// (Dear ImGui, drawn on the canvas; F1 shows and hides it).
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
// are the program's keys (the lighting panel, the shader reload), not the browser's help and
// reload.
const viewKeys = ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Home', 'End', ' ', 'F1', 'F5'];
canvas.addEventListener('keydown', (event) => {
  if (viewKeys.includes(event.key)) event.preventDefault();
  // Ctrl+A selects the text of the lighting panel's field, not the page's.
  if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === 'a') event.preventDefault();
});
canvas.addEventListener('mousedown', () => canvas.focus());
// The wheel over the picture moves the camera, not the page.
canvas.addEventListener('wheel', (event) => event.preventDefault(), { passive: false });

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
