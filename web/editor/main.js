// The page's shader editor: one tab for each shader file, edited with CodeMirror. Every edit
// is written at once where the program reads the files (its working directory), so that F5
// and the panel's "Reload shaders" always read the editor's text; the editor rebuilds through
// the same reload 0.5 s after typing stops ("Rebuild as I type") and on Ctrl+Enter. The
// reload's FILE:LINE messages are listed beside the text and marked in the file's gutter.
//
// window.litsceneShaders, for the page's other scripts:
//   edited()      {"LumaKit.glsl": text, "MyShadersDemo.glsl": text}, or null while both
//                 are the shipped text (and before the program runs)
//   load(texts)   fills the editor with texts (either key may be missing: the shipped text)
//                 and rebuilds; called before the program runs, it is queued and done then
//   onChange(fn)  fn() after each edit, reset or load
import { EditorState } from '@codemirror/state';
import { EditorView, keymap, lineNumbers, highlightActiveLine, highlightActiveLineGutter,
         highlightSpecialChars, drawSelection } from '@codemirror/view';
import { history, defaultKeymap, historyKeymap, indentWithTab } from '@codemirror/commands';
import { search, searchKeymap, highlightSelectionMatches } from '@codemirror/search';
import { lintGutter, setDiagnostics } from '@codemirror/lint';
import { glslBlocks } from './glslBlocks.js';
import { readReloadMessages } from './messages.js';

const fileNames = ['LumaKit.glsl', 'MyShadersDemo.glsl'];
const rebuildDelayMs = 500;
const reloadedLine = 'Shader programs reloaded from ';
const failedLine = 'Shader reload failed: still drawing with the programs that were running.';

const section = document.getElementById('editor');
const page = window.litscenePage;

const files = {};  // name: { view, tab, panel, shipped }
const changeListeners = [];
let queuedLoad = null;
let ready = false;
let settingText = false;  // the editor's own change of a whole text, not an edit
let rebuildTimer = null;
let ownRebuild = false;

// The markup, built here so that the page's own file only holds the section.
function element(tag, attributes = {}, children = []) {
  const node = document.createElement(tag);
  for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, value);
  for (const child of children) node.append(child);
  return node;
}

const tabList = element('div', { role: 'tablist', 'aria-label': 'Shader files' });
const autoSwitch = element('input', { type: 'checkbox', id: 'editor-auto' });
autoSwitch.checked = true;
const rebuildButton = element('button', { type: 'button', id: 'editor-rebuild' }, ['Rebuild (Ctrl+Enter)']);
const resetButton = element('button', { type: 'button', id: 'editor-reset' }, ['Reset shaders']);
const downloadButton = element('button', { type: 'button', id: 'editor-download' }, ['Download shaders']);
const statusLine = element('p', { id: 'editor-status', role: 'status' },
                           ['The shader files open here once the program runs.']);
const keysHint = element('p', { class: 'editor-hint' }, [
  'Tab indents (Escape, then Tab, moves on from the text); Ctrl+F searches, Ctrl+Alt+G goes to a line, ' +
  'Ctrl+Z undoes, Ctrl+Enter or F5 rebuilds, Ctrl+S downloads both files.']);
const messageList = element('ul', { id: 'editor-messages', 'aria-label': 'Messages of the last rebuild' });
const panels = element('div');
const controls = [autoSwitch, rebuildButton, resetButton, downloadButton];
controls.forEach((control) => { control.disabled = true; });

section.append(
  element('h2', { id: 'editor-title' }, ['Shaders']),
  element('div', { class: 'editor-bar' }, [
    tabList,
    element('label', {}, [autoSwitch, ' Rebuild as I type']),
    rebuildButton, resetButton, downloadButton,
  ]),
  element('div', { class: 'editor-body' }, [
    element('div', { class: 'editor-panels' }, [panels, keysHint]),
    element('div', { class: 'editor-side' }, [statusLine, messageList]),
  ]));

function setStatus(text, kind) {
  statusLine.textContent = text;
  statusLine.className = kind || '';
}

const textOf = (name) => files[name].view.state.doc.toString();

function writeFile(name) {
  Module.FS.writeFile(Module.FS.cwd().replace(/\/$/, '') + '/' + name, textOf(name));
}

function notifyChange() {
  changeListeners.forEach((fn) => {
    try {
      fn();
    } catch (e) {
      console.error(e);
    }
  });
}

// A user's edit: the program's copy follows at once; the rebuild follows when typing stops.
function edited(name) {
  writeFile(name);
  notifyChange();
  clearTimeout(rebuildTimer);
  rebuildTimer = null;
  if (autoSwitch.checked) rebuildTimer = setTimeout(rebuild, rebuildDelayMs);
}

// Replaces whole texts (reset, load), written for the program at once.
function setTexts(texts) {
  settingText = true;
  try {
    for (const name of fileNames) {
      const view = files[name].view;
      if (view.state.doc.toString() === texts[name]) continue;
      view.dispatch({ changes: { from: 0, to: view.state.doc.length, insert: texts[name] } });
    }
  } finally {
    settingText = false;
  }
  fileNames.forEach(writeFile);
}

// The same reload as F5; its outcome is shown by showReload.
function rebuild() {
  clearTimeout(rebuildTimer);
  rebuildTimer = null;
  if (!ready) return;
  if (!page.isRunning()) {
    setStatus('The program has ended: reload the page to rebuild the shaders.', 'error');
    return;
  }
  fileNames.forEach(writeFile);
  const start = performance.now();
  ownRebuild = true;
  try {
    Module._litscene_reload_shaders();
  } finally {
    ownRebuild = false;
  }
  showReload(performance.now() - start);
}

// The latest reload, whether the editor, F5 or the panel started it: its messages in the list
// and in the gutters of their files, or, when it succeeded with none, a short line saying so.
function showReload(milliseconds) {
  const ok = Module._litscene_shader_reload_ok() === 1;
  const text = Module.UTF8ToString(Module._litscene_shader_messages());
  // The messages at a line of a file first, as in the panel's Shaders pane.
  const all = readReloadMessages(text, fileNames).filter((m) => !m.text.startsWith(reloadedLine));
  const messages = [...all.filter((m) => m.file), ...all.filter((m) => !m.file)];
  messageList.replaceChildren(...messages.map(messageItem));
  for (const name of fileNames) {
    const view = files[name].view;
    const marks = messages.filter((m) => m.file === name).map((m) => diagnostic(view.state.doc, m));
    view.dispatch(setDiagnostics(view.state, marks));
    files[name].tab.classList.toggle('has-errors', marks.length > 0);
  }
  const took = milliseconds === undefined ? '' : ' (' + Math.round(milliseconds) + ' ms)';
  if (ok) {
    setStatus('Rebuilt: both programs use the new shaders' + took + '.', 'ok');
  } else {
    const located = messages.filter((m) => m.file).length;
    setStatus('The rebuild failed' + took + ': still drawing with the programs that were running. ' +
              (located ? 'Click a message to go to its line.' : ''), 'error');
  }
  section.dataset.rebuilds = String(Number(section.dataset.rebuilds || 0) + 1);
}

function diagnostic(doc, message) {
  // A message at the end of the file names the line after the last one.
  const line = doc.line(Math.min(Math.max(message.line, 1), doc.lines));
  return { from: line.from, to: line.to, severity: message.severity, message: message.text };
}

function messageItem(message) {
  const item = element('li', { class: message.severity });
  if (!message.file) {
    item.textContent = message.text;
    return item;
  }
  const link = element('button', { type: 'button', class: 'editor-goto' }, [message.text]);
  link.addEventListener('click', () => goToLine(message.file, message.line));
  item.append(link);
  return item;
}

function goToLine(name, lineNumber) {
  selectTab(name);
  const view = files[name].view;
  const line = view.state.doc.line(Math.min(Math.max(lineNumber, 1), view.state.doc.lines));
  view.dispatch({ selection: { anchor: line.from }, effects: EditorView.scrollIntoView(line.from, { y: 'center' }) });
  view.focus();
}

function selectTab(name) {
  for (const other of fileNames) {
    const selected = other === name;
    files[other].tab.setAttribute('aria-selected', String(selected));
    files[other].tab.tabIndex = selected ? 0 : -1;
    files[other].panel.hidden = !selected;
  }
  files[name].view.requestMeasure();
}

// Tabs as ARIA describes them: the arrow keys, Home and End move between the tabs.
function tabKeys(event) {
  const at = fileNames.indexOf(event.currentTarget.dataset.file);
  const to = { ArrowLeft: at - 1, ArrowRight: at + 1, Home: 0, End: fileNames.length - 1 }[event.key];
  if (to === undefined) return;
  event.preventDefault();
  const name = fileNames[(to + fileNames.length) % fileNames.length];
  selectTab(name);
  files[name].tab.focus();
}

function makeFile(name, shipped) {
  const id = 'editor-' + name.replace(/\W/g, '-');
  const tab = element('button', { type: 'button', role: 'tab', id: id + '-tab', 'aria-controls': id,
                                  'data-file': name }, [name]);
  tab.addEventListener('click', () => selectTab(name));
  tab.addEventListener('keydown', tabKeys);
  tabList.append(tab);
  const panel = element('div', { role: 'tabpanel', id, 'aria-labelledby': tab.id, class: 'editor-text' });
  panels.append(panel);
  const view = new EditorView({
    parent: panel,
    state: EditorState.create({
      doc: shipped,
      extensions: [
        lineNumbers(), highlightActiveLineGutter(), highlightSpecialChars(), history(),
        drawSelection(), highlightActiveLine(), highlightSelectionMatches(), search({ top: true }),
        lintGutter(), glslBlocks,
        // Ctrl+Enter rebuilds at once; F5 too, as on the picture (not the browser's reload,
        // which would lose the edits). Tab indents; Escape, then Tab, moves the focus on.
        keymap.of([
          { key: 'Mod-Enter', run: () => { rebuild(); return true; } },
          { key: 'F5', run: () => { rebuild(); return true; }, preventDefault: true },
          // Ctrl+S saves the shader files, not the page.
          { key: 'Mod-s', run: () => { download(); return true; }, preventDefault: true },
          ...defaultKeymap, ...searchKeymap, ...historyKeymap, indentWithTab,
        ]),
        EditorView.contentAttributes.of({ 'aria-label': name + ', shader source' }),
        EditorView.updateListener.of((update) => {
          if (update.docChanged && !settingText) edited(name);
        }),
      ],
    }),
  });
  files[name] = { view, tab, panel, shipped };
}

function readShipped(name) {
  try {
    return Module.FS.readFile(name, { encoding: 'utf8' });
  } catch (e) {
    page.showLine('The editor cannot read ' + name + ' from the program\'s files: ' + e, true);
    return '';
  }
}

// Fills texts missing from a load with the shipped text.
function textsFrom(texts) {
  const full = {};
  for (const name of fileNames) full[name] = typeof texts[name] === 'string' ? texts[name] : files[name].shipped;
  return full;
}

function load(texts) {
  if (texts === null || typeof texts !== 'object')
    throw new TypeError('litsceneShaders.load takes an object of the shader texts by file name');
  if (!ready) {
    queuedLoad = texts;
    return;
  }
  setTexts(textsFrom(texts));
  notifyChange();
  rebuild();
}

function reset() {
  setTexts(textsFrom({}));
  notifyChange();
  rebuild();
}

function download() {
  fileNames.forEach((name, i) => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([textOf(name)], { type: 'text/plain' }));
    link.download = name;
    setTimeout(() => {
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    }, i * 200);
  });
}

// The shipped texts are the files the program started with, copied before any edit.
function start() {
  for (const name of fileNames) makeFile(name, readShipped(name));
  selectTab(fileNames[0]);
  ready = true;
  controls.forEach((control) => { control.disabled = false; });
  setStatus('Edit a shader: it is rebuilt when you stop typing, or on Ctrl+Enter.', '');
  rebuildButton.addEventListener('click', rebuild);
  resetButton.addEventListener('click', reset);
  downloadButton.addEventListener('click', download);
  autoSwitch.addEventListener('change', () => {
    if (!autoSwitch.checked) clearTimeout(rebuildTimer);
  });
  // F5 on the picture and the panel's "Reload shaders" rebuild from the editor's texts (the
  // files follow every edit); their outcome shows here once the reload has finished.
  page.onLine((text) => {
    if (ownRebuild || !(text.startsWith(reloadedLine) || text === failedLine)) return;
    setTimeout(() => showReload(), 0);
  });
  if (queuedLoad) {
    const texts = queuedLoad;
    queuedLoad = null;
    load(texts);
  }
}

window.litsceneShaders = {
  edited() {
    if (!ready || fileNames.every((name) => textOf(name) === files[name].shipped)) return null;
    return Object.fromEntries(fileNames.map((name) => [name, textOf(name)]));
  },
  load,
  onChange(fn) {
    if (typeof fn !== 'function') throw new TypeError('litsceneShaders.onChange takes a function');
    changeListeners.push(fn);
  },
};

if (document.body.dataset.webgl2 === '0') section.hidden = true;
else if (page.isRunning()) start();
else page.onRunning(start);
