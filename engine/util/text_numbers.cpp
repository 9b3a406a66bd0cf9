/*
 * Reads decimal numbers from C strings and writes floats as fixed text. Bad input becomes 0, and
 * integers out of range saturate to the int bounds instead of failing. Each reader first passes
 * numberStart, then std::from_chars.
 */
#include "engine/util/text_numbers.h"

#include "engine/math/int_saturation.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <system_error>

namespace QOR {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Past leading blanks and one '+' (from_chars takes neither).
const char* numberStart(const char* text) {
  while (isBlank(*text)) ++text;
  // "+5" reads as "5". "+-5" and "++5" keep their '+', so from_chars fails and the result is 0.
  if (*text == '+' && text[1] != '-' && text[1] != '+') ++text;
  return text;
}

}  // namespace

int fTextToInt(const char* text) {
  if (text == nullptr) return 0;
  const char* start = numberStart(text);
  long long value = 0;
  const auto [end, error] = std::from_chars(start, start + std::strlen(start), value, 10);
  // Text after the digits is ignored, so "12abc" gives 12. A too-long negative number gives
  // INT_MIN.
  if (error == std::errc::result_out_of_range) return *start == '-' ? INT_MIN : INT_MAX;
  if (error != std::errc()) return 0;
  // "3000000000" fits a long long but clamps to INT_MAX.
  return fClampToInt(value);
}

double fTextToDouble(const char* text) {
  if (text == nullptr) return 0.0;
  const char* start = numberStart(text);
  double value = 0.0;
  const auto [end, error] = std::from_chars(start, start + std::strlen(start), value, std::chars_format::general);
  // Infinity, NaN and unparsable text all give 0.
  if (error != std::errc() || !std::isfinite(value)) return 0.0;
  return value;
}

float fTextToFloat(const char* text) {
  const double value = fTextToDouble(text);
  // 1e39 gives 0.0f, not infinity.
  return std::fabs(value) > static_cast<double>(FLT_MAX) ? 0.0f : static_cast<float>(value);
}

std::string fFloatToFixedText(float value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), static_cast<double>(value),
                                          std::chars_format::fixed, 6);
  if (error != std::errc()) return "0.000000";
  return std::string(buffer, end);
}

}  // namespace QOR
