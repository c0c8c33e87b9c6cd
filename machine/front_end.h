// A front end shows the machine's screen to the user and brings the host's keyboard and mouse
// to the machine. The machine calls it at the moments a user of a real PC would look at the
// screen or act on it, and now and then while the program works; with none attached (headless)
// those calls cost a compare.
#pragma once

#include <cstdint>

namespace pc {

enum class ScreenMoment : uint8_t {
  kKeyWait,    // the program waits for a key or for a typed line
  kKeyPoll,    // the program asks whether a key is waiting
  kMousePoll,  // the program calls the mouse driver
  kModeSet,    // a video mode has just been set
  kWorking,    // the program is at work (a long drawing): Machine::kInterruptsPerLook served
};

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // The machine was just reset (or the front end attached): devices are in their power-on
  // state, and the front end may connect its input to them again.
  virtual void connect() = 0;
  // A chance to show the screen and to take host events in. May stop the program
  // (ProgramStop), for example when the user closes the window.
  virtual void update(ScreenMoment moment) = 0;
  // True when keys come from the front end: a wait for a key then polls the front end and the
  // terminal instead of blocking on the terminal, and an ended terminal input stops nothing.
  virtual bool suppliesKeys() const = 0;
  // A program that shows its picture and ends (a script) has run to its end: a last chance for
  // the user to look at the screen.
  virtual void programEnded() = 0;
  // True when the looks while the program works (kWorking) must fall at fixed counts of its
  // calls, every Machine::kInterruptsPerLook, so that every run shows the same states. A front
  // end that looks by its own clock returns false: it never sees single calls, so the program
  // may leave out calls whose effect is known, as it does with none attached.
  virtual bool looksByCallCount() const { return true; }
};

}  // namespace pc
