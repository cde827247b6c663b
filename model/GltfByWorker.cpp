// The page's own program reads no glTF file itself: the page's model worker does
// (scene/SceneModelLoad.cpp sends it every one), so that tinygltf is downloaded only with the
// worker, when a learner first opens a model that needs it.
#include "model/GltfModel.h"

#include "data/DisplayName.h"

LoadedModel readGltfModel(const std::string& path, const phMaterialData&)
{
    LoadedModel model;
    model.message = "Unable to read model " + displayName(path) +
                    ": glTF files are read by the page's model reader, which was not started for it.";
    return model;
}
