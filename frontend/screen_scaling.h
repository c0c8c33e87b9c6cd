// How the screen is sized and scaled for a front end, apart from any window system: the shape
// the monitor gives it, where it goes in a view of some size, and its pixels resampled to that
// size so that text stays legible (an area filter when shrinking, whole-multiple magnification
// with a smooth last step when magnifying by a fraction).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace pc {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
  int w = 0, h = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// The shape of a pixel: square, or the 4:3 picture of a CRT, which showed every mode (640 x 400,
// 320 x 200, ...) at 4:3.
enum class Aspect : uint8_t { kSquare, kFourThree };

// How large the screen is shown: fit (0: as large as the view allows) or a whole multiple.
struct ScreenScale {
  int times = 0;
  Aspect aspect = Aspect::kSquare;
  friend bool operator==(const ScreenScale&, const ScreenScale&) = default;
};

// The settings VORPEX_SCALE ("fit", "1", "2", ...; unset or empty is fit) and VORPEX_ASPECT
// ("square" or "4:3"; unset or empty is square) name, or nullopt for another value.
std::optional<int> ParseScale(std::string_view text);
std::optional<Aspect> ParseAspect(std::string_view text);

// The size of a width x height screen shown once: itself, or its height made 3/4 of its width.
Size ShownSize(int width, int height, Aspect aspect);

// Where a screen that shows as shown goes in a view of this size: as large as fits with its
// shape kept (times 0), or times its size when that fits, else as large as fits; centred.
Rect PlaceInView(Size shown, int times, int viewWidth, int viewHeight);

// The source picture (0x00RRGGBB, rows top to bottom) resampled to targetWidth x targetHeight.
// Along each axis the source is first magnified by the largest whole factor that does not pass
// the target (nearest), then each target pixel is the mean of what it covers, weighted by how
// much of each pixel it covers: a shrink averages every pixel it merges, a whole multiple is
// exact, and a fractional magnification blends only at the edges of the magnified pixels.
std::vector<uint32_t> ResampleScreen(const uint32_t* source, int sourceWidth, int sourceHeight,
                                     int targetWidth, int targetHeight);

}  // namespace pc
