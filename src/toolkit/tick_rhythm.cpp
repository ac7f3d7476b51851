// The tick rhythm's arithmetic: due times, ticks left out, late ticks.
#include "toolkit/tick_rhythm.h"

namespace toolkit {

std::int64_t TickRhythm::arm(std::int64_t now) {
  std::int64_t due = last_ + interval_ * (1 + static_cast<std::int64_t>(skip_));
  if (due <= now) due += interval_ * ((now - due) / interval_ + 1);
  due_ = due;
  return due_;
}

void TickRhythm::fire(std::int64_t now) {
  last_ = due_ + interval_ <= now ? now : due_;
  skip_ = 0;
}

}  // namespace toolkit
