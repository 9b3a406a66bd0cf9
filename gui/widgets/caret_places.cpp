#include "gui/widgets/caret_places.h"

#include "engine/math/float_to_int.h"

#include <cmath>

namespace QOR {

std::vector<double> fCaretPlaces(const std::vector<QS_INK_SPAN>& ink, const QS_INK_SPAN& bar, double start) {
  const double clear = (static_cast<double>(bar.right) - bar.left) / 2.0 + 1.0;
  if (ink.empty()) return {start + clear};
  std::vector<double> places{ink.front().left - clear};
  for (std::size_t k = 1; k < ink.size(); ++k) {
    places.push_back((static_cast<double>(ink[k - 1].right) + ink[k].left) / 2.0);
  }
  places.push_back(ink.back().right + clear);
  return places;
}

int fCaretPen(double place, const QS_INK_SPAN& bar) { return fTruncateToInt(std::floor(place - bar.fMiddle() + 0.5)); }

}  // namespace QOR
