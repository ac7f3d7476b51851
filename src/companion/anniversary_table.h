// The anniversary table: 16 built-in days of the year, then the user's own events.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "runtime/datetime.h"

namespace companion {

// One anniversary. An entry without a date takes no part in the search.
struct Kinen {
  std::optional<runtime::DateTime> date;
  std::string name;
  friend bool operator==(const Kinen&, const Kinen&) = default;
};

inline constexpr int kTableSize = 64;
inline constexpr int kBuiltinCount = 16;
// User row N (1..6) of the event list goes to entry kFirstUserEntry - 1 + N.
inline constexpr int kFirstUserEntry = kBuiltinCount;

using AnniversaryTable = std::array<Kinen, kTableSize>;

// A table holding the built-in days as the holiday law of `year` places them
// (same 16 entries, order and names every year, except that the October
// sports day is renamed from 2020 and the emperor's birthday has no day in
// 2019); every other entry is empty.
AnniversaryTable builtin_anniversaries(int year);

}  // namespace companion
