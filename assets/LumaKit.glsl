LumaKit.glsl -- the lighting code of the LumaKit module.

Lines outside the #beginglsl / #endglsl pairs are commentary and are never compiled.

calcPhongLighting is the OpenGL fixed-function lighting model evaluated per fragment in eye
coordinates. It declares the two uniform blocks that the application fills from one shared
uniform buffer:
  phGlobal      global settings (binding point 0, assigned by the application)
  phLightArray  the eight lights (binding point 1, assigned by the application)
Both use the std140 layout, so every program that includes this block sees the same offsets and
all members stay active. Booleans arrive as 32-bit words: any non-zero word reads as true.

It is compiled as the second text of a fragment shader, after a text that holds the #version
directive, and provides:

  void calcPhongLighting(vec3 position, vec3 normal,
                         vec3 matEmissive, vec3 matAmbient, vec3 matDiffuse,
                         vec3 matSpecular, float matSpecExponent,
                         out vec3 primaryColor, out vec3 specularColor);

position and normal are in eye coordinates (the eye at the origin looking down -z); normal need
not be unit length. A zero normal (an object drawn without a normal array) gets no light from the
individual lights: only the emissive and global ambient terms. primaryColor is emission plus
ambient plus diffuse, specularColor the specular sum; both are clamped to [0, 1], as fixed-function
lighting clamps its colours before texturing.

The switches (the number of lights, which lights are on and of what kind, the four terms, the
local viewer and the halfway vector) are read through the names phNumLights, phLightOn(i) and so
on. Here they read the uniform blocks. The demo also draws with program variants built from this
text (variants/ProgramVariants.cpp): a short text put before this block defines phVariant and each
of those names. When a setup is loaded, one variant fixes as constants what no key changes (the
number of lights, each light's kind and attenuation, the halfway vector), so the compiler drops
the spot cone and the attenuation where no light has them and unrolls the loop; the keys'
switches (1 to 4, E, A, D, S, V) stay readings of the blocks, so a key never waits for a compile.
Edit the equations below as they are: every variant is built from this text, and F5 rebuilds them
all.

The Display section of the panel draws views of one part of the lighting with programs built
from this same text: a view program defines phShow, which reads one of the phShow constants
below from a uniform (and phShowLight, the light it looks at), and calcPhongLighting then gives
that part alone, as the specular colour, which the texture does not change; phShowLit gives the
lit picture. The same view programs draw every view, so that choosing one compiles nothing.
The lit picture's own programs define no phShow, and every line marked "#ifdef phShow" is left
out of them.

#beginglsl codeblock calcPhongLighting
// ---- LumaKit lighting ------------------------------------------------------------------------

layout(std140) uniform phGlobal {
    vec3 GlobalAmbientColor;
    int NumLights;
    bool LocalViewer;
    bool EnableEmissive;
    bool EnableDiffuse;
    bool EnableAmbient;
    bool EnableSpecular;
    bool UseHalfwayVector;
};

struct phLight {
    bool IsEnabled;
    bool IsAttenuated;
    bool IsSpotLight;
    bool IsDirectional;
    vec3 Position;              // eye space; for a directional light the direction towards it
    vec3 AmbientColor;
    vec3 DiffuseColor;
    vec3 SpecularColor;
    vec3 SpotDirection;         // eye space
    float SpotCosCutoff;
    float SpotExponent;
    float ConstantAttenuation;
    float LinearAttenuation;
    float QuadraticAttenuation;
};

const int phMaxLights = 8;

layout(std140) uniform phLightArray {
    phLight Lights[phMaxLights];
};

// The switches, as the blocks hold them. A program variant defines phVariant and every one of
// these names before this text, some of them as constants.
#ifndef phVariant
#define phNumLights         clamp(NumLights, 0, phMaxLights)
#define phLightOn(i)        Lights[i].IsEnabled
#define phDirectional(i)    Lights[i].IsDirectional
#define phAttenuated(i)     Lights[i].IsAttenuated
#define phSpotLight(i)      Lights[i].IsSpotLight
#define phEmissiveOn        EnableEmissive
#define phAmbientOn         EnableAmbient
#define phDiffuseOn         EnableDiffuse
#define phSpecularOn        EnableSpecular
#define phLocalViewer       LocalViewer
#define phHalfwayVector     UseHalfwayVector
#endif

#ifdef phShow
// The views of the Display section: the world-space normal as (n + 1)/2; the emissive, ambient,
// diffuse or specular term alone, summed over the lights; light phShowLight's attenuation or
// spot factor as grey; or light phShowLight's contribution alone.
const int phShowLit = 0, phShowNormals = 1, phShowEmissive = 2, phShowAmbient = 3, phShowDiffuse = 4, phShowSpecular = 5,
          phShowAttenuation = 6, phShowSpot = 7, phShowOneLight = 8;
uniform mat3 phEyeToWorld;      // the camera's rotation back to world space, for the normals
#endif

// x to the power e for x >= 0 with 0^0 = 1, as fixed-function lighting defines it; pow() itself is
// undefined for x = 0 with e <= 0.
float phPower(float x, float e)
{
    return e == 0.0 ? 1.0 : (x > 0.0 ? pow(x, e) : 0.0);
}

void calcPhongLighting(vec3 position, vec3 normal,
                       vec3 matEmissive, vec3 matAmbient, vec3 matDiffuse,
                       vec3 matSpecular, float matSpecExponent,
                       out vec3 primaryColor, out vec3 specularColor)
{
    // A term that is switched off takes a black material colour.
    vec3 ambientMat = phAmbientOn ? matAmbient : vec3(0.0);
    vec3 diffuseMat = phDiffuseOn ? matDiffuse : vec3(0.0);
    vec3 specularMat = phSpecularOn ? matSpecular : vec3(0.0);

    // Emission and the global ambient light.
    vec3 primary = vec3(0.0);
    vec3 specular = vec3(0.0);
    if (phEmissiveOn) primary += matEmissive;
    if (phAmbientOn) primary += GlobalAmbientColor * matAmbient;
#ifdef phShow
    vec3 shown = vec3(0.0);     // the part a view shows
    if (phShow == phShowEmissive && phEmissiveOn) shown = matEmissive;
    if (phShow == phShowAmbient && phAmbientOn) shown = GlobalAmbientColor * matAmbient;
#endif

    // No orientation, no light: normalising a zero normal would give NaN.
    float normalSq = dot(normal, normal);
    if (normalSq > 1.0e-12) {
        vec3 n = normal * inversesqrt(normalSq);
        // v: unit vector from the point towards the viewer.
        vec3 v = phLocalViewer ? normalize(-position) : vec3(0.0, 0.0, 1.0);

        // Each light that is on. (No "continue" here: with it the compiler does not unroll the
        // loop of a variant, and every light then reads its values lane by lane.)
        for (int i = 0; i < phNumLights; ++i) {
            if (phLightOn(i)) {
                // l: unit vector from the point towards the light, d: the distance to it. A
                // directional light sits at infinity in the direction Position.
                bool directional = phDirectional(i);
                vec3 toLight = directional ? Lights[i].Position : Lights[i].Position - position;
                float invDist = inversesqrt(dot(toLight, toLight));
                vec3 l = toLight * invDist;
                float d = 1.0 / invDist;

                // Attenuation; as in fixed-function lighting a directional light has none.
                float attenuation = 1.0;
                if (phAttenuated(i) && !directional) {
                    attenuation = 1.0 / (Lights[i].ConstantAttenuation
                                         + d * (Lights[i].LinearAttenuation + d * Lights[i].QuadraticAttenuation));
                }

                // Spot cone: the cosine between the spot axis and the direction from the light to
                // the point; none outside the cut-off, the cosine to the spot exponent inside (a
                // point exactly on the cut-off cone is inside).
                float spot = 1.0;
                if (phSpotLight(i)) {
                    vec3 axis = Lights[i].SpotDirection;
                    float spotCos = -dot(l, axis) * inversesqrt(dot(axis, axis));
                    spot = spotCos < Lights[i].SpotCosCutoff ? 0.0 : phPower(spotCos, Lights[i].SpotExponent);
                }
                float factor = attenuation * spot;

                // Ambient and diffuse (Lambert) terms.
                float nDotL = dot(n, l);
                vec3 ambientTerm = Lights[i].AmbientColor * ambientMat;
                vec3 diffuseTerm = max(nDotL, 0.0) * (Lights[i].DiffuseColor * diffuseMat);
                primary += factor * (ambientTerm + diffuseTerm);

                // Specular term, on the lit side only: r.v with the reflection r of the light
                // direction, or n.h with the halfway vector h = l + v (normalised). A light in
                // the surface's own plane (n.l = 0) gives none: n.l is then rounding noise of
                // about 1e-6, and "n.l > 0" alone would switch the highlight on and off from
                // pixel to pixel in stripes.
                vec3 specularTerm = vec3(0.0);
                if (phSpecularOn) {
                    float base;
                    if (phHalfwayVector) {
                        vec3 h = l + v;
                        base = dot(h, n) * inversesqrt(max(dot(h, h), 1.0e-30));
                    } else {
                        base = dot(reflect(-l, n), v);
                    }
                    float highlight = nDotL > 1.0e-4 ? phPower(max(base, 0.0), matSpecExponent) : 0.0;
                    specularTerm = (factor * highlight) * (Lights[i].SpecularColor * specularMat);
                }
                specular += specularTerm;
#ifdef phShow
                if (phShow == phShowAmbient) shown += factor * ambientTerm;
                if (phShow == phShowDiffuse) shown += factor * diffuseTerm;
                if (phShow == phShowSpecular) shown += specularTerm;
                if (i == phShowLight) {
                    if (phShow == phShowAttenuation) shown = vec3(attenuation);
                    if (phShow == phShowSpot) shown = vec3(spot);
                    if (phShow == phShowOneLight) shown = factor * (ambientTerm + diffuseTerm) + specularTerm;
                }
#endif
            }
        }
    }
    primaryColor = clamp(primary, 0.0, 1.0);
    specularColor = clamp(specular, 0.0, 1.0);
#ifdef phShow
    // A view goes out as the specular colour alone, which the texture leaves as it is.
    if (phShow == phShowNormals) shown = (phEyeToWorld * normal * inversesqrt(max(normalSq, 1.0e-30)) + 1.0) * 0.5;
    if (phShow != phShowLit) {
        primaryColor = vec3(0.0);
        specularColor = clamp(shown, 0.0, 1.0);
    }
#endif
}
#endglsl
