// Touch screens: one finger on the picture turns the view as the mouse's left-drag does, two
// fingers pinch closer or farther as the wheel does, and a finger put down on the lighting
// panel is its mouse (taps are clicks) and two fingers there scroll it; a finger held still
// on the picture inspects the pixel under it while the panel is open. The page neither
// scrolls nor zooms over the picture.
// On-screen buttons give the keys a phone lacks, each pressed through the program's own key
// handling; they are shown on touch screens.
'use strict';

(() => {
  const canvas = document.getElementById('canvas');
  const keysBox = document.getElementById('touch-keys');

  // The canvas pixel under a finger (the canvas is drawn at device pixels).
  function canvasPoint(touch) {
    const box = canvas.getBoundingClientRect();
    return { x: (touch.clientX - box.left) * canvas.width / box.width,
             y: (touch.clientY - box.top) * canvas.height / box.height };
  }
  const find = (list, id) => Array.from(list).find((t) => t.identifier === id);
  const distance = (a, b) => Math.hypot(a.clientX - b.clientX, a.clientY - b.clientY);

  // The gesture under way: null, { kind: 'panel', id }, { kind: 'scroll', ids, at } (canvas
  // pixels), { kind: 'orbit', id, x, y } (CSS pixels), { kind: 'held', id } (a long press,
  // done) or { kind: 'pinch', ids, distance }
  // (CSS pixels). A gesture is decided by where its first finger comes down: on the panel it
  // stays the panel's until its fingers are lifted.
  let gesture = null;
  const middle = (a, b) => canvasPoint({ clientX: (a.clientX + b.clientX) / 2, clientY: (a.clientY + b.clientY) / 2 });

  function orbitFrom(touch) { return { kind: 'orbit', id: touch.identifier, x: touch.clientX, y: touch.clientY }; }

  // A long press: one finger held still on the scene inspects the pixel under it (with the
  // panel open), and then turns nothing until it is lifted; with the panel closed it goes on
  // turning the view.
  const longPressMs = 500, stillCssPixels = 8;
  let press = null;  // { timer, id, x, y } of a finger that may become a long press
  function endPress() {
    if (press) clearTimeout(press.timer);
    press = null;
  }
  function startPress(touch) {
    endPress();
    const id = touch.identifier, at = canvasPoint(touch);
    press = { id, x: touch.clientX, y: touch.clientY, timer: setTimeout(() => {
      press = null;
      if (!gesture || gesture.kind !== 'orbit' || gesture.id !== id) return;
      if (Module._litscene_touch_inspect(at.x, at.y) === 1) gesture = { kind: 'held', id };
    }, longPressMs) };
  }

  function touchStart(event) {
    const fingers = event.targetTouches;
    if (!gesture) {
      const touch = event.changedTouches[0];
      const at = canvasPoint(touch);
      if (Module._litscene_panel_covers(at.x, at.y) === 1) {
        gesture = { kind: 'panel', id: touch.identifier };
        Module._litscene_panel_touch(1, at.x, at.y);
      } else {
        gesture = orbitFrom(touch);
        startPress(touch);
      }
    }
    if (fingers.length < 2) return;
    endPress();
    const ids = [fingers[0].identifier, fingers[1].identifier];
    if (gesture.kind === 'orbit') {
      gesture = { kind: 'pinch', ids, distance: distance(fingers[0], fingers[1]) };
    } else if (gesture.kind === 'panel') {
      // The first finger's press clicks nothing once a second finger comes: they scroll.
      const first = find(fingers, gesture.id) || fingers[0];
      const at = canvasPoint(first);
      Module._litscene_panel_touch(3, at.x, at.y);
      gesture = { kind: 'scroll', ids, at: middle(fingers[0], fingers[1]) };
    }
  }

  function touchMove(event) {
    if (!gesture) return;
    if (gesture.kind === 'panel') {
      const touch = find(event.changedTouches, gesture.id);
      if (touch) {
        const at = canvasPoint(touch);
        Module._litscene_panel_touch(0, at.x, at.y);
      }
    } else if (gesture.kind === 'orbit') {
      const touch = find(event.changedTouches, gesture.id);
      if (!touch) return;
      if (press && Math.hypot(touch.clientX - press.x, touch.clientY - press.y) > stillCssPixels) endPress();
      Module._litscene_touch_orbit(touch.clientX - gesture.x, touch.clientY - gesture.y);
      gesture.x = touch.clientX;
      gesture.y = touch.clientY;
    } else if (gesture.kind === 'scroll') {
      const a = find(event.touches, gesture.ids[0]), b = find(event.touches, gesture.ids[1]);
      if (!a || !b) return;
      const at = middle(a, b);
      Module._litscene_panel_scroll(at.x, at.y, at.y - gesture.at.y);
      gesture.at = at;
    } else {
      const a = find(event.touches, gesture.ids[0]), b = find(event.touches, gesture.ids[1]);
      if (!a || !b) return;
      const now = distance(a, b);
      Module._litscene_touch_pinch(now - gesture.distance);
      gesture.distance = now;
    }
  }

  function touchEnd(event) {
    endPress();
    if (!gesture) return;
    if (gesture.kind === 'panel') {
      const touch = find(event.changedTouches, gesture.id);
      if (!touch) return;
      const at = canvasPoint(touch);
      // A touch the browser cancels (a system gesture took over) clicks nothing.
      Module._litscene_panel_touch(event.type === 'touchcancel' ? 3 : 2, at.x, at.y);
      gesture = null;
      return;
    }
    // A pinch that loses a finger goes on as a turn with the one left; a scroll ends with
    // its last finger.
    const left = Array.from(event.targetTouches);
    if (gesture.kind === 'held') {
      if (!left.length) gesture = null;
    } else if (gesture.kind !== 'scroll') {
      gesture = left.length ? orbitFrom(left[0]) : null;
    } else if (!left.length) {
      // Lifted where the fingers last were: the pointer leaves the panel after the last scroll.
      Module._litscene_panel_touch(2, gesture.at.x, gesture.at.y);
      gesture = null;
    }
  }

  const handlers = { touchstart: touchStart, touchmove: touchMove, touchend: touchEnd, touchcancel: touchEnd };
  // Before the canvas's own listeners: Emscripten's GLFW would turn each touch into a press
  // of the left button at the mouse's last place.
  for (const [type, handle] of Object.entries(handlers)) {
    window.addEventListener(type, (event) => {
      if (event.target !== canvas) return;
      event.preventDefault();  // no scrolling, zooming or mouse events made up from the touch
      event.stopImmediatePropagation();
      if (type === 'touchstart') {
        canvas.focus();
        showTouchControls();  // a touch screen after all
      }
      if (window.litscenePage.isRunning()) handle(event);
      else gesture = null;
    }, { capture: true, passive: false });
  }

  // The on-screen keys: GLFW key codes, pressed and released through the program's key
  // callback, so that they act exactly as the keyboard's (F1 goes to the panel first).
  const screenKeys = [
    { label: 'Panel', key: 290, title: 'F1: show / hide the lighting panel' },
    { label: '1', key: 49, title: 'left point light on / off' },
    { label: '2', key: 50, title: 'middle point light on / off' },
    { label: '3', key: 51, title: 'right point light on / off' },
    { label: '4', key: 52, title: 'spot light on / off' },
    { label: 'E', key: 69, title: 'emissive light on / off' },
    { label: 'A', key: 65, title: 'ambient light on / off' },
    { label: 'D', key: 68, title: 'diffuse light on / off' },
    { label: 'S', key: 83, title: 'specular light on / off' },
    { label: 'V', key: 86, title: 'local viewer on / off' },
    { label: 'W', key: 87, title: 'wireframe on / off' },
    { label: 'Reset', title: 'the setup back to the start', reset: true },
  ];
  const buttons = screenKeys.map((k) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = k.label;
    button.title = k.title;
    button.disabled = true;
    button.dataset.key = k.label;
    // The keyboard's focus stays on the picture.
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('click', () => {
      if (!window.litscenePage.isRunning()) return;
      // The page's own Reset button: the setup back to the start, and out of the address.
      if (k.reset) document.getElementById('setup-reset').click();
      else Module._litscene_press_key(k.key);
    });
    keysBox.appendChild(button);
    return button;
  });
  // A touch screen: the buttons, and a hint in its own words.
  function showTouchControls() {
    if (!keysBox.hidden) return;
    keysBox.hidden = false;
    document.getElementById('focus-hint').textContent =
      'One finger on the picture turns the view, two fingers pinch closer or farther; ' +
      'Panel shows the lighting panel.';
  }
  if (['(pointer: coarse)', '(any-pointer: coarse)'].some((q) => matchMedia(q).matches)) showTouchControls();

  window.litscenePage.onRunning(() => buttons.forEach((b) => { b.disabled = false; }));
})();
