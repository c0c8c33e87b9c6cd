// A picture file as the converter reads it: its kind from its first bytes, and a BMP or a PNG
// as indexes of a palette.
#pragma once

#include <vector>

#include "tools/convert/indexed_image.h"
#include "tools/convert/palette.h"

namespace convert {

enum class PictureKind { kImageArray, kBmp, kPng, kOther };

// FDh first: an image array; "BM": a BMP; the PNG signature: a PNG.
PictureKind KindOf(const std::vector<uint8_t>& bytes);

// The pixels of a BMP or PNG file (kind) as entries of the palette, in an image of that many
// colours: a BMP index keeps its number when the palette has its colour there. Throws
// ConvertError.
IndexedImage ReadPictureIndexes(PictureKind kind, const std::vector<uint8_t>& bytes, int colours,
                                const Palette& palette);

}  // namespace convert
