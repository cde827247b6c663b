// Pictures that replace an object's texture (dropped onto it, or from a setup), recorded by path.
// This file owns every slot's picture, the model's too: the model (SceneModel.h) asks for its
// slot's start picture back when a model comes or goes, and never writes the slot itself.
#pragma once

#include <string>

#include "scene/Textures.h"

// The object's name as a sentence says it: "the back wall", "Earth", "the model".
std::string objectInSentence(int object);

// Reads path (BMP, PNG or JPEG) into the texture of row `object` of sceneObjects and records
// it for that texture's slot (the model's: one picture for all its materials). A picture that is refused leaves the texture as it was, after
// the reader's message; true when the texture took it.
bool setObjectPicture(int object, const std::string& path);
// The same for a texture slot (the object whose texture it is, by the table).
bool setSlotPicture(TextureSlot slot, const std::string& path);
// The picture the slot was replaced with (as a full path), or empty for its start texture.
const std::string& replacedPicture(TextureSlot slot);
// The slot's start texture back: its picture found as at start-up (for the model's slot, the
// parts' own textures: each material's map_Kd picture, else one white pixel), and no record.
void restoreStartPicture(TextureSlot slot);
// The record of the slot forgotten without touching GL (its texture was made anew).
void forgetReplacedPicture(TextureSlot slot);
// Every replaced texture back to its start picture.
void restoreStartPictures();
// The records forgotten, without touching GL (for tests: each case starts here).
void resetObjectPicturesState();
