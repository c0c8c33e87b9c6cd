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

}  // namespace vorpex
