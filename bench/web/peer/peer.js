// The textbook peer page: peer_scene.json (written by web_peer_scene from the project's geometry
// and scene code) and the demo's BMP textures, drawn every animation frame as litscene draws
// them: three light markers, the procedural floor, the back wall, the ripple surface, two
// spheres and the cylinder. One plain Phong program computes all four lights in full (three
// attenuated point lights, one spot light) with one texture lookup; the floor's copy of it
// colours with the demo's marble code block; the markers have a flat-colour program.
'use strict';

const vertexText = `#version 300 es
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoord;
uniform mat4 projection;
uniform mat4 modelview;
out vec3 eyePosition;
out vec3 eyeNormal;
out vec2 uv;
void main() {
  vec4 p = modelview * vec4(position, 1.0);
  eyePosition = p.xyz;
  eyeNormal = mat3(transpose(inverse(modelview))) * normal;
  uv = texCoord;
  gl_Position = projection * p;
}`;

const phongText = `#version 300 es
precision highp float;
struct Light {
  vec3 position, ambient, diffuse, specular, attenuation, spotDirection;
  float spotCosCutoff, spotExponent;
};
uniform Light lights[4];
uniform vec3 globalAmbient;
uniform vec3 matEmissive, matAmbient, matDiffuse, matSpecular;
uniform float shininess;
in vec3 eyePosition;
in vec3 eyeNormal;
in vec2 uv;
out vec4 color;
vec3 textureColor(vec2 uv);
void main() {
  vec3 n = normalize(eyeNormal);
  vec3 v = vec3(0.0, 0.0, 1.0);
  vec3 primary = matEmissive + globalAmbient * matAmbient;
  vec3 specularSum = vec3(0.0);
  for (int i = 0; i < 4; ++i) {
    vec3 toLight = lights[i].position - eyePosition;
    float d = length(toLight);
    vec3 l = toLight / d;
    float att = 1.0 / (lights[i].attenuation.x + lights[i].attenuation.y * d + lights[i].attenuation.z * d * d);
    float spotCos = dot(-l, lights[i].spotDirection);
    float spot = spotCos < lights[i].spotCosCutoff ? 0.0 : pow(max(spotCos, 0.0), lights[i].spotExponent);
    float f = att * spot;
    float nDotL = max(dot(n, l), 0.0);
    primary += f * (lights[i].ambient * matAmbient + nDotL * lights[i].diffuse * matDiffuse);
    vec3 r = reflect(-l, n);
    float s = nDotL > 0.0 ? pow(max(dot(r, v), 0.0), shininess) : 0.0;
    specularSum += f * s * lights[i].specular * matSpecular;
  }
  color = vec4(clamp(primary, 0.0, 1.0) * textureColor(uv) + clamp(specularSum, 0.0, 1.0), 1.0);
}
`;

const imageText = `
uniform sampler2D image;
vec3 textureColor(vec2 uv) { return texture(image, uv).rgb; }`;

const markerText = `#version 300 es
precision highp float;
uniform vec3 flatColor;
out vec4 color;
void main() { color = vec4(flatColor, 1.0); }`;

const canvas = document.getElementById('canvas');
const gl = canvas.getContext('webgl2', { antialias: false });

function program(vertex, ...fragmentTexts) {
  const compile = (type, text) => {
    const shader = gl.createShader(type);
    gl.shaderSource(shader, text);
    gl.compileShader(shader);
    if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(shader));
    return shader;
  };
  const p = gl.createProgram();
  gl.attachShader(p, compile(gl.VERTEX_SHADER, vertex));
  gl.attachShader(p, compile(gl.FRAGMENT_SHADER, fragmentTexts.join('\n')));
  gl.linkProgram(p);
  if (!gl.getProgramParameter(p, gl.LINK_STATUS)) throw new Error(gl.getProgramInfoLog(p));
  // Every location once, as a textbook page keeps them.
  p.at = {};
  const count = gl.getProgramParameter(p, gl.ACTIVE_UNIFORMS);
  for (let i = 0; i < count; ++i) {
    const name = gl.getActiveUniform(p, i).name;
    p.at[name] = gl.getUniformLocation(p, name);
  }
  return p;
}

function vertexArray(vertices, indices) {
  const vao = gl.createVertexArray();
  gl.bindVertexArray(vao);
  gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
  gl.bufferData(gl.ARRAY_BUFFER, new Float32Array(vertices), gl.STATIC_DRAW);
  gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, gl.createBuffer());
  gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, new Uint32Array(indices), gl.STATIC_DRAW);
  [[0, 3, 0], [1, 3, 12], [2, 2, 24]].forEach(([slot, size, offset]) => {
    gl.enableVertexAttribArray(slot);
    gl.vertexAttribPointer(slot, size, gl.FLOAT, false, 32, offset);
  });
  gl.bindVertexArray(null);
  return vao;
}

// A 24-bit bottom-up BMP as a texture, filtered as litscene filters it.
function bmpTexture(bytes) {
  const view = new DataView(bytes);
  const start = view.getUint32(10, true), width = view.getInt32(18, true), height = view.getInt32(22, true);
  const stride = Math.floor((width * 3 + 3) / 4) * 4;
  const rgb = new Uint8Array(width * height * 3);
  const source = new Uint8Array(bytes);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const from = start + y * stride + x * 3, to = (y * width + x) * 3;
      rgb[to] = source[from + 2];
      rgb[to + 1] = source[from + 1];
      rgb[to + 2] = source[from];
    }
  }
  const texture = gl.createTexture();
  gl.bindTexture(gl.TEXTURE_2D, texture);
  gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
  gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGB8, width, height, 0, gl.RGB, gl.UNSIGNED_BYTE, rgb);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.REPEAT);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.REPEAT);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
  return texture;
}

async function start() {
  const resolution = new URLSearchParams(location.search).get('res') || '4';
  const scene = await (await fetch('peer_scene.json')).json();
  const textures = {};
  for (const [slot, file] of Object.entries(scene.textures))
    textures[slot] = bmpTexture(await (await fetch(file)).arrayBuffer());

  const phong = program(vertexText, phongText, imageText);
  const floor = program(vertexText, phongText, scene.marble);
  const marker = program(vertexText, markerText);
  for (const p of [phong, floor, marker]) {
    gl.useProgram(p);
    gl.uniformMatrix4fv(p.at.projection, false, scene.projection);
    if (p === marker) continue;
    gl.uniform3fv(p.at.globalAmbient, scene.globalAmbient);
    scene.lights.forEach((light, i) => {
      for (const [name, value] of Object.entries(light)) {
        const at = p.at[`lights[${i}].${name}`];
        if (Array.isArray(value)) gl.uniform3fv(at, value);
        else gl.uniform1f(at, value);
      }
    });
  }
  gl.useProgram(floor);
  gl.uniform1f(floor.at.currentTime, 0.0);

  const meshes = scene.resolutions[resolution];
  const quad = [0, 3, 1, 2];
  const floorQuad = vertexArray([-5, 0, -5, 0, 1, 0, 0, 1, 5, 0, -5, 0, 1, 0, 1, 1,
                                 5, 0, 5, 0, 1, 0, 1, 0, -5, 0, 5, 0, 1, 0, 0, 0], quad);
  const wallQuad = vertexArray([-5, 5, -5, 0, 0, 1, 0, 1, 5, 5, -5, 0, 0, 1, 1, 1,
                                5, 0, -5, 0, 0, 1, 1, 0, -5, 0, -5, 0, 0, 1, 0, 0], quad);
  const markerVao = vertexArray(scene.marker.vertices, scene.marker.indices);
  const rippleVao = vertexArray(meshes.ripple.vertices, meshes.ripple.indices);
  const sphereVao = vertexArray(meshes.sphere.vertices, meshes.sphere.indices);
  const cylinderVao = vertexArray(meshes.cylinder.vertices, meshes.cylinder.indices);
  const cap = meshes.cylinder.count;

  const material = (p, m) => {
    gl.uniform3fv(p.at.matEmissive, m.emissive);
    gl.uniform3fv(p.at.matAmbient, m.ambient);
    gl.uniform3fv(p.at.matDiffuse, m.diffuse);
    gl.uniform3fv(p.at.matSpecular, m.specular);
    gl.uniform1f(p.at.shininess, m.shininess);
  };

  gl.enable(gl.DEPTH_TEST);
  gl.enable(gl.CULL_FACE);
  gl.viewport(0, 0, canvas.width, canvas.height);
  function drawFrame() {
    gl.clearBufferfv(gl.COLOR, 0, [0, 0, 0, 0]);
    gl.clearBufferfv(gl.DEPTH, 0, [1]);
    gl.useProgram(marker);
    gl.bindVertexArray(markerVao);
    for (const m of scene.markers) {
      gl.uniformMatrix4fv(marker.at.modelview, false, m.modelview);
      gl.uniform3fv(marker.at.flatColor, m.color);
      gl.drawElements(gl.TRIANGLES, scene.marker.count, gl.UNSIGNED_INT, 0);
    }
    gl.useProgram(floor);
    gl.bindVertexArray(floorQuad);
    material(floor, scene.floorMaterial);
    gl.uniformMatrix4fv(floor.at.modelview, false, scene.view);
    gl.drawElements(gl.TRIANGLE_STRIP, 4, gl.UNSIGNED_INT, 0);

    gl.useProgram(phong);
    gl.bindVertexArray(wallQuad);
    material(phong, scene.wallMaterial);
    gl.uniformMatrix4fv(phong.at.modelview, false, scene.view);
    gl.bindTexture(gl.TEXTURE_2D, textures.wall);
    gl.drawElements(gl.TRIANGLE_STRIP, 4, gl.UNSIGNED_INT, 0);

    gl.bindVertexArray(rippleVao);
    gl.uniformMatrix4fv(phong.at.modelview, false, scene.rippleModelview);
    gl.bindTexture(gl.TEXTURE_2D, textures.ripple);
    for (let i = 0; i < meshes.ripple.strips; ++i)
      gl.drawElements(gl.TRIANGLE_STRIP, meshes.ripple.strip, gl.UNSIGNED_INT, i * meshes.ripple.strip * 4);

    gl.bindVertexArray(sphereVao);
    [textures.leftSphere, textures.rightSphere].forEach((texture, i) => {
      gl.uniformMatrix4fv(phong.at.modelview, false, scene.sphereModelviews[i]);
      gl.bindTexture(gl.TEXTURE_2D, texture);
      gl.drawElements(gl.TRIANGLES, meshes.sphere.count, gl.UNSIGNED_INT, 0);
    });
    gl.bindVertexArray(cylinderVao);
    gl.uniformMatrix4fv(phong.at.modelview, false, scene.cylinderModelview);
    gl.bindTexture(gl.TEXTURE_2D, textures.cylinderSide);
    gl.drawElements(gl.TRIANGLES, meshes.cylinderSide, gl.UNSIGNED_INT, 8 * cap);
    gl.bindTexture(gl.TEXTURE_2D, textures.cylinderCaps);
    gl.drawElements(gl.TRIANGLES, cap, gl.UNSIGNED_INT, 0);
    gl.drawElements(gl.TRIANGLES, cap, gl.UNSIGNED_INT, 4 * cap);
    gl.bindVertexArray(null);
  }
  const loop = () => {
    drawFrame();
    requestAnimationFrame(loop);
  };
  requestAnimationFrame(loop);
  // As litscene's page measures its frame: each one waited for by reading a pixel back.
  const pixel = new Uint8Array(4);
  window.peerFrameMs = (frames) => {
    for (let i = 0; i < 10; ++i) { drawFrame(); gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel); }
    const start = performance.now();
    for (let i = 0; i < frames; ++i) { drawFrame(); gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel); }
    return (performance.now() - start) / frames;
  };
  document.body.dataset.ready = '1';
}

start().catch((error) => {
  document.body.dataset.error = String(error);
  console.error(error);
});
