// Clearing the screen or the viewport, and the default drawing colour.
#pragma once

namespace vorpex {

void ClearScreen(float option);  // 1: the viewport only (when one is filled), else the whole screen
void SetDrawColor(float color);  // colour for negative colours; negative stores 7

}  // namespace vorpex
