#include "machine/mouse/mouse_driver.h"

#include "machine/front_end.h"
#include "machine/machine.h"
#include "machine/mouse/mouse_script.h"
#include "machine/video/video_adapter.h"
#include "platform/core/program_stop.h"

namespace pc {

namespace {

uint16_t Increment(uint16_t count) {
  return count == 0xFFFF ? count : count + 1;
}

}  // namespace

MouseDriver::MouseDriver(Machine& machine) : machine_(machine), profile_(StandardMouseProfile()) {}

MouseDriver::~MouseDriver() = default;

void MouseDriver::reset() {
  configurationError_.clear();
  profile_ = StandardMouseProfile();
  source_.reset();
  try {
    if (const auto name = machine_.environment().get(kProfileVariable))
      profile_ = LoadMouseProfile(*name, machine_.currentDirectory());
    if (const auto script = machine_.environment().get(kScriptVariable))
      source_ =
          std::make_unique<MouseScript>(MouseScript::Load(*script, machine_.currentDirectory()));
  } catch (const std::runtime_error& e) {
    configurationError_ = e.what();
  }
  powerOn();
}

void MouseDriver::setProfile(MouseProfile profile) {
  profile_ = std::move(profile);
  powerOn();
}

void MouseDriver::setEventSource(std::unique_ptr<MouseEventSource> source) {
  source_ = std::move(source);
  idleQueries_ = 0;
}

void MouseDriver::powerOn() {
  answers_ = profile_.present && configurationError_.empty();
  down_ = 0;
  idleQueries_ = 0;
  resetDriver();
}

// The pointer's two calls are answered without a further call or a stack frame: a calibration
// makes thousands of them at every mode set. A front end to show the screen to, or a driver
// that does not answer, takes the longer way.
void MouseDriver::serve(RegisterSet& r) {
  if (machine_.frontEnd() != nullptr || !answers_) {
    serveShowingOrUnanswered(r);
    return;
  }
  answer(r);
}

void MouseDriver::serveShowingOrUnanswered(RegisterSet& r) {
  machine_.showScreen(ScreenMoment::kMousePoll);
  if (answers_) {
    answer(r);
    return;
  }
  if (!configurationError_.empty()) throw ProgramStop(configurationError_, 2);
  // No driver: the vector's IRET returns at once and changes no register. A program that asks
  // it for presses or releases waits for a button that no driver can report.
  if (r.AX == 0x0005 || r.AX == 0x0006) throw ProgramStop(kNoDriverStop, 1);
}

void MouseDriver::answer(RegisterSet& r) {
  if (r.AX == 0x0003) {  // pointer position and buttons
    const PointerState state = pointerState();
    r.BX = state.buttons;
    r.CX = static_cast<uint16_t>(state.x);
    r.DX = static_cast<uint16_t>(state.y);
  } else if (r.AX == 0x0004) {  // set pointer position
    setPosition(static_cast<int16_t>(r.CX), static_cast<int16_t>(r.DX));
  } else {
    answerOther(r);
  }
}

void MouseDriver::answerOther(RegisterSet& r) {
  switch (r.AX) {
    case 0x0000: {  // reset driver
      const ResetResult result = resetDriver();
      r.AX = result.installed;
      r.BX = result.buttons;
      break;
    }
    case 0x0005:    // button press information
    case 0x0006: {  // button release information
      beginQuery();
      const ButtonReport report = r.AX == 0x0005 ? pressInfo(r.BX) : releaseInfo(r.BX);
      r.AX = report.buttons;
      r.BX = report.count;
      r.CX = static_cast<uint16_t>(report.x);
      r.DX = static_cast<uint16_t>(report.y);
      endQuery(report.count != 0);
      break;
    }
    case 0x0007:  // horizontal limits
      setHorizontalLimits(static_cast<int16_t>(r.CX), static_cast<int16_t>(r.DX));
      break;
    case 0x0008:  // vertical limits
      setVerticalLimits(static_cast<int16_t>(r.CX), static_cast<int16_t>(r.DX));
      break;
    case 0x000B: {  // motion counters
      beginQuery();
      const Motion motion = readMotion();
      r.CX = static_cast<uint16_t>(motion.x);
      r.DX = static_cast<uint16_t>(motion.y);
      endQuery(motion.x != 0 || motion.y != 0);
      break;
    }
    case 0x001D:  // set display page
      setDisplayPage(r.BX);
      break;
    default: break;  // functions this driver lacks leave the registers alone
  }
}

void MouseDriver::beginQuery() {
  if (source_) source_->tick(*this);
}

void MouseDriver::endQuery(bool reportedSomething) {
  if (reportedSomething || (source_ && !source_->exhausted())) {
    idleQueries_ = 0;
    return;
  }
  if (++idleQueries_ < kIdleQueryLimit) return;
  throw ProgramStop(source_ ? "The mouse script has ended while the program waits for the mouse."
                            : std::string("No mouse input is coming while the program waits for "
                                          "the mouse (set ") +
                                  kScriptVariable + " to a mouse script).",
                    1);
}

MouseDriver::ResetResult MouseDriver::resetDriver() {
  // The card's own mode number: the BIOS data byte keeps only the low byte of a VESA mode.
  const VideoMode& mode = machine_.video().mode();
  const MouseModeSettings& s = profile_.settingsFor(mode.number, mode.isText());
  x_.reset(s.gridX, s.maxX, profile_.mickeysX);
  y_.reset(s.gridY, s.maxY, profile_.mickeysY);
  buttons_ = {};  // the counters; the buttons down stay down
  page_ = 0;
  return {0xFFFF, profile_.resetButtons};
}

bool MouseDriver::probePointer(bool horizontal, uint16_t limit, RegisterSet& r,
                               PointerProbe& probe) {
  if (machine_.frontEnd() != nullptr || !answers_) return false;
  (horizontal ? y_ : x_).setPosition(0);
  const MouseAxis::Readings found = (horizontal ? x_ : y_).readBackUpTo(limit);
  probe.count += found.count;
  if (found.count > 0) probe.largest = found.largest;
  answer(r);
  return true;
}

// The presses (releases) of a button since the last such call, and where the last was.
MouseDriver::ButtonReport MouseDriver::takeEvents(uint16_t button, ButtonEvents Button::*events) {
  if (button >= buttons_.size()) return {down_, 0, 0, 0};
  ButtonEvents& e = buttons_[button].*events;
  const ButtonReport report{down_, e.count, e.x, e.y};
  e.count = 0;
  return report;
}

MouseDriver::ButtonReport MouseDriver::pressInfo(uint16_t button) {
  return takeEvents(button, &Button::presses);
}

MouseDriver::ButtonReport MouseDriver::releaseInfo(uint16_t button) {
  return takeEvents(button, &Button::releases);
}

void MouseDriver::setHorizontalLimits(int16_t min, int16_t max) {
  x_.setLimits(min, max);
}

void MouseDriver::setVerticalLimits(int16_t min, int16_t max) {
  y_.setLimits(min, max);
}

MouseDriver::Motion MouseDriver::readMotion() {
  return {x_.takeMotion(), y_.takeMotion()};
}

void MouseDriver::move(int32_t mickeysX, int32_t mickeysY) {
  x_.moveMickeys(mickeysX);
  y_.moveMickeys(mickeysY);
}

void MouseDriver::moveTo(int32_t x, int32_t y) {
  x_.moveTo(x);
  y_.moveTo(y);
}

void MouseDriver::press(int button) {
  if (!exists(button) || (down_ & Bit(button)) != 0) return;
  down_ |= Bit(button);
  noteEvent(buttons_[button].presses);
}

void MouseDriver::release(int button) {
  if (!exists(button) || (down_ & Bit(button)) == 0) return;
  down_ &= static_cast<uint16_t>(~Bit(button));
  noteEvent(buttons_[button].releases);
}

void MouseDriver::noteEvent(ButtonEvents& events) const {
  events.count = Increment(events.count);
  events.x = x_.reported();
  events.y = y_.reported();
}

}  // namespace pc
