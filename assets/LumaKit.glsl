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
        int count = clamp(NumLights, 0, phMaxLights);
        for (int i = 0; i < count; ++i) {
            if (!Lights[i].IsEnabled) continue;

            vec3 l;                 // unit vector from the point towards the light
            float factor = 1.0;     // attenuation times spot factor
            if (Lights[i].IsDirectional) {
                // A light at infinity: no attenuation, as in fixed-function lighting.
                l = normalize(Lights[i].Position);
            } else {
                vec3 toLight = Lights[i].Position - position;
                float d = length(toLight);
                l = toLight / d;
                if (Lights[i].IsAttenuated) {
                    factor = 1.0 / (Lights[i].ConstantAttenuation + Lights[i].LinearAttenuation * d
                                    + Lights[i].QuadraticAttenuation * d * d);
                }
            }
            if (Lights[i].IsSpotLight) {
                // Cosine between the spot axis and the direction from the light to the point;
                // a point exactly on the cut-off cone is inside.
                float spotCos = dot(-l, normalize(Lights[i].SpotDirection));
                if (spotCos < Lights[i].SpotCosCutoff) continue;
                factor *= phPower(spotCos, Lights[i].SpotExponent);
            }

            float nDotL = dot(n, l);
            vec3 lit = vec3(0.0);
            if (EnableAmbient) lit += Lights[i].AmbientColor * matAmbient;
            if (EnableDiffuse) lit += max(nDotL, 0.0) * (Lights[i].DiffuseColor * matDiffuse);
            primary += factor * lit;

            if (EnableSpecular && nDotL > 0.0) {
                float base;
                if (UseHalfwayVector) {
                    vec3 h = l + v;
                    float hSq = dot(h, h);
                    base = hSq > 0.0 ? max(dot(n, h), 0.0) * inversesqrt(hSq) : 0.0;
                } else {
                    base = max(dot(reflect(-l, n), v), 0.0);
                }
                specular += (factor * phPower(base, matSpecExponent))
                            * (Lights[i].SpecularColor * matSpecular);
            }
        }
    }
    primaryColor = clamp(primary, 0.0, 1.0);
    specularColor = clamp(specular, 0.0, 1.0);
}
#endglsl
