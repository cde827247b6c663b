// The pixel inspector in the page: a right-click on the picture inspects the pixel under the
// pointer (with the lighting panel open), so the browser's own menu stays away from the
// canvas. The inspection prints to the console pane and the message line like every line.
'use strict';
(() => {
  document.getElementById('canvas').addEventListener('contextmenu', (event) => event.preventDefault());
})();
