// The mouse driver (int 33h): pointer position, limits and grid per video mode, button press
// and release counters, motion counters, display page. The mouse itself is a profile
// (VORPEX_MOUSE) and its input comes from an event source: a script (VORPEX_MOUSE_SCRIPT) or a
// front end that calls move, moveTo, press and release.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "machine/mouse/mouse_axis.h"
#include "machine/mouse/mouse_event_source.h"
#include "machine/mouse/mouse_profile.h"
#include "platform/core/registers.h"
#include "platform/platform.h"

namespace pc {

class Machine;

class MouseDriver {
 public:
  static constexpr const char* kProfileVariable = "VORPEX_MOUSE";
  static constexpr const char* kScriptVariable = "VORPEX_MOUSE_SCRIPT";
  // Event queries in a row that find nothing, after the source has ended, before the program
  // is taken to wait for an event that will never come.
  static constexpr int kIdleQueryLimit = 1000;
  // The stop of a program that asks for button presses or releases when there is no driver.
  static constexpr const char* kNoDriverStop =
      "The program waits for a mouse button, but the machine has no mouse driver.";

  explicit MouseDriver(Machine& machine);
  ~MouseDriver();

  // Power-on: the profile and the script named by the environment, buttons up, driver reset.
  // A profile or script that cannot be read stops the program at its first int 33h call.
  void reset();
  void serve(RegisterSet& r);  // int 33h

  // A different mouse, as if the machine had been switched on with it.
  void setProfile(MouseProfile profile);
  const MouseProfile& profile() const { return profile_; }
  // Where input comes from from now on; nullptr: no more input.
  void setEventSource(std::unique_ptr<MouseEventSource> source);

  // Input. Buttons are 0 (left), 1 (right), 2 (middle); a button the mouse lacks, a press of a
  // button already down and a release of a button already up change nothing.
  void move(int32_t mickeysX, int32_t mickeysY);
  void moveTo(int32_t x, int32_t y);  // driver units
  void press(int button);
  void release(int button);

  // The driver functions, by number.
  struct ResetResult {
    uint16_t installed;  // FFFFh
    uint16_t buttons;
  };
  struct PointerState {
    uint16_t buttons;  // bit 0 left, bit 1 right, bit 2 middle: down
    int16_t x, y;
  };
  struct ButtonReport {
    uint16_t buttons;  // buttons down now, as in PointerState
    uint16_t count;    // presses (releases) since the last such call for this button
    int16_t x, y;      // position at the last press (release)
  };
  struct Motion {
    int16_t x, y;  // mickeys since the last call
  };
  ResetResult resetDriver();           // 0000h
  PointerState pointerState() const {  // 0003h
    return {down_, x_.reported(), y_.reported()};
  }
  void setPosition(int16_t x, int16_t y) {  // 0004h
    x_.setPosition(x);
    y_.setPosition(y);
  }
  ButtonReport pressInfo(uint16_t button);              // 0005h
  ButtonReport releaseInfo(uint16_t button);            // 0006h
  void setHorizontalLimits(int16_t min, int16_t max);   // 0007h
  void setVerticalLimits(int16_t min, int16_t max);     // 0008h
  Motion readMotion();                                  // 000Bh
  void setDisplayPage(uint16_t page) { page_ = page; }  // 001Dh
  // 0004h then 0003h at each position 0 ... limit along one axis, the other at 0, in one
  // step: r as the last 0003h call receives it, left as that call leaves it. False, and
  // nothing done, where each call must be served (a front end looks at every one, or no
  // driver answers).
  bool probePointer(bool horizontal, uint16_t limit, RegisterSet& r, PointerProbe& probe);
  uint16_t displayPage() const { return page_; }
  // The pointer's axes, with the limits in force.
  const MouseAxis& horizontal() const { return x_; }
  const MouseAxis& vertical() const { return y_; }

 private:
  // Presses or releases of a button since they were last asked for, and where the last was.
  struct ButtonEvents {
    uint16_t count = 0;
    int16_t x = 0, y = 0;
  };
  struct Button {
    ButtonEvents presses;
    ButtonEvents releases;
  };

  void powerOn();
  ButtonReport takeEvents(uint16_t button, ButtonEvents Button::*events);
  void noteEvent(ButtonEvents& events) const;
  bool exists(int button) const { return button >= 0 && button < profile_.buttons; }
  static uint16_t Bit(int button) { return static_cast<uint16_t>(1 << button); }
  // int 33h with a front end attached or no driver answering; a driver's answer to a call;
  // its answer to a call other than the pointer's.
  void serveShowingOrUnanswered(RegisterSet& r);
  inline void answer(RegisterSet& r);
  void answerOther(RegisterSet& r);
  // One event query: the source may feed the driver first.
  void beginQuery();
  // After an event query: a program still asking when nothing more can come is stopped.
  void endQuery(bool reportedSomething);

  Machine& machine_;
  MouseProfile profile_;
  std::unique_ptr<MouseEventSource> source_;
  std::string configurationError_;  // set when the environment named a bad profile or script
  MouseAxis x_, y_;
  std::array<Button, 3> buttons_{};
  uint16_t down_ = 0;  // the buttons down, as PointerState reports them
  // A driver is present and its profile and script could be read: set at every power-on.
  bool answers_ = false;
  uint16_t page_ = 0;
  int idleQueries_ = 0;
};

}  // namespace pc
