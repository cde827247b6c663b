// The seven pictures that ship with the demo.
#pragma once

#include "tools/make_textures_picture.h"

// The seven pictures that ship with the demo. Each is painted from fixed seeds, so the same
// bytes come out on every run.

// Back wall: staggered courses of bricks in light mortar; mapped once onto a 2:1 wall.
Picture makeBrickWall();
// Ripple surface: a mandala filling the circle inscribed in the square picture.
Picture makeMandala();
// Cylinder side: wood grain along t, seamless around s.
Picture makeRoughWood();
// Sphere: an Earth-like globe, equirectangular (s = longitude, t = latitude from the south pole).
Picture makeEarth();
// Sphere: a banded gas giant with a great red spot, same layout as the globe.
Picture makeJupiter();
// Floor: veined white marble.
Picture makeMarble();
// Cylinder caps: a green five-pointed star on a plain ground, 631 pixels wide.
Picture makeGreenStar();
