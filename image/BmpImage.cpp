#include "image/BmpImage.h"

// Placeholder until the reader lands.
BmpImage::~BmpImage() { Reset(); }

void BmpImage::Reset()
{
    delete[] pixels;
    pixels = nullptr;
    width = height = 0;
}

bool BmpImage::LoadFromFile(const char*)
{
    Reset();
    status = CannotOpen;
    return false;
}
