// Circles, arcs and ellipses as chains of points.
#pragma once

namespace vorpex {

// An arc of the circle around (cx, cy), viewport-relative, from angle start to angle end in
// radians (counter-clockwise on the screen; end = start is a full turn), in color (negative:
// drawColor). aspect > 1 narrows the figure horizontally, aspect < 1 flattens it vertically,
// a negative aspect is 1.
void DrawCircle(float cx, float cy, float radius, float color, float start, float end,
                float aspect);

}  // namespace vorpex
