// The system clock, read as today's local date. Only the run's entry point reads it; every other
// step is handed the date, so a run can be repeated for any day.
#ifndef KVCAL_PLATFORM_CLOCK_H_
#define KVCAL_PLATFORM_CLOCK_H_

namespace kvcal {

struct local_date {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
};

local_date today();

}  // namespace kvcal

#endif  // KVCAL_PLATFORM_CLOCK_H_
