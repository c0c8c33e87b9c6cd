// The int 33h driver model: reset per profile, grid and limits per mode, counters, motion,
// scripts and the stop when input has run out.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "machine/mouse/mouse_driver.h"
#include "machine/mouse/mouse_script.h"
#include "machine/video/video_adapter.h"
#include "platform/core/program_stop.h"
#include "tests/frontend/recording_front_end.h"
#include "tests/support/machine_fixture.h"

namespace {

using pc::RegisterSet;

class MouseDriverTest : public testing_support::MachineTest {
 protected:
  RegisterSet call(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    RegisterSet r;
    r.AX = ax;
    r.BX = bx;
    r.CX = cx;
    r.DX = dx;
    machine().interrupt(0x33, r);
    return r;
  }
  // Driver reset with this video mode current.
  RegisterSet resetInMode(uint16_t mode) {
    EXPECT_TRUE(machine().video().setMode(mode, true));
    return call(0x0000);
  }
  // How many of the positions 0 ... last read back exactly, and the largest that did.
  std::pair<int, int> probe(bool vertical, int last) {
    int count = 0, largest = -1;
    for (int i = 0; i <= last; ++i) {
      call(0x0004, 0, vertical ? 0 : i, vertical ? i : 0);
      const RegisterSet r = call(0x0003);
      if ((vertical ? r.DX : r.CX) == i) {
        ++count;
        largest = i;
      }
    }
    return {count, largest};
  }
  void writeFile(const std::string& name, const std::string& text) {
    std::ofstream(workDirectory() / name) << text;
  }
  pc::MouseDriver& driver() { return machine().mouse(); }
};

TEST_F(MouseDriverTest, ResetReportsThePresenceAndButtonsOfTheProfile) {
  struct Case {
    const char* profile;
    uint16_t ax, bx;
  };
  // "none" has no driver: int 33h returns at once, so AX keeps the 0 it was called with.
  for (const Case& c : {Case{"standard", 0xFFFF, 2}, Case{"three-button", 0xFFFF, 3},
                        Case{"ffff-buttons", 0xFFFF, 0xFFFF}, Case{"none", 0, 0x1234}}) {
    pc::Environment env;
    env.set("VORPEX_MOUSE", c.profile);
    restart(env);
    const RegisterSet r = call(0x0000, 0x1234);
    EXPECT_EQ(r.AX, c.ax) << c.profile;
    EXPECT_EQ(r.BX, c.bx) << c.profile;
  }
}

TEST_F(MouseDriverTest, PositionsReadBackOnTheGridOfTheCurrentMode) {
  struct Case {
    uint16_t mode;
    int countX, largestX, countY, largestY;
  };
  const std::vector<Case> cases = {
      {0x03, 80, 632, 25, 192},     // text: grid 8 over 640 x 200
      {0x12, 640, 639, 480, 479},   // 640 x 480: grid 1
      {0x13, 320, 638, 200, 199},   // 320 x 200: x on even units over 640
      {0x101, 640, 639, 480, 479},  // VESA 640 x 480, whose low byte is not text mode 01h
      {0x113, 640, 639, 480, 479},  // VESA 800 x 600, whose low byte is not mode 13h
  };
  for (const Case& c : cases) {
    resetInMode(c.mode);
    EXPECT_EQ(probe(false, 8000), std::make_pair(c.countX, c.largestX)) << c.mode;
    EXPECT_EQ(probe(true, 5000), std::make_pair(c.countY, c.largestY)) << c.mode;
  }
}

TEST_F(MouseDriverTest, ResetCentresThePointerInTheDefaultRange) {
  resetInMode(0x12);
  const RegisterSet r = call(0x0003);
  EXPECT_EQ(r.CX, 320);
  EXPECT_EQ(r.DX, 240);
}

TEST_F(MouseDriverTest, LimitsConfineThePointerEitherWayRound) {
  resetInMode(0x12);
  call(0x0007, 0, 300, 100);  // given the wrong way round
  call(0x0008, 0, 50, 200);
  call(0x0004, 0, 20, 999);
  RegisterSet r = call(0x0003);
  EXPECT_EQ(r.CX, 100);
  EXPECT_EQ(r.DX, 200);
  call(0x0004, 0, static_cast<uint16_t>(-5), 120);
  r = call(0x0003);
  EXPECT_EQ(r.CX, 100);
  EXPECT_EQ(r.DX, 120);
  call(0x0007, 0, 0, 50);  // new limits pull a pointer outside them in
  EXPECT_EQ(call(0x0003).CX, 50);
}

TEST_F(MouseDriverTest, ReportedPositionStaysOnTheGridInsideLimitsOffTheGrid) {
  resetInMode(0x03);
  call(0x0007, 0, 100, 300);
  call(0x0004, 0, 0, 0);
  EXPECT_EQ(call(0x0003).CX, 104);  // first grid point at or above 100
  call(0x0004, 0, 299, 0);
  EXPECT_EQ(call(0x0003).CX, 296);
}

TEST_F(MouseDriverTest, GridsOfAnySizeFloorPositionsAlsoBelowZero) {
  struct Case {
    int16_t grid, limitA, limitB, set, reported;
  };
  const std::vector<Case> cases = {
      {1, -50, 50, -7, -7},
      {4, -50, 50, -7, -8},  // floored, not truncated towards 0
      {4, -50, 50, 7, 4},
      {4, -7, 50, -7, -4},    // -8 lies below the limit: the next grid point
      {4, 50, -7, -100, -4},  // limits given the other way round
      {4, -3, -1, -2, -4},    // no grid point inside: the one below stays
      {3, -50, 50, -7, -9},   // a grid that is no power of two
      {3, -50, 50, 7, 6},
      {3, -8, 50, -8, -6},
      {6, 0, 639, 639, 636},
      {4096, -4096, 8000, -1, -4096},
      {4096, 0, 8000, 8000, 4096},
  };
  for (const Case& c : cases) {
    writeFile("grid.profile",
              "graphics " + std::to_string(c.grid) + " " + std::to_string(c.grid) + " 639 479\n");
    pc::Environment env;
    env.set("VORPEX_MOUSE", "grid.profile");
    restart(env);
    resetInMode(0x12);
    call(0x0007, 0, static_cast<uint16_t>(c.limitA), static_cast<uint16_t>(c.limitB));
    call(0x0008, 0, static_cast<uint16_t>(c.limitA), static_cast<uint16_t>(c.limitB));
    call(0x0004, 0, static_cast<uint16_t>(c.set), static_cast<uint16_t>(c.set));
    const RegisterSet r = call(0x0003);
    EXPECT_EQ(static_cast<int16_t>(r.CX), c.reported) << c.grid << " " << c.set;
    EXPECT_EQ(static_cast<int16_t>(r.DX), c.reported) << c.grid << " " << c.set;
  }
}

TEST_F(MouseDriverTest, AFrontEndSeesEveryCallAndTheDriverStillAnswers) {
  resetInMode(0x12);
  testing_support::RecordingFrontEnd frontEnd(machine(), false);
  machine().attachFrontEnd(&frontEnd);
  call(0x0004, 0, 100, 200);
  driver().press(1);
  const RegisterSet r = call(0x0003);
  EXPECT_EQ(r.BX, 0b10);
  EXPECT_EQ(r.CX, 100);
  EXPECT_EQ(r.DX, 200);
  EXPECT_EQ(call(0x0005, 1).BX, 1);
  EXPECT_EQ(frontEnd.moments.size(), 3u);
  machine().attachFrontEnd(nullptr);
}

TEST_F(MouseDriverTest, PressAndReleaseCountersKeepTheLastPositionAndClearOnRead) {
  pc::Environment env;
  env.set("VORPEX_MOUSE", "three-button");
  restart(env);
  resetInMode(0x12);
  call(0x0004, 0, 10, 20);
  driver().press(0);
  driver().release(0);
  call(0x0004, 0, 30, 40);
  driver().press(0);
  driver().press(0);  // already down: no second press
  driver().press(2);
  EXPECT_EQ(call(0x0003).BX, 0b101);

  RegisterSet r = call(0x0005, 0);
  EXPECT_EQ(r.AX, 0b101);  // buttons down
  EXPECT_EQ(r.BX, 2);
  EXPECT_EQ(r.CX, 30);
  EXPECT_EQ(r.DX, 40);
  r = call(0x0005, 0);
  EXPECT_EQ(r.BX, 0);  // cleared by the call; the position stays
  EXPECT_EQ(r.CX, 30);
  EXPECT_EQ(r.DX, 40);
  r = call(0x0006, 0);
  EXPECT_EQ(r.BX, 1);
  EXPECT_EQ(r.CX, 10);
  EXPECT_EQ(r.DX, 20);
  EXPECT_EQ(call(0x0005, 2).BX, 1);
  EXPECT_EQ(call(0x0005, 1).BX, 0);
  EXPECT_EQ(call(0x0005, 7).BX, 0);  // no such button

  call(0x0000);  // a reset clears the counters but not what is held down
  EXPECT_EQ(call(0x0006, 0).BX, 0);
  EXPECT_EQ(call(0x0003).BX, 0b101);
}

TEST_F(MouseDriverTest, ATwoButtonMouseHasNoMiddleButton) {
  resetInMode(0x12);
  driver().press(2);
  EXPECT_EQ(call(0x0005, 2).BX, 0);
  EXPECT_EQ(call(0x0003).BX, 0);
}

TEST_F(MouseDriverTest, MotionCountsMickeysAndMovesByTheRatio) {
  resetInMode(0x12);  // pointer at (320, 240); 8 mickeys per 8 units across, 16 down
  driver().move(10, -20);
  RegisterSet r = call(0x000B);
  EXPECT_EQ(static_cast<int16_t>(r.CX), 10);
  EXPECT_EQ(static_cast<int16_t>(r.DX), -20);
  r = call(0x0003);
  EXPECT_EQ(r.CX, 330);
  EXPECT_EQ(r.DX, 230);
  r = call(0x000B);
  EXPECT_EQ(r.CX, 0);  // cleared by the call
  EXPECT_EQ(r.DX, 0);

  driver().move(0, 1);
  EXPECT_EQ(call(0x0003).DX, 230);  // half a unit is kept
  driver().move(0, 1);
  EXPECT_EQ(call(0x0003).DX, 231);

  driver().moveTo(340, 241);  // counted as the mickeys of the way there
  r = call(0x000B);
  EXPECT_EQ(static_cast<int16_t>(r.CX), 10);
  EXPECT_EQ(static_cast<int16_t>(r.DX), 2 + 10 * 16 / 8);  // with the 2 mickeys not yet read

  driver().move(5000, 0);  // the pointer stops at the limit; the motion still counts
  r = call(0x000B);
  EXPECT_EQ(static_cast<int16_t>(r.CX), 5000);
  EXPECT_EQ(call(0x0003).CX, 639);
}

TEST_F(MouseDriverTest, ScriptPlaysOneEventPerGapOfEventQueries) {
  writeFile("clicks.txt",
            "every 3\n"
            "press left      # at query 1\n"
            "release 1       # 3 queries later\n"
            "wait 2\n"
            "press right\n");
  pc::Environment env;
  env.set("VORPEX_MOUSE_SCRIPT", "clicks.txt");
  restart(env);
  resetInMode(0x12);
  call(0x0004, 0, 1, 1);  // set-up calls do not advance the script
  call(0x0003);
  std::vector<std::pair<int, uint16_t>> changes;
  uint16_t last = 0;
  for (int query = 1; query <= 12; ++query) {
    call(0x000B);
    const uint16_t down = call(0x0003).BX;
    if (down != last) changes.emplace_back(query, down);
    last = down;
  }
  const std::vector<std::pair<int, uint16_t>> expected = {{1, 0b01}, {4, 0b00}, {9, 0b10}};
  EXPECT_EQ(changes, expected);
}

TEST_F(MouseDriverTest, ScriptMovesByMickeysAndToPositions) {
  writeFile("moves.txt", "move 16 32\nmove-to 100 50\n");
  pc::Environment env;
  env.set("VORPEX_MOUSE_SCRIPT", "moves.txt");
  restart(env);
  resetInMode(0x12);
  RegisterSet r = call(0x000B);
  EXPECT_EQ(r.CX, 16);
  EXPECT_EQ(r.DX, 32);
  EXPECT_EQ(call(0x0003).CX, 336);
  EXPECT_EQ(call(0x0003).DX, 256);
  call(0x000B);
  r = call(0x0003);
  EXPECT_EQ(r.CX, 100);
  EXPECT_EQ(r.DX, 50);
}

TEST_F(MouseDriverTest, WaitingAfterTheScriptHasEndedStopsTheProgram) {
  writeFile("one.txt", "press left\n");
  pc::Environment env;
  env.set("VORPEX_MOUSE_SCRIPT", "one.txt");
  restart(env);
  EXPECT_EQ(call(0x0005, 0).BX, 1);
  int queries = 0;
  try {
    while (queries < 10 * pc::MouseDriver::kIdleQueryLimit) {
      ++queries;
      call(0x0005, 0);
    }
    FAIL() << "still polling after " << queries << " queries";
  } catch (const pc::ProgramStop& stop) {
    EXPECT_EQ(stop.exitStatus(), 1);
    EXPECT_NE(std::string(stop.what()).find("mouse script has ended"), std::string::npos);
    EXPECT_EQ(queries, pc::MouseDriver::kIdleQueryLimit);
  }
}

TEST_F(MouseDriverTest, WaitingWithNoInputAtAllStopsTheProgram) {
  EXPECT_THROW(for (int i = 0; i < 10 * pc::MouseDriver::kIdleQueryLimit; ++i) call(0x000B),
               pc::ProgramStop);
}

TEST_F(MouseDriverTest, AnUnreadableProfileOrScriptStopsAtTheFirstDriverCall) {
  writeFile("bad.profile", "buttons 4\n");
  for (const auto& [variable, value] :
       {std::pair{"VORPEX_MOUSE", "no-such-mouse"}, std::pair{"VORPEX_MOUSE", "bad.profile"},
        std::pair{"VORPEX_MOUSE_SCRIPT", "missing.txt"}}) {
    pc::Environment env;
    env.set(variable, value);
    restart(env);
    try {
      call(0x0000);
      ADD_FAILURE() << value;
    } catch (const pc::ProgramStop& stop) {
      EXPECT_EQ(stop.exitStatus(), 2);
      EXPECT_NE(std::string(stop.what()).find("mouse"), std::string::npos) << stop.what();
    }
  }
}

TEST_F(MouseDriverTest, ProfileFileSetsButtonsRatioAndModeGrid) {
  writeFile("wide.profile",
            "# a three-button mouse with a fine grid in mode 12h\n"
            "buttons 3\n"
            "mickeys 4 4\n"
            "mode 0x12 4 2 1279 959\n");
  pc::Environment env;
  env.set("VORPEX_MOUSE", "wide.profile");
  restart(env);
  EXPECT_EQ(resetInMode(0x12).BX, 3);
  EXPECT_EQ(probe(false, 8000), std::make_pair(320, 1276));
  EXPECT_EQ(probe(true, 5000), std::make_pair(480, 958));
  call(0x0004, 0, 100, 100);
  driver().move(3, 3);  // 4 mickeys per 8 units: 6 units
  const RegisterSet r = call(0x0003);
  EXPECT_EQ(r.CX, 104);  // 106 on the grid of 4
  EXPECT_EQ(r.DX, 106);
}

TEST(MouseConfigText, MalformedLinesAreRejectedWithTheirLineNumber) {
  const std::vector<std::string> badScripts = {"press\n",    "press 4\n",         "move 1\n",
                                               "move 1 x\n", "jump 1 2\n",        "wait -1\n",
                                               "every 0\n",  "move-to 1 99999\n", "release 0x\n"};
  for (const std::string& text : badScripts) {
    try {
      pc::ParseMouseScript("wait 1\n" + text, "s");
      ADD_FAILURE() << text;
    } catch (const pc::MouseScriptError& e) {
      EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
    }
  }
  const std::vector<std::string> badProfiles = {"buttons 1\n",        "buttons\n",
                                                "driver maybe\n",     "mickeys 0 8\n",
                                                "text 0 1 639 199\n", "mode 0x10000 1 1 639 479\n",
                                                "graphics 1 1 639\n", "colour 3\n"};
  for (const std::string& text : badProfiles) {
    try {
      pc::ParseMouseProfile("buttons 2\n" + text, "p");
      ADD_FAILURE() << text;
    } catch (const pc::MouseProfileError& e) {
      EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
