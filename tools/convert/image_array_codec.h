// Image-array files as SaveImageArray writes them: a 7-byte header (FDh; the segment the block
// was saved from, 2 bytes; 00h; bits 16-23 of the block size; bits 0-15 of the size, 2 bytes),
// then the block, here an ImageBuffer: row length in bits of one plane and height (2 bytes
// each), then the rows, packed (one byte a pixel, 256 colours) or planar (four plane rows of
// bit 0 to bit 3, 16 colours). The recorded size tells the two layouts apart.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/convert/indexed_image.h"

namespace convert {

// Files larger than this are refused: the real-mode address space a buffer must fit in.
inline constexpr std::size_t kMostFileBytes = 1 << 20;
// The segment written into the header: the start of the far heap, where a script may load it.
inline constexpr uint16_t kSavedSegment = 0x2000;

// Throws ConvertError for a file that is not such an image array.
IndexedImage DecodeImageArray(const std::vector<uint8_t>& file);

// The file bytes of the picture in its layout (image.colours).
std::vector<uint8_t> EncodeImageArray(const IndexedImage& image);

}  // namespace convert
