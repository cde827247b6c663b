// Editing the page's shader editor as a person does: the file's tab, then the real keyboard.
export const DEMO = 'MyShadersDemo.glsl';
export const LUMAKIT = 'LumaKit.glsl';
// A vertex shader line of the demo file, a broken form of it, and the fragment shader line
// whose colours are turned round (red and blue swapped: the middle ball becomes cyan).
export const VERTEX_LINE = '    gl_Position = projectionMatrix * eyePos;';
export const BROKEN_LINE = 'undeclaredThing = 1.0;';
export const COLOUR_LINE = '    fragmentColor = vec4(primaryColor + specularColor, 1.0);';
export const REVERSED_LINE = 'fragmentColor = vec4((primaryColor + specularColor).bgr, 1.0);';

const tabOf = (file) => `#editor [role="tab"][data-file="${file}"]`;
export const contentOf = (file) => `#editor [role="tabpanel"][aria-labelledby$="${file.replace(/\W/g, '-')}-tab"] .cm-content`;

// The line number (from 1) of text in the file as shipped; 0 when it is not there.
export function shippedLine(page, file, text) {
  return page.evaluate(([file, text]) =>
    Module.FS.readFile('/' + file, { encoding: 'utf8' }).split('\n').indexOf(text) + 1, [file, text]);
}

export async function openTab(page, file) {
  await page.click(tabOf(file));
  await page.click(contentOf(file));
}

// Replaces the text of line (after its indentation) by typing text: the tab, CodeMirror's
// "go to line" (Ctrl+Alt+G), then Home, Shift+End and the keys.
export async function retypeLine(page, file, line, text) {
  await openTab(page, file);
  await page.keyboard.press('Control+Alt+g');
  await page.keyboard.type(String(line));
  await page.keyboard.press('Enter');
  await page.keyboard.press('Home');
  await page.keyboard.press('Shift+End');
  await page.keyboard.type(text);
}

export const editorText = (page, file) => page.textContent(contentOf(file));

// The switch "Rebuild as I type", set to on by a click when it is not already.
export async function setAutoRebuild(page, on) {
  if ((await page.isChecked('#editor-auto')) !== on) await page.click('#editor-auto');
}

export const rebuilds = (page) => page.evaluate(() => Number(document.getElementById('editor').dataset.rebuilds || 0));

// Waits until the editor has shown more than `count` rebuilds.
export function rebuiltAfter(page, count, timeout = 30000) {
  return page.waitForFunction((count) => Number(document.getElementById('editor').dataset.rebuilds || 0) > count,
                              count, { timeout });
}
