// pi and a full turn, in double precision and as the single-precision values the meshes use.
#pragma once

constexpr double pi = 3.141592653589793;
constexpr double twoPi = 2.0 * pi;
constexpr float piFloat = static_cast<float>(pi);
constexpr float twoPiFloat = static_cast<float>(twoPi);
