// The actions that combine a stored pixel with the screen: one routine serves every put.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace vorpex {

enum class Action { kPset, kPreset, kXor, kOr, kAnd };

// The action words and what each does; ParseAction looks words up here.
struct ActionWord {
  std::string_view word;
  Action action;
  std::string_view effect;
};
inline constexpr ActionWord kActionWords[] = {
    {"PSET", Action::kPset, "the stored pixel"},
    {"PRESET", Action::kPreset, "the stored pixel with its bits inverted"},
    {"XOR", Action::kXor, "screen XOR stored"},
    {"OR", Action::kOr, "screen OR stored"},
    {"AND", Action::kAnd, "screen AND stored"},
};

// The action word upper-cased and stripped of blanks at both ends; any word but "PRESET",
// "XOR", "OR" and "AND" is "PSET".
Action ParseAction(std::string_view word);

// Whether the action needs the pixel already on the screen.
constexpr bool ReadsScreen(Action action) {
  return action == Action::kXor || action == Action::kOr || action == Action::kAnd;
}

// The pixel an action writes; mask holds the bits of a pixel (FFh packed, 0Fh planar, 1 for a
// one-bit bitmap) and bounds the inverted value of "PRESET". Pixels may also be a word of eight
// packed byte pixels with a mask of all ones: every action is bitwise.
template <typename Pixels>
constexpr Pixels ApplyAction(Action action, Pixels stored, Pixels screen, Pixels mask) {
  switch (action) {
    case Action::kPreset: return static_cast<Pixels>(~stored & mask);
    case Action::kXor: return static_cast<Pixels>(screen ^ stored);
    case Action::kOr: return static_cast<Pixels>(screen | stored);
    case Action::kAnd: return static_cast<Pixels>(screen & stored);
    case Action::kPset: break;
  }
  return stored;
}

namespace detail {
// Eight byte pixels at a time, then the rest one by one.
template <Action A>
void ApplyToRun(const uint8_t* stored, const uint8_t* screen, uint8_t* out, int32_t count) {
  int32_t i = 0;
  for (; i + 8 <= count; i += 8) {
    uint64_t s = 0, c = 0;
    std::memcpy(&s, stored + i, 8);
    if constexpr (ReadsScreen(A)) std::memcpy(&c, screen + i, 8);
    const uint64_t r = ApplyAction<uint64_t>(A, s, c, ~uint64_t{0});
    std::memcpy(out + i, &r, 8);
  }
  for (; i < count; ++i) {
    out[i] = ApplyAction<uint8_t>(A, stored[i], ReadsScreen(A) ? screen[i] : 0, 0xFF);
  }
}
}  // namespace detail

// ApplyAction over a run of packed byte pixels; screen is read only for the actions that need it.
inline void ApplyActionToRun(Action action, const uint8_t* stored, const uint8_t* screen,
                             uint8_t* out, int32_t count) {
  switch (action) {
    case Action::kPset: return detail::ApplyToRun<Action::kPset>(stored, screen, out, count);
    case Action::kPreset: return detail::ApplyToRun<Action::kPreset>(stored, screen, out, count);
    case Action::kXor: return detail::ApplyToRun<Action::kXor>(stored, screen, out, count);
    case Action::kOr: return detail::ApplyToRun<Action::kOr>(stored, screen, out, count);
    case Action::kAnd: return detail::ApplyToRun<Action::kAnd>(stored, screen, out, count);
  }
}

}  // namespace vorpex
