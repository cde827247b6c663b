// Highlighting for the shader files: lines outside the #beginglsl / #endglsl pairs are
// commentary, the begin and end lines are markers, and the lines of a block are GLSL 3.30.
import { clike } from '@codemirror/legacy-modes/mode/clike';

const words = (text) => Object.fromEntries(text.split(' ').map((word) => [word, true]));

// Highlights a preprocessor line (#version, #define, ...) as a whole.
function preprocessorLine(stream, state) {
  if (!state.startOfLine) return false;
  stream.skipToEnd();
  return 'meta';
}

const glsl = clike({
  name: 'glsl',
  keywords: words('attribute const uniform varying layout centroid flat smooth noperspective ' +
                  'break continue do for while switch case default if else in out inout ' +
                  'discard return struct precision highp mediump lowp invariant'),
  types: words('float int uint bool void vec2 vec3 vec4 ivec2 ivec3 ivec4 uvec2 uvec3 uvec4 ' +
               'bvec2 bvec3 bvec4 mat2 mat3 mat4 mat2x2 mat2x3 mat2x4 mat3x2 mat3x3 mat3x4 ' +
               'mat4x2 mat4x3 mat4x4 sampler1D sampler2D sampler3D samplerCube sampler2DShadow ' +
               'sampler2DArray isampler2D usampler2D'),
  blockKeywords: words('for while do if else switch struct'),
  builtin: words('radians degrees sin cos tan asin acos atan sinh cosh tanh pow exp log exp2 ' +
                 'log2 sqrt inversesqrt abs sign floor trunc round ceil fract mod modf min max ' +
                 'clamp mix step smoothstep isnan isinf length distance dot cross normalize ' +
                 'faceforward reflect refract matrixCompMult outerProduct transpose determinant ' +
                 'inverse lessThan lessThanEqual greaterThan greaterThanEqual equal notEqual any ' +
                 'all not texture textureSize textureLod texelFetch dFdx dFdy fwidth'),
  atoms: words('true false gl_Position gl_PointSize gl_FragCoord gl_FrontFacing gl_FragDepth ' +
               'gl_VertexID gl_InstanceID gl_PointCoord'),
  hooks: { '#': preprocessorLine },
});

const beginLine = /^\s*#beginglsl/;
const endLine = /^\s*#endglsl/;

// The GLSL state is copied one level deep (its context is replaced, never changed in place,
// except for its alignment flag).
const copyGlsl = (state) => ({ ...state, context: state.context && { ...state.context } });

export const glslBlocks = {
  name: 'glsl-blocks',
  startState: (indentUnit) => ({ inside: false, glsl: glsl.startState(indentUnit), indentUnit }),
  copyState: (state) => ({ ...state, glsl: copyGlsl(state.glsl) }),
  token(stream, state) {
    if (stream.sol() && stream.match(beginLine, false)) {
      stream.skipToEnd();
      state.inside = true;
      state.glsl = glsl.startState(state.indentUnit);
      return 'meta';
    }
    if (stream.sol() && stream.match(endLine, false)) {
      stream.skipToEnd();
      state.inside = false;
      return 'meta';
    }
    if (!state.inside) {
      stream.skipToEnd();
      return 'comment';
    }
    return glsl.token(stream, state.glsl);
  },
  blankLine(state, indentUnit) {
    if (state.inside && glsl.blankLine) glsl.blankLine(state.glsl, indentUnit);
  },
  indent(state, textAfter, context) {
    return state.inside ? glsl.indent(state.glsl, textAfter, context) : null;
  },
  languageData: { commentTokens: { line: '//', block: { open: '/*', close: '*/' } } },
};
