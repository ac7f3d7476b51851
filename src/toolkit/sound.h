// Sound service: the chime and the default beep, never blocking the caller.
#pragma once

namespace toolkit {

class Sound {
 public:
  virtual ~Sound() = default;
  // Starts the built-in chime without waiting; replaces one still playing.
  // Failures are swallowed: nobody is told.
  virtual void play_chime() = 0;
  // The desktop's default beep.
  virtual void beep() = 0;
};

}  // namespace toolkit
