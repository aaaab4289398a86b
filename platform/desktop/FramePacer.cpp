#include "platform/desktop/FramePacer.h"

double FramePacer::waitFrom(double now) {
  next_ = started_ ? next_ + interval_ : now + interval_;
  started_ = true;
  if (next_ < now - interval_) next_ = now;  // more than a frame late: no burst of catch-up frames
  return next_ > now ? next_ - now : 0.0;
}
