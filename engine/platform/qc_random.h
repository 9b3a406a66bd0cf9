// The game's one random stream: a 32-bit linear congruential generator.
#pragma once

#include "engine/math/qs_point.h"

#include <cstdint>

namespace QOR {

// Each generator made becomes the current one (qcCurrentRandom) while it lives; when it goes, the
// one that was current before it is again, so the pointer never outlives its generator.
class QC_RANDOM {
 public:
  explicit QC_RANDOM(std::uint32_t seed);
  // A copy is a generator of its own, with the other's state; an assignment takes the state only.
  QC_RANDOM(const QC_RANDOM& other);
  QC_RANDOM& operator=(const QC_RANDOM& other) {
    _state = other._state;
    return *this;
  }
  ~QC_RANDOM();

  QC_RANDOM* fSetSeed(std::uint32_t seed) {
    _state = seed;
    return this;
  }
  std::uint32_t fGetState() const { return _state; }

  // Next number in 0..2147483647.
  int fNext();
  // min when min == max (no draw); else min + draw mod (max - min): max itself is never drawn.
  int fRandInt(int min, int max);
  // min..max, both ends reachable.
  float fRandFloat(float min, float max);
  float fRandAnyFloat() { return fRandFloat(-10000.0f, 10000.0f); }
  bool fRandBool() { return fRandInt(0, 1) != 0; }
  QS_POINT fRandPoint(QS_POINT min, QS_POINT max);
  // Called once per update step; the generator needs nothing then.
  void fFrameHook() {}

 private:
  void fAdvance() { _state = _state * 1664525u + 1013904223u; }
  std::uint32_t _state;
  QC_RANDOM* _previous;  // current when this one was made
};

extern QC_RANDOM* qcCurrentRandom;

}  // namespace QOR
