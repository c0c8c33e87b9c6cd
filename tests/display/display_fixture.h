// A machine with a chosen video adapter and mouse, and matchers over its interrupt trace.
#pragma once

#include <gmock/gmock.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/interrupt_trace.h"
#include "tests/support/machine_fixture.h"

namespace display_test {

class DisplayTest : public testing_support::MachineTest {
 protected:
  // A new machine whose adapter is a built-in profile name or, when the text holds a line
  // break, a profile file with this text; likewise the mouse. Extra environment entries follow.
  void start(const std::string& adapter, const std::string& mouse = "standard",
             const std::vector<std::pair<std::string, std::string>>& extra = {},
             std::string input = {}) {
    pc::Environment env;
    env.set("VORPEX_ADAPTER", profileValue(adapter, "adapter.profile"));
    env.set("VORPEX_MOUSE", profileValue(mouse, "mouse.profile"));
    for (const auto& [name, value] : extra) env.set(name, value);
    restart(std::move(env), std::move(input));
  }

  void traceOn() {
    machine().trace().clear();
    machine().trace().enable(true);
  }
  const std::vector<pc::InterruptRecord>& records() { return machine().trace().records(); }
  // The int 10h calls of the trace with this AX.
  std::vector<pc::InterruptRecord> calls(uint8_t number, uint16_t ax) {
    std::vector<pc::InterruptRecord> found;
    for (const auto& r : records())
      if (r.number == number && r.in.AX == ax) found.push_back(r);
    return found;
  }

 private:
  std::string profileValue(const std::string& nameOrText, const std::string& file) {
    if (nameOrText.find('\n') == std::string::npos) return nameOrText;
    const auto path = workDirectory() / file;
    std::ofstream(path) << nameOrText;
    return path.string();
  }
};

// An interrupt record: number n with input AX.
MATCHER_P2(Call, n, ax,
           "int " + ::testing::PrintToString(n) + " AX=" + ::testing::PrintToString(ax)) {
  return arg.number == n && arg.in.AX == ax;
}
// A 4F05h window move: window in BX, position in DX.
MATCHER_P2(WindowMove, window, position,
           "4F05h window " + ::testing::PrintToString(window) + " to " +
               ::testing::PrintToString(position)) {
  return arg.number == 0x10 && arg.in.AX == 0x4F05 && arg.in.BX == window && arg.in.DX == position;
}

}  // namespace display_test
