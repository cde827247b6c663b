// The lights' world positions, their eye-space update and the light markers.
#include "scene/SceneLights.h"

#include <GL/glew.h>

#include "render/ViewMatrix.h"
#include "scene/ModelviewUpload.h"
#include "scene/SceneSetup.h"

namespace {
const Vec3 startLightPositions[3] = {Vec3(-5, 7, 0), Vec3(0, 7, 0), Vec3(5, 7, 0)};
const Vec3 startSpotPosition(0, 6, 4);
const Vec3 startSpotDirection(0, -1, -0.5);
}  // namespace

Vec3 lightWorldPositions[3] = {startLightPositions[0], startLightPositions[1], startLightPositions[2]};
Vec3 spotWorldPosition = startSpotPosition;
Vec3 spotWorldDirection = startSpotDirection;

void resetLightWorldGeometry()
{
    for (int i = 0; i < 3; i++) lightWorldPositions[i] = startLightPositions[i];
    spotWorldPosition = startSpotPosition;
    spotWorldDirection = startSpotDirection;
}

void updateLights()
{
    for (int i = 0; i < 3; i++) {
        sceneLights[i].Position = viewMatrix.TransformPoint(lightWorldPositions[i]);
        sceneLights[i].IsDirectional = false;
        sceneLights[i].LoadIntoUbo(i);
    }
    phLightData& spot = sceneLights[3];
    spot.Position = viewMatrix.TransformPoint(spotWorldPosition);
    spot.SpotDirection = viewMatrix.TransformDirection(spotWorldDirection);
    spot.SpotDirection.Normalize();
    spot.IsDirectional = false;
    spot.LoadIntoUbo(3);
}

// A marker shows its light's diffuse colour as pure emission: every other term is zero.
void drawLightMarkers()
{
    for (int i = 0; i < 3; i++) {
        const phLightData& light = sceneLights[i];
        if (!light.IsEnabled) continue;

        Mat4 modelview = viewMatrix;
        modelview.Translate(lightWorldPositions[i].x, lightWorldPositions[i].y,
                            lightWorldPositions[i].z);
        modelview.Scale(0.2);
        sendModelviewMatrix(modelview);

        phMaterialData glow;
        glow.EmissiveColor = light.DiffuseColor;
        glow.LoadIntoAttribs();

        markerSphere.Draw();
    }
}
