// What a shader reload printed, read as a list of messages, each with the file and line it
// names when it names one of the editor's files.
//   "MyShadersDemo.glsl:50: 0:12(5): error: ..."   a compiler message at a file's line
//   "GlShaderMgr::LoadShaderSource: Unexpected #endglsl encountered."
//   "     Error on line 12 of LumaKit.glsl."       the line of the reading error just before
// Every other line (a link log, "Shader reload failed: ...") is a message of its own.

const fileLine = /^([^\s:]+):(\d+): (.*)$/;
const lineTrailer = /^\s+Error on line (\d+) of (.+)\.$/;

const baseName = (path) => path.slice(path.lastIndexOf('/') + 1);

// [{ text, file, line, severity }] for the lines of text; file is one of names (or null),
// line counts from 1 (or null), severity 'error' or 'warning'.
export function readReloadMessages(text, names) {
  const messages = [];
  for (const line of text.split('\n')) {
    if (line.trim() === '') continue;
    const trailer = lineTrailer.exec(line);
    const previous = messages[messages.length - 1];
    if (trailer && previous && previous.file === null && names.includes(baseName(trailer[2]))) {
      previous.file = baseName(trailer[2]);
      previous.line = Number(trailer[1]);
      previous.text += '\n' + line;
      continue;
    }
    const at = fileLine.exec(line);
    const file = at && names.includes(baseName(at[1])) ? baseName(at[1]) : null;
    messages.push({
      text: line,
      file,
      line: file ? Number(at[2]) : null,
      severity: /\bwarning\b/i.test(line) && !/\berror\b/i.test(line) ? 'warning' : 'error',
    });
  }
  return messages;
}
