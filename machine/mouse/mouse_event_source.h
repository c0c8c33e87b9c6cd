// Where the mouse driver's input comes from: a script, or a front end that feeds the driver
// as the host reports motion and buttons.
#pragma once

namespace pc {

class MouseDriver;

class MouseEventSource {
 public:
  virtual ~MouseEventSource() = default;
  // The program has made one event query (functions 0005h, 0006h, 000Bh); the source may
  // feed the driver before the query is answered.
  virtual void tick(MouseDriver& driver) = 0;
  // True when no event will ever come again.
  virtual bool exhausted() const = 0;
};

}  // namespace pc
