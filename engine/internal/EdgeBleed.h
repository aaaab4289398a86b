#pragma once
// Straight-alpha textures keep a colour in their fully transparent texels that
// nobody sees until linear filtering mixes it into a visible neighbour: a file's
// transparent black then darkens every scaled or turned edge. Bleeding gives
// those texels the colour of the visible ones beside them.

#include <cstdint>

namespace engine {

// Every texel of alpha 0 that has a visible texel (alpha above 0) among its eight
// neighbours takes their alpha-weighted mean colour. Alpha, visible texels and
// transparent texels away from any visible one stay as they are. One ring is
// enough: without mipmaps a filtered sample mixes a 2 x 2 block, and each texel
// of such a block is a neighbour of the others. `rgba` is width * height texels,
// 4 bytes each, rows one after another.
void bleedEdgeColours(uint8_t* rgba, int width, int height);

}  // namespace engine
