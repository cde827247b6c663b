// Your last session, kept in this browser: the setup (the compact JSON of a link) and the
// shaders edited in the page's shader editor are stored in localStorage as they change
// (within pollMs of a change), under one key for both programs. A later visit starts
// as always, with the usual first frame, and offers "Restore your last session", which
// brings both back through the program's own setup reader and the editor. Changing anything
// instead replaces the stored session with the new state. Pictures and models dropped into
// the page are kept beside it (kept-files.js).
'use strict';
(() => {
  const storageKey = 'litscene.session';
  const sessionFile = '/session/setup.json';  // messages call it "your last session's setup"
  const pollMs = 300;                          // how often the setup is compared
  const program = new URLSearchParams(location.search).has('mip') ? 'litscene_mip' : 'litscene';
  const offer = document.getElementById('session-offer');
  const restoreButton = document.getElementById('session-restore');
  const say = (text, isError) => window.litscenePage.showLine(text, isError);

  // The stored session, checked: { setup: text, shaders: {name: text} | null, program,
  // savedAt }, or null when there is none; a stored value that is not one is reported once.
  function readStored() {
    let raw;
    try {
      raw = localStorage.getItem(storageKey);
    } catch (e) {
      return { problem: 'Your session cannot be kept or brought back: this browser does not let ' +
                        'the page use its storage (' + e.name + ').' };
    }
    if (raw === null) return null;
    try {
      const s = JSON.parse(raw);
      const shadersOk = s.shaders === null ||
        (typeof s.shaders === 'object' && Object.values(s.shaders).every((t) => typeof t === 'string'));
      if (s.what === 'litscene session' && typeof s.setup === 'string' && shadersOk) {
        const setup = JSON.parse(s.setup);
        if (setup !== null && typeof setup === 'object' && !Array.isArray(setup)) return s;
      }
    } catch (e) { /* reported below */ }
    return { problem: 'The session stored in this browser cannot be read (it is not one this page ' +
                      'wrote); it is left as it is until you change something.' };
  }

  // The setup as compared: while the floor's animation runs its phase changes every frame,
  // which is no change of the learner's.
  function comparable(setupText) {
    const setup = JSON.parse(setupText);
    if (setup.animation && setup.animation.run) delete setup.animation.phase;
    return JSON.stringify(setup);
  }

  function editedShaders() {
    return window.litsceneShaders ? window.litsceneShaders.edited() : null;
  }

  let startState = null;   // the program's start state, as compared
  let lastState = null;    // the setup at the last look, from the state the page started with
  let failedBefore = false;
  let filesFailedBefore = false;
  const keptFiles = window.litsceneKeptFiles;  // dropped pictures and models (kept-files.js)
  const visit = Date.now().toString(36) + Math.random().toString(36).slice(2);

  function store() {
    const setup = Module.UTF8ToString(Module._litscene_setup_json());
    const shaders = editedShaders();
    try {
      // Back at the start with no edited shader: nothing to bring back.
      if (comparable(setup) === startState && !shaders) localStorage.removeItem(storageKey);
      else localStorage.setItem(storageKey, JSON.stringify({
        what: 'litscene session', program, visit, savedAt: new Date().toISOString(), setup, shaders }));
      failedBefore = false;
    } catch (e) {
      // Said once, until a later save works again.
      if (!failedBefore) say('Your session could not be kept in this browser (' +
                             (e.name === 'QuotaExceededError' ? 'its storage for this page is full' : e.name) +
                             '): it will be lost when the page is closed.', true);
      failedBefore = true;
    }
    if (keptFiles) keptFiles.keep(setup, visit).then((ok) => {
      if (!ok && !filesFailedBefore)
        say('Your dropped pictures and models could not be kept in this browser: a later visit ' +
            'will not have them.', true);
      filesFailedBefore = !ok;
    });
  }

  function noteChange() {
    offer.hidden = true;  // the stored session is now this one
    store();
  }

  function watchSetup() {
    if (!window.litscenePage.isRunning()) return;
    const state = comparable(Module.UTF8ToString(Module._litscene_setup_json()));
    if (state === lastState) return;
    lastState = state;
    noteChange();
  }

  async function restore(saved) {
    offer.hidden = true;
    if (!window.litscenePage.isRunning()) return;
    let brought = { setupText: saved.setup, complete: true };
    try {
      if (keptFiles) brought = await keptFiles.bringBack(saved.setup, saved.visit);
      if (!Module.FS.analyzePath('/session').exists) Module.FS.mkdir('/session');
      Module.FS.writeFile(sessionFile, brought.setupText);
    } catch (e) {
      say('Your last session could not be brought back: ' + e, true);
      return;
    }
    // The program's own reader, as Load: it says what it loaded, or why not (nothing changed),
    // and names each picture or model that is not there.
    Module.ccall('litscene_load_setup_file', 'number', ['string'], [sessionFile]);
    if (!brought.complete)
      say('Dropped pictures and models are kept up to ' + (keptFiles ? keptFiles.keptBytes >> 20 : 0) +
          ' MB in all, while the browser lets the page store them: drop the missing ones again.', true);
    if (saved.shaders) {
      if (window.litsceneShaders) window.litsceneShaders.load(saved.shaders);
      else say('Your edited shaders could not be brought back: this page has no shader editor.', true);
    }
    document.getElementById('canvas').focus();
  }

  const saved = readStored();
  window.litscenePage.onRunning(() => {
    startState = comparable(Module.UTF8ToString(Module._litscene_start_setup_json()));
    lastState = comparable(Module.UTF8ToString(Module._litscene_setup_json()));
    if (saved && saved.problem) {
      say(saved.problem, true);
    } else if (saved && (comparable(saved.setup) !== startState || saved.shaders)) {
      restoreButton.title = 'Brings back the setup' + (saved.shaders ? ' and the edited shaders' : '') +
        ' of your last session (' + saved.program + ', ' + new Date(saved.savedAt).toLocaleString() +
        '). Changing anything first replaces that saved session with the new state.';
      restoreButton.addEventListener('click', () => restore(saved), { once: true });
      offer.hidden = false;
    }
    // The editor tells of each edit, reset or load; only a change of the edited texts counts.
    let lastShaders = JSON.stringify(editedShaders());
    if (window.litsceneShaders) window.litsceneShaders.onChange(() => {
      const shaders = JSON.stringify(editedShaders());
      if (shaders === lastShaders) return;
      lastShaders = shaders;
      noteChange();
    });
    setInterval(watchSetup, pollMs);
  });
})();
