// Deterministic gradient noise for the texture pictures.
#pragma once

#include <cstdint>

// Deterministic gradient noise and its fractal sums, the raw material of every picture.
// Values lie roughly in [-1, 1]; each seed gives an independent field.

// A well-mixed 32-bit hash of two integers and a seed.
uint32_t hash32(int a, int b, uint32_t seed);
// The same hash as a float in [0, 1).
float hash01(int a, int b, uint32_t seed);

// 2D noise with one lattice cell per unit. With periodX > 0 the field repeats every periodX
// units in x, so a picture that wraps around a sphere or a cylinder shows no seam.
float noise2(float x, float y, uint32_t seed, int periodX = 0);
float noise3(float x, float y, float z, uint32_t seed);

// Fractal sums: octaves of noise, each at twice the frequency and half the amplitude of the
// one before, normalised to about [-1, 1]. A periodic field stays periodic (the period doubles
// with the frequency).
float fbm2(float x, float y, uint32_t seed, int octaves, int periodX = 0);
float fbm3(float x, float y, float z, uint32_t seed, int octaves);
