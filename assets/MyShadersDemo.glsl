MyShadersDemo.glsl -- the shaders of the Phong demo.

Lines outside the #beginglsl / #endglsl pairs are commentary and are never compiled.

Programs built from these blocks and calcPhongLighting (LumaKit.glsl):
  Phong program:       vertexShader_PhongPhong
                       + fragmentShader_PhongPhong, calcPhongLighting, applyTextureMap
  procedural program:  vertexShader_PhongPhong
                       + fragmentShader_PhongPhong, calcPhongLighting, MyProcTextureDemo

Vertex inputs at fixed locations: 0 position, 1 normal, 2 texture coordinates (vertex arrays);
3 emissive, 4 ambient, 5 diffuse, 6 specular colour, 7 specular exponent, 8 material flag (the
current generic attribute values). The application gives the same material of each draw in the
uniform block phMaterial too, and the fragment shader reads it there: the material is the same for
every vertex of a draw, and passing it from one stage to the other would cost the renderer work
for every vertex and every triangle. A non-zero material flag turns on two-sided lighting: back
faces are lit with the normal reversed.

Uniforms: projectionMatrix, modelviewMatrix (both programs), applyTexture (int: 0 untextured,
non-zero textured), theTextureMap (Phong program), currentTime (procedural program, in [0, 1)).

Texturing: the texture colour multiplies the emissive, ambient and diffuse colour, and the
specular colour is added afterwards, as fixed-function GL does in its separate specular colour
mode, so that highlights stay white on dark textures.

applyTextureMap and MyProcTextureDemo both provide the function
  vec3 textureColor(vec2 texCoords);
so that either one completes the fragment shader.

Per-vertex lighting (Gouraud shading), which the Display section of the panel draws for
comparison: a program built with phPerVertex defined evaluates calcPhongLighting in the vertex
shader, at the vertices, with the material of the current attribute values, and the fragment
shader takes the two colours as they are interpolated across each triangle. For two-sided
lighting the vertex does not know which face will be seen: it is lit for both, and the fragment
shader takes the back's colours on a back face, as fixed-function lighting does.

#beginglsl vertexshader vertexShader_PhongPhong
#version 330 core

layout(location = 0) in vec3 vertPosition;
layout(location = 1) in vec3 vertNormal;
layout(location = 2) in vec2 vertTexCoords;
// The material as the current attribute values. The fragment shader reads the same record from
// the phMaterial block instead, so these stay unused here.
layout(location = 3) in vec3 vertEmissive;
layout(location = 4) in vec3 vertAmbient;
layout(location = 5) in vec3 vertDiffuse;
layout(location = 6) in vec3 vertSpecular;
layout(location = 7) in float vertSpecExponent;
layout(location = 8) in float vertMaterialFlag;

uniform mat4 projectionMatrix;
uniform mat4 modelviewMatrix;

out vec3 mvPosition;            // eye space
out vec3 mvNormal;              // eye space, unit length, or zero when the vertex has none
out vec2 texCoords;

#ifdef phPerVertex
out vec3 vertexPrimary;
out vec3 vertexSpecular;
out vec3 vertexBackPrimary;     // two-sided lighting: lit with the normal reversed
out vec3 vertexBackSpecular;
void calcPhongLighting(vec3 position, vec3 normal,
                       vec3 matEmissive, vec3 matAmbient, vec3 matDiffuse,
                       vec3 matSpecular, float matSpecExponent,
                       out vec3 primaryColor, out vec3 specularColor);
#endif

void main()
{
    vec4 eyePos = modelviewMatrix * vec4(vertPosition, 1.0);
    gl_Position = projectionMatrix * eyePos;
    mvPosition = eyePos.xyz / eyePos.w;

    // Normals go through the inverse transpose of the upper 3x3 part, which keeps them
    // perpendicular under non-uniform scaling. The cofactor matrix is that inverse transpose
    // times the determinant; with the determinant's sign restored it points the same way, and
    // the scale goes with the normalisation. Unlike inverse() it stays finite when the matrix
    // is singular.
    mat3 m = mat3(modelviewMatrix);
    mat3 cofactors = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 n = cofactors * vertNormal;
    if (dot(m[0], cofactors[0]) < 0.0) n = -n;
    float normalSq = dot(n, n);
    mvNormal = normalSq > 0.0 ? n * inversesqrt(normalSq) : vec3(0.0);

    texCoords = vertTexCoords;
#ifdef phPerVertex
    calcPhongLighting(mvPosition, mvNormal, vertEmissive, vertAmbient, vertDiffuse, vertSpecular,
                      vertSpecExponent, vertexPrimary, vertexSpecular);
    vertexBackPrimary = vertexPrimary;
    vertexBackSpecular = vertexSpecular;
    if (vertMaterialFlag != 0.0) {
        calcPhongLighting(mvPosition, -mvNormal, vertEmissive, vertAmbient, vertDiffuse, vertSpecular,
                          vertSpecExponent, vertexBackPrimary, vertexBackSpecular);
    }
#endif
}
#endglsl

#beginglsl fragmentshader fragmentShader_PhongPhong
#version 330 core

in vec3 mvPosition;
in vec3 mvNormal;
in vec2 texCoords;

// The material of the draw (the application's phMaterialData).
layout(std140) uniform phMaterial {
    vec3 MaterialEmissive;
    vec3 MaterialAmbient;
    vec3 MaterialDiffuse;
    vec3 MaterialSpecular;
    float MaterialSpecExponent;
    float MaterialFlag;
};

uniform int applyTexture;

#ifdef phPerVertex
in vec3 vertexPrimary;
in vec3 vertexSpecular;
in vec3 vertexBackPrimary;
in vec3 vertexBackSpecular;
#endif

out vec4 fragmentColor;

// From calcPhongLighting (LumaKit.glsl).
void calcPhongLighting(vec3 position, vec3 normal,
                       vec3 matEmissive, vec3 matAmbient, vec3 matDiffuse,
                       vec3 matSpecular, float matSpecExponent,
                       out vec3 primaryColor, out vec3 specularColor);
// From applyTextureMap or MyProcTextureDemo.
vec3 textureColor(vec2 texCoords);

void main()
{
    vec3 normal = mvNormal;
    if (MaterialFlag != 0.0 && !gl_FrontFacing) normal = -normal;    // two-sided lighting

    vec3 primaryColor;
    vec3 specularColor;
#ifdef phPerVertex
    // Lit at the vertices, for the face seen.
    primaryColor = gl_FrontFacing ? vertexPrimary : vertexBackPrimary;
    specularColor = gl_FrontFacing ? vertexSpecular : vertexBackSpecular;
#else
    calcPhongLighting(mvPosition, normal, MaterialEmissive, MaterialAmbient, MaterialDiffuse,
                      MaterialSpecular, MaterialSpecExponent, primaryColor, specularColor);
#endif
    if (applyTexture != 0) primaryColor *= textureColor(texCoords);
    fragmentColor = vec4(primaryColor + specularColor, 1.0);
}
#endglsl

#beginglsl codeblock applyTextureMap
// The colour of the image bound to texture unit 0.
uniform sampler2D theTextureMap;

vec3 textureColor(vec2 texCoords)
{
    return texture(theTextureMap, texCoords).rgb;
}
#endglsl

MyProcTextureDemo: a floor of polished marble tiles laid as a checkerboard, white Carrara and
dark green verde, with slim dark joints. Every tile has its own vein direction; the veins drift
slowly around a small circle once per cycle of currentTime, so the motion has no jump when
currentTime wraps from just below 1 back to 0. The texture coordinates of the floor run 0..1
across it; it holds 8 x 8 tiles.

#beginglsl codeblock MyProcTextureDemo
uniform float currentTime;

const float tilesAcross = 8.0;
const float jointHalfWidth = 0.02;      // in tile widths
const vec3 carraraBase = vec3(0.93, 0.91, 0.86);
const vec3 carraraVein = vec3(0.42, 0.45, 0.50);
const vec3 verdeBase = vec3(0.07, 0.30, 0.23);
const vec3 verdeVein = vec3(0.78, 0.88, 0.80);
const vec3 jointColor = vec3(0.16, 0.14, 0.12);

// A hash of a 2D point into [0, 1) built from fract() alone, so every driver gives the same
// pattern (sin()-based hashes do not).
float marbleHash(vec2 p)
{
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}

// Smooth value noise in [0, 1).
float marbleNoise(vec2 p)
{
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    float a = marbleHash(i);
    float b = marbleHash(i + vec2(1.0, 0.0));
    float c = marbleHash(i + vec2(0.0, 1.0));
    float d = marbleHash(i + vec2(1.0, 1.0));
    return mix(mix(a, b, u.x), mix(c, d, u.x), u.y);
}

// Three octaves of noise, each turned against the last so the grid does not show.
float marbleTurbulence(vec2 p)
{
    const mat2 turn = mat2(1.6, 1.2, -1.2, 1.6);
    float sum = 0.5 * marbleNoise(p);
    p = turn * p;
    sum += 0.25 * marbleNoise(p);
    p = turn * p;
    sum += 0.125 * marbleNoise(p);
    return sum / 0.875;
}

vec3 textureColor(vec2 texCoords)
{
    vec2 q = texCoords * tilesAcross;
    vec2 tile = floor(q);
    vec2 inTile = q - tile;

    // Vein direction and offset of this tile.
    float angle = 6.2831853 * marbleHash(tile + vec2(17.0, 5.0));
    vec2 across = vec2(cos(angle), sin(angle));
    float phase = 40.0 * marbleHash(tile.yx + vec2(3.0, 11.0));

    float t = 6.2831853 * currentTime;
    vec2 drift = 0.35 * vec2(cos(t), sin(t));
    float turbulence = marbleTurbulence(2.5 * q + drift);
    float wave = sin(4.0 * dot(inTile, across) + 4.5 * turbulence + phase);
    float vein = pow(1.0 - abs(wave), 8.0);         // thin lines where the wave crosses 0
    float cloud = 0.8 + 0.2 * turbulence;           // soft shading of the stone between veins

    bool carrara = mod(tile.x + tile.y, 2.0) < 0.5;
    vec3 stone = carrara ? mix(carraraBase * cloud, carraraVein, 0.8 * vein)
                         : mix(verdeBase * (1.6 - 0.6 * cloud), verdeVein, 0.7 * vein);

    // Joints, anti-aliased over one pixel's footprint.
    vec2 edge = min(inTile, 1.0 - inTile);
    vec2 aa = fwidth(q);
    vec2 joint = 1.0 - smoothstep(vec2(jointHalfWidth) - aa, vec2(jointHalfWidth) + aa, edge);
    return mix(stone, jointColor, max(joint.x, joint.y));
}
#endglsl
