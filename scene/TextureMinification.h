// applyTextureMinification, the one step that differs between litscene and litscene_mip.
#pragma once

// Sets the minification of the bound 2D texture: level 0 only with linear filtering in
// litscene, a generated mipmap chain with trilinear filtering in litscene_mip.
void applyTextureMinification();
