// Integer sums from data (widths, heights, margins, positions) made in 64 bits and brought back
// into the int range by saturation, never by overflow.
#pragma once

#include <climits>
#include <cstdint>

namespace QOR {

inline int fClampToInt(std::int64_t value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// a + b, saturated at INT_MIN and INT_MAX.
inline int fAddSaturated(int a, long long b) { return fClampToInt(static_cast<std::int64_t>(a) + b); }

}  // namespace QOR
