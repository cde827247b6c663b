// The message line right under the picture: each line the program (or the page) prints shows
// there as well as in the console pane below, errors in red, until the next message or until
// it is closed with ×. Lines printed together (by one action of the program) show together,
// the first few of them. Before the first frame only errors show: the start-up banner and key list are for
// the console pane, a start-up error is for the learner's eyes.
'use strict';
(() => {
  const line = document.getElementById('message-line');
  const text = document.getElementById('message-text');
  const close = document.getElementById('message-close');
  const shownLines = 6;  // at most this many lines a message; the rest are in the console pane
  let grouping = false;  // a line of this task has been shown: the next ones join it
  let lines = 0;
  let hidden = 0;  // lines of this message left to the console pane

  function clear() {
    text.textContent = '';
    line.classList.remove('error', 'shown');
    line.setAttribute('role', 'status');
    close.hidden = true;
    lines = 0;
    hidden = 0;
  }

  function add(message, isError) {
    if (!grouping || close.hidden) {
      clear();
      grouping = true;
      setTimeout(() => { grouping = false; }, 0);
    }
    // An error makes the whole message an alert, read out at once.
    if (isError) {
      line.classList.add('error');
      line.setAttribute('role', 'alert');
    }
    if (lines < shownLines) {
      const row = document.createElement('span');
      row.className = isError ? 'err' : '';
      row.textContent = message;
      if (lines > 0) text.appendChild(document.createElement('br'));
      text.appendChild(row);
      lines++;
    } else {
      hidden++;
      let more = text.querySelector('.more');
      if (!more) {
        text.appendChild(document.createElement('br'));
        more = document.createElement('span');
        more.className = 'more';
        text.appendChild(more);
      }
      more.textContent = `… and ${hidden} more line${hidden === 1 ? '' : 's'} in the console below`;
    }
    close.hidden = false;
    line.classList.add('shown');
  }

  close.addEventListener('click', () => {
    clear();
    // Back to the picture, so that the keys go on working.
    document.getElementById('canvas').focus();
  });
  clear();
  window.litscenePage.onLine((message, isError) => {
    if (isError || window.litscenePage.isRunning()) add(message, isError);
  });
})();
