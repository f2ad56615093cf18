#include "editor/core/busyticker.h"

void TBusyTicker::Start() {
  seconds_ = 0;
  running_ = true;
  done_ = false;
  ticksSinceDone_ = 0;
  timerOn_ = true;
}

void TBusyTicker::Finish() {
  done_ = true;
  running_ = false;
  // A run that ended before the first tick was never shown: nothing to say "Done" on.
  if (!visible_) timerOn_ = false;
}

void TBusyTicker::Tick() {
  if (!timerOn_) return;
  if (running_) {
    ++seconds_;
    visible_ = true;
    return;
  }
  if (++ticksSinceDone_ >= 2) {
    timerOn_ = false;
    visible_ = false;
  }
}

std::string TBusyTicker::TimeText() const { return std::to_string(seconds_) + " s"; }
