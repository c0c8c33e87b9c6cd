// The page's front end: the visible page drawn on the page's canvas, rate-limited, with the mode
// and what the program waits for shown beside it; the page's keys typed into the machine's
// keyboard. Each present also hands control back to the browser, so that it can paint and take
// keys while the program runs. A stop asked for on the page stops the program.
#pragma once

#include "frontend/rate_limiter.h"
#include "frontend/screen_image.h"
#include "machine/front_end.h"

namespace pc {
class Machine;
}

namespace page {

class CanvasFrontEnd : public pc::FrontEnd {
 public:
  static constexpr int kPresentsPerSecond = 30;

  explicit CanvasFrontEnd(pc::Machine& machine);

  void connect() override {}
  void update(pc::ScreenMoment moment) override;
  bool suppliesKeys() const override { return true; }
  void programEnded() override { present(); }

  void present();

 private:
  void takeKeys();

  pc::Machine& machine_;
  pc::RateLimiter presents_;
  pc::ScreenImage image_;
  int shownMoment_ = -1;  // the moment the page last said the program waits for
};

}  // namespace page
