// The lighting panel's copy and paste through the browser's clipboard. The program's ImGui
// hands every copy here (Ctrl+C in a field, "Copy messages"); a paste on the canvas (Ctrl+V)
// hands the pasted text to the program before ImGui handles the key.
'use strict';

(() => {
window.litsceneClipboard = {
  // Writes text to the browser's clipboard; the browser may refuse (no permission, the page
  // not focused, an address that is not secure), which the console pane then says.
  copy(text) {
    const refused = (why) => window.litscenePage.showLine(
      'Copy: the browser\'s clipboard did not take the text (' + why + ').', true);
    if (!navigator.clipboard || !navigator.clipboard.writeText) {
      refused('this page has no clipboard access');
      return;
    }
    navigator.clipboard.writeText(text).catch((e) => refused(e && e.message ? e.message : String(e)));
  },
};

const maxPaste = 65536;  // characters

// Only while the canvas has the focus: the page's own fields paste as usual.
document.getElementById('canvas').addEventListener('paste', (event) => {
  if (!window.litscenePage.isRunning()) return;
  event.preventDefault();
  let text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
  // The panel's longest field holds 511 bytes; the text goes through the program's stack.
  if (text.length > maxPaste) text = text.slice(0, /[\uDC00-\uDFFF]/.test(text[maxPaste]) ? maxPaste - 1 : maxPaste);
  Module.ccall('litscene_paste_text', null, ['string'], [text]);
});
})();
