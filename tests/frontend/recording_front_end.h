// A front end that records the moments it is given and can type keys into the machine when it
// has been called a number of times.
#pragma once

#include <string>
#include <vector>

#include "machine/front_end.h"
#include "machine/keyboard/keyboard.h"
#include "machine/machine.h"

namespace testing_support {

class RecordingFrontEnd : public pc::FrontEnd {
 public:
  RecordingFrontEnd(pc::Machine& machine, bool suppliesKeys)
      : machine_(machine), suppliesKeys_(suppliesKeys) {}

  // At the update with this number (counted from 1), these keys are typed.
  void typeAt(std::size_t update, std::string keys) {
    typeAt_ = update;
    keys_ = std::move(keys);
  }

  void connect() override { ++connects; }
  void update(pc::ScreenMoment moment) override {
    moments.push_back(moment);
    if (moments.size() == typeAt_) machine_.keyboard().queueKeys(keys_);
  }
  bool suppliesKeys() const override { return suppliesKeys_; }
  void programEnded() override {}
  bool looksByCallCount() const override { return byCallCount; }

  std::vector<pc::ScreenMoment> moments;
  int connects = 0;
  bool byCallCount = true;  // false: looks as if by a clock, and sees no single call

 private:
  pc::Machine& machine_;
  bool suppliesKeys_;
  std::size_t typeAt_ = 0;
  std::string keys_;
};

}  // namespace testing_support
