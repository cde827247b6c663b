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

// x to the power e for x >= 0 with 0^0 = 1, as fixed-function lighting defines it; pow() itself is
// undefined for x = 0 with e <= 0.
float phPower(float x, float e)
{
    if (e == 0.0) return 1.0;
    return x > 0.0 ? pow(x, e) : 0.0;
}

void calcPhongLighting(vec3 position, vec3 normal,
                       vec3 matEmissive, vec3 matAmbient, vec3 matDiffuse,
                       vec3 matSpecular, float matSpecExponent,
                       out vec3 primaryColor, out vec3 specularColor)
{
    vec3 primary = vec3(0.0);
    vec3 specular = vec3(0.0);
    if (EnableEmissive) primary += matEmissive;
    if (EnableAmbient) primary += GlobalAmbientColor * matAmbient;

    // No orientation, no light: normalising a zero normal would give NaN.
    float normalSq = dot(normal, normal);
    if (normalSq > 1.0e-12) {
        vec3 n = normal * inversesqrt(normalSq);
        vec3 v = LocalViewer ? normalize(-position) : vec3(0.0, 0.0, 1.0);
        vec3 ambientMat = EnableAmbient ? matAmbient : vec3(0.0);
        vec3 diffuseMat = EnableDiffuse ? matDiffuse : vec3(0.0);
        vec3 specularMat = EnableSpecular ? matSpecular : vec3(0.0);

        // Software rasterisers run both sides of a branch, so the per-light terms below are
        // written as selects rather than nested ifs; every select keeps NaN from an unused side
        // out of the result.
        int count = clamp(NumLights, 0, phMaxLights);
        for (int i = 0; i < count; ++i) {
            if (!Lights[i].IsEnabled) continue;

            // l: unit vector from the point towards the light. A directional light sits at
            // infinity in the direction Position and, as in fixed-function lighting, is never
            // attenuated.
            bool directional = Lights[i].IsDirectional;
            vec3 toLight = directional ? Lights[i].Position : Lights[i].Position - position;
            float invDist = inversesqrt(dot(toLight, toLight));
            vec3 l = toLight * invDist;
            float d = 1.0 / invDist;
            float factor = (Lights[i].IsAttenuated && !directional)
                ? 1.0 / (Lights[i].ConstantAttenuation
                         + d * (Lights[i].LinearAttenuation + d * Lights[i].QuadraticAttenuation))
                : 1.0;

            // Spot cone: the cosine between the spot axis and the direction from the light to
            // the point; a point exactly on the cut-off cone is inside.
            vec3 axis = Lights[i].SpotDirection;
            float spotCos = -dot(l, axis) * inversesqrt(dot(axis, axis));
            float spot = spotCos < Lights[i].SpotCosCutoff ? 0.0 : phPower(spotCos, Lights[i].SpotExponent);
            factor *= Lights[i].IsSpotLight ? spot : 1.0;

            float nDotL = dot(n, l);
            primary += factor * (Lights[i].AmbientColor * ambientMat
                                 + max(nDotL, 0.0) * (Lights[i].DiffuseColor * diffuseMat));

            // Specular only on the lit side: n.h with the halfway vector h = l + v (normalised),
            // or r.v with the reflection r of the light direction.
            vec3 h = UseHalfwayVector ? l + v : reflect(-l, n);
            vec3 w = UseHalfwayVector ? n : v;
            float base = dot(h, w) * (UseHalfwayVector ? inversesqrt(max(dot(h, h), 1.0e-30)) : 1.0);
            float highlight = nDotL > 0.0 ? phPower(max(base, 0.0), matSpecExponent) : 0.0;
            specular += (factor * highlight) * (Lights[i].SpecularColor * specularMat);
        }
    }
    primaryColor = clamp(primary, 0.0, 1.0);
    specularColor = clamp(specular, 0.0, 1.0);
}
#endglsl
