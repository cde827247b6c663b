#include "scene/SceneSetup.h"

// Placeholder until the scene lands.
GLuint phongProgram = 0;
GLuint procTextureProgram = 0;
GLint currentTimeLoc = -1;
phGlobalData globalLighting;
phLightData sceneLights[4];
phMaterialData floorMaterial;
phMaterialData wallMaterial;
GlGeomSphere sphereMesh(4, 4);
GlGeomCylinder cylinderMesh(4, 4, 4);
GlGeomSphere markerSphere(10, 10);

void setupScene() {}
void releaseSceneMeshes() {}
