// The picture sharp on any screen: the canvas is drawn at the screen's own pixels (its CSS
// size times the device pixel ratio), set again whenever either changes, and the program's
// window, projection, pointer and panel follow (litscene_set_canvas_size). The full-screen
// button shows the picture on the whole screen.
'use strict';

(() => {
  const canvas = document.getElementById('canvas');
  const view = document.getElementById('view');
  const fullscreenButton = document.getElementById('fullscreen');
  // Without WebGL 2 the page shows only its message: no picture, so none of its buttons.
  if (document.body.dataset.webgl2 === '0') {
    document.getElementById('view-tools').hidden = true;
    return;
  }

  // The program takes the size once it runs; until then (and after it ends) the canvas keeps
  // the size the program's window gave it.
  function applySize() {
    if (!window.litscenePage.isRunning() || canvas.hidden) return;
    const box = canvas.getBoundingClientRect();
    if (box.width < 1 || box.height < 1) return;
    const ratio = window.devicePixelRatio || 1;
    const size = { width: Math.round(box.width * ratio), height: Math.round(box.height * ratio) };
    if (size.width === canvas.width && size.height === canvas.height && ratio === applySize.ratio) return;
    if (Module._litscene_set_canvas_size(size.width, size.height, ratio) === 1) applySize.ratio = ratio;
  }
  applySize.ratio = 1;

  // The CSS box times the ratio (Chromium's device-pixel box is not scaled by an emulated
  // ratio, and rounding the product is within a pixel of it). A change of ratio alone (another
  // screen, the browser's zoom) is looked for once a display frame: a resolution media query's
  // change event does not come in every browser (nor with Chromium's emulated ratios), and
  // the comparison costs nothing.
  new ResizeObserver(applySize).observe(canvas);
  function watchRatio() {
    if ((window.devicePixelRatio || 1) !== applySize.ratio) applySize();
    requestAnimationFrame(watchRatio);
  }

  // Full screen: the picture and its buttons on the whole screen (Escape, or the button again,
  // leaves it).
  function updateFullscreenButton() {
    fullscreenButton.textContent = document.fullscreenElement === view ? 'Leave full screen' : 'Full screen';
  }
  fullscreenButton.addEventListener('click', async () => {
    try {
      if (document.fullscreenElement) await document.exitFullscreen();
      else await view.requestFullscreen();
    } catch (e) {
      window.litscenePage.showLine('Full screen is not available here: ' + e.message, true);
    }
    canvas.focus();
  });
  document.addEventListener('fullscreenchange', updateFullscreenButton);
  if (!document.fullscreenEnabled) fullscreenButton.hidden = true;

  window.litscenePage.onRunning(() => {
    fullscreenButton.disabled = false;
    applySize();
    requestAnimationFrame(watchRatio);
  });
})();
