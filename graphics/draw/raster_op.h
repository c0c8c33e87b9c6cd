// The actions that combine a stored pixel with the screen: one routine serves every put.
#pragma once

#include <cstdint>
#include <string_view>

namespace vorpex {

enum class Action { kPset, kPreset, kXor, kOr, kAnd };

// The action word upper-cased and stripped of blanks at both ends; any word but "PRESET",
// "XOR", "OR" and "AND" is "PSET".
Action ParseAction(std::string_view word);

// Whether the action needs the pixel already on the screen.
constexpr bool ReadsScreen(Action action) {
  return action == Action::kXor || action == Action::kOr || action == Action::kAnd;
}

// The pixel an action writes; mask holds the bits of a pixel (FFh packed, 0Fh planar, 1 for a
// one-bit bitmap) and bounds the inverted value of "PRESET".
constexpr int16_t ApplyAction(Action action, int16_t stored, int16_t screen, int16_t mask) {
  switch (action) {
    case Action::kPreset: return static_cast<int16_t>(~stored & mask);
    case Action::kXor: return static_cast<int16_t>(screen ^ stored);
    case Action::kOr: return static_cast<int16_t>(screen | stored);
    case Action::kAnd: return static_cast<int16_t>(screen & stored);
    case Action::kPset: break;
  }
  return stored;
}

namespace detail {
template <Action A>
void ApplyToRun(const uint8_t* stored, const uint8_t* screen, uint8_t* out, int32_t count,
                int16_t mask) {
  for (int32_t i = 0; i < count; ++i) {
    out[i] = static_cast<uint8_t>(ApplyAction(A, stored[i], ReadsScreen(A) ? screen[i] : 0, mask));
  }
}
}  // namespace detail

// ApplyAction over a run of byte pixels; screen is read only for the actions that need it.
inline void ApplyActionToRun(Action action, const uint8_t* stored, const uint8_t* screen,
                             uint8_t* out, int32_t count, int16_t mask) {
  switch (action) {
    case Action::kPset: return detail::ApplyToRun<Action::kPset>(stored, screen, out, count, mask);
    case Action::kPreset:
      return detail::ApplyToRun<Action::kPreset>(stored, screen, out, count, mask);
    case Action::kXor: return detail::ApplyToRun<Action::kXor>(stored, screen, out, count, mask);
    case Action::kOr: return detail::ApplyToRun<Action::kOr>(stored, screen, out, count, mask);
    case Action::kAnd: return detail::ApplyToRun<Action::kAnd>(stored, screen, out, count, mask);
  }
}

}  // namespace vorpex
