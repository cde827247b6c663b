// Which object a picture picked with Open goes on: the choice beside Open lists the objects
// that take a picture, with the one last under the pointer chosen, until the user chooses.
'use strict';

(() => {
  const canvas = document.getElementById('canvas');
  const choice = document.getElementById('content-object');
  const open = document.getElementById('content-open');
  // The row last under the pointer (-1: none yet), and whether the user chose one since.
  let pointed = -1;
  let chosen = false;
  let lastAsk = 0;
  const askEveryMs = 150;  // one object-id pass at most this often while the pointer moves

  // The list again: the model's row comes and goes.
  function fillChoice() {
    const keep = choice.value;
    const rows = Module._litscene_object_rows();
    choice.textContent = '';
    for (let row = 0; row < rows; ++row) {
      const name = Module.UTF8ToString(Module._litscene_object_name(row));
      if (!name) continue;
      const option = document.createElement('option');
      option.value = String(row);
      option.textContent = name;
      choice.appendChild(option);
    }
    const rowShown = (row) => Array.from(choice.options).some((o) => o.value === String(row));
    if (!chosen && rowShown(pointed)) choice.value = String(pointed);
    else if (rowShown(keep)) choice.value = keep;
  }

  function notePointer(event) {
    if (!window.litscenePage.isRunning()) return;
    const box = canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
    const y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
    const row = Module._litscene_object_at(x, y);
    if (row < 0) return;  // empty space or the floor: the last object stays
    pointed = row;
    if (!chosen && choice.value !== String(row)) fillChoice();
  }

  canvas.addEventListener('mousemove', (event) => {
    const now = performance.now();
    if (now - lastAsk < askEveryMs) return;
    lastAsk = now;
    notePointer(event);
  });
  canvas.addEventListener('mouseleave', notePointer);
  canvas.addEventListener('pointerup', notePointer);
  choice.addEventListener('change', () => { chosen = true; });
  choice.addEventListener('focus', fillChoice);
  open.addEventListener('click', fillChoice);

  // page.js opens a picture picked with Open on this row.
  window.litscenePictureRow = () => (choice.value === '' ? -1 : Number(choice.value));

  window.litscenePage.onRunning(() => {
    fillChoice();
    choice.disabled = false;
  });
})();
