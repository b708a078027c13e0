// The unit of every wait: a tune's length, the speaker's queue, the screen's clock.
#pragma once

#include <cstdint>

namespace tarn {

// Microseconds on the front end's clock (real or virtual).
using Micros = int64_t;

}  // namespace tarn
