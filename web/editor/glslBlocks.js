// Highlighting for the shader files, small enough to ship with the page: lines outside the
// #beginglsl / #endglsl pairs are commentary, the begin and end lines are markers, and the
// lines of a block are GLSL 3.30 (keywords, types, built-in functions and variables, numbers,
// comments, preprocessor lines). The lines are read from the top of the file down to the last
// one shown at each change (a few hundred short lines), and only the lines shown get marks.
import { RangeSetBuilder } from '@codemirror/state';
import { Decoration, EditorView, ViewPlugin } from '@codemirror/view';

const words = (text) => new Set(text.split(' '));
const kinds = [
  ['keyword', words('attribute const uniform varying layout centroid flat smooth noperspective ' +
                    'break continue do for while switch case default if else in out inout ' +
                    'discard return struct precision highp mediump lowp invariant')],
  ['type', words('float int uint bool void vec2 vec3 vec4 ivec2 ivec3 ivec4 uvec2 uvec3 uvec4 ' +
                 'bvec2 bvec3 bvec4 mat2 mat3 mat4 mat2x2 mat2x3 mat2x4 mat3x2 mat3x3 mat3x4 ' +
                 'mat4x2 mat4x3 mat4x4 sampler1D sampler2D sampler3D samplerCube sampler2DShadow ' +
                 'sampler2DArray isampler2D usampler2D')],
  ['builtin', words('radians degrees sin cos tan asin acos atan sinh cosh tanh pow exp log exp2 ' +
                    'log2 sqrt inversesqrt abs sign floor trunc round ceil fract mod modf min max ' +
                    'clamp mix step smoothstep isnan isinf length distance dot cross normalize ' +
                    'faceforward reflect refract matrixCompMult outerProduct transpose determinant ' +
                    'inverse lessThan lessThanEqual greaterThan greaterThanEqual equal notEqual any ' +
                    'all not texture textureSize textureLod texelFetch dFdx dFdy fwidth')],
  ['atom', words('true false gl_Position gl_PointSize gl_FragCoord gl_FrontFacing gl_FragDepth ' +
                 'gl_VertexID gl_InstanceID gl_PointCoord')],
];

const marks = Object.fromEntries(['keyword', 'type', 'builtin', 'atom', 'number', 'comment', 'meta',
                                  'commentary', 'marker']
  .map((kind) => [kind, Decoration.mark({ class: 'cm-glsl-' + kind })]));

const beginLine = /^\s*#beginglsl/;
const endLine = /^\s*#endglsl/;
// One GLSL token at a time: a line comment, a block comment (perhaps left open), a number,
// a word.
const token = /\/\/.*|\/\*(?:[^*]|\*(?!\/))*(?:\*\/)?|(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?[uUfF]?|[A-Za-z_]\w*/g;

// The marks of one line as [from, to, kind] (offsets within the line), and the state after it:
// { inside: within a block, comment: within a block comment }.
function readLine(text, state) {
  if (beginLine.test(text)) return { found: [[0, text.length, 'marker']], state: { inside: true, comment: false } };
  if (endLine.test(text)) return { found: [[0, text.length, 'marker']], state: { inside: false, comment: false } };
  if (!state.inside) return { found: text.trim() ? [[0, text.length, 'commentary']] : [], state };
  const found = [];
  let at = 0;
  let comment = state.comment;
  if (comment) {
    const close = text.indexOf('*/');
    at = close < 0 ? text.length : close + 2;
    found.push([0, at, 'comment']);
    comment = close < 0;
  }
  if (!comment && /^\s*#/.test(text.slice(at)))
    return { found: [...found, [at, text.length, 'meta']], state: { inside: true, comment: false } };
  token.lastIndex = at;
  for (let match; !comment && (match = token.exec(text));) {
    const word = match[0];
    const start = match.index;
    const end = start + word.length;
    if (word.startsWith('//')) found.push([start, end, 'comment']);
    else if (word.startsWith('/*')) {
      found.push([start, end, 'comment']);
      comment = !word.endsWith('*/') || word.length < 4;
    } else if (/^[\d.]/.test(word)) found.push([start, end, 'number']);
    else {
      const kind = kinds.find(([, set]) => set.has(word));
      if (kind) found.push([start, end, kind[0]]);
    }
  }
  return { found, state: { inside: true, comment } };
}

function decorate(view) {
  const builder = new RangeSetBuilder();
  const doc = view.state.doc;
  const last = view.visibleRanges.length ? doc.lineAt(view.visibleRanges[view.visibleRanges.length - 1].to).number : 0;
  let state = { inside: false, comment: false };
  for (let number = 1; number <= last; ++number) {
    const line = doc.line(number);
    const read = readLine(line.text, state);
    state = read.state;
    if (!view.visibleRanges.some((r) => r.from <= line.to && r.to >= line.from)) continue;
    for (const [from, to, kind] of read.found) builder.add(line.from + from, line.from + to, marks[kind]);
  }
  return builder.finish();
}

const highlighter = ViewPlugin.fromClass(class {
  constructor(view) { this.decorations = decorate(view); }
  update(update) {
    if (update.docChanged || update.viewportChanged) this.decorations = decorate(update.view);
  }
}, { decorations: (plugin) => plugin.decorations });

const colours = EditorView.baseTheme({
  '.cm-glsl-keyword': { color: '#708' },
  '.cm-glsl-type': { color: '#085' },
  '.cm-glsl-builtin': { color: '#30a' },
  '.cm-glsl-atom': { color: '#219' },
  '.cm-glsl-number': { color: '#164' },
  '.cm-glsl-comment': { color: '#940' },
  '.cm-glsl-meta': { color: '#555' },
  '.cm-glsl-commentary': { color: '#667', fontStyle: 'italic' },
  '.cm-glsl-marker': { color: '#a11', fontWeight: 'bold' },
});

export const glslBlocks = [highlighter, colours];
