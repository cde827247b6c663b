// How a setup's values are spelled in JSON, for the writer and the reader alike: floats as the
// shortest decimal, vectors, numbers and names in messages, and the texture slots by the name of
// the object that shows them.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "math/Vec3.h"
#include "scene/SceneObjects.h"

// Objects keep their members in the order they are written.
using Json = nlohmann::ordered_json;

// A float field as the shortest decimal that reads back as the same float: 0.95f is written
// 0.95, not 0.949999988079071.
double floatText(float f);

Json vec(const Vec3& v);

// Compact JSON text; text that is not UTF-8 is replaced, never thrown about.
std::string dumpText(const Json& v);

// A number in a message as the file would hold it: 80.0, 1e-08.
std::string numberText(double d);
// A limit as a person writes it: 0, -50.
std::string shortText(double d);
// Outside text quoted in a message, escaped as every message escapes it.
std::string quoted(const std::string& text);

// The row of the table that shows a texture slot, as a setup names it.
const SceneObject& objectOfSlot(int slot);
