// The mouse, touch and drop rows that the panel and the page show after the keys. Their
// handlers are app/Mouse.cpp, app/Touch.cpp and app/FileDrop.cpp; these are only the words.
#pragma once

#include <cstddef>

struct PointerRow {
    const char* label;   // "left-drag"
    const char* effect;  // in this build (keys/KeyTable.h's perBuild); null: not in this build
};

extern const PointerRow pointerRows[];
extern const std::size_t pointerRowCount;
