// Copying a whole video page through the BIOS.
#pragma once

namespace vorpex {

void CopyPage(float source, float destination);  // every pixel or text cell of one page to another

}  // namespace vorpex
