/*
 * Works out how many chain blocks fit a long note's span.
 */
#include "gameplay/LongChain.h"

#include "core/ConfigCenter.h"

#include <cmath>

namespace LongChain {

int LenCount() {
  const ConfigCenter* config = ConfigCenter::Instance();
  return config ? config->LongLenCount : ConfigCenter::kLongLenCount;
}

int Blocks(float span, int lenCount) {
  // Written as a negation so that a NaN span also gives 0.
  if (!(span > 0) || lenCount <= 0) return 0;
  // A span of 9.9 with lenCount 5 gives 9 / 5 = 1.
  return static_cast<int>(std::floor(span)) / lenCount;
}

}  // namespace LongChain
