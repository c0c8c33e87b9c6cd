// Picking with the mouse under a software cross-hair: a point, a release, a rubber-band box.
// Positions are absolute screen pixels; each operation leaves the screen as it found it.
#pragma once

namespace vorpex {

void MousePickPoint(float& x, float& y, float& button);   // wait for a press: where, which button
void MouseWaitRelease(float& x, float& y, float button);  // wait for that button's release
void MousePickBox(float& x1, float& y1, float& x2, float& y2, float& button);  // drag a box

}  // namespace vorpex
