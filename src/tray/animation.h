// TTm: cycles the tray icon through its animation frames on the UI thread's timers.
#pragma once

#include <cstdint>

#include "toolkit/timer_host.h"

namespace tray {

class TTaskBar;

// Created idle. Once resumed it shows the next frame and waits that frame's
// delay, over and over; with no frames, or the tray off, it holds no timer at
// all until there is something to show again.
class TTm {
 public:
  TTm(TTaskBar& bar, toolkit::TimerHost& timers) : bar_(bar), timers_(timers) {}
  ~TTm() { Suspend(); }
  TTm(const TTm&) = delete;
  TTm& operator=(const TTm&) = delete;

  void Resume();
  void Suspend();
  bool Suspended() const { return !resumed_; }
  // Whether a frame's delay is being waited out right now.
  bool Waiting() const { return timer_ != 0; }
  std::int32_t FrameIndex() const { return index_; }
  // There may be something to show now (a frame added, the tray back on).
  void Wake();

 private:
  void Step();
  void Disarm();

  TTaskBar& bar_;
  toolkit::TimerHost& timers_;
  bool resumed_ = false;
  toolkit::TimerHost::Handle timer_ = 0;
  std::int32_t index_ = 0;
};

}  // namespace tray
