// Flood fill of the viewport's background around a seed point.
#pragma once

namespace vorpex {

// Paints, row by row from the seed (x, y), viewport-relative, the pixels that show the
// viewport's fill colour (0 when none is set) in paint (negative: drawColor); each pixel where
// a scan stops is recoloured in border unless border is negative.
void FloodFill(float x, float y, float paint, float border);

}  // namespace vorpex
