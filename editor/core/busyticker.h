#pragma once
// The busy window of long package runs: counts seconds once a run has lasted one, shows
// "Done" when it ends and goes away two ticks later. Runs shorter than a second never
// show it. The window calls Tick from its one-second timer.
#include <string>

class TBusyTicker {
public:
  void Start();
  void Finish();
  void Tick();
  bool Visible() const { return visible_; }
  bool TimerOn() const { return timerOn_; }
  bool DoneShown() const { return done_; }
  std::string TimeText() const;

private:
  int seconds_ = 0;
  bool running_ = false;
  bool done_ = false;
  int ticksSinceDone_ = 0;
  bool visible_ = false;
  bool timerOn_ = false;
};
