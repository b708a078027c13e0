// Counts the bytes a program holds through operator new, so that a test or a fuzz harness can
// bound the memory one input may take. Linking heap_count.cpp replaces the global operator new
// and delete of the program.
#pragma once

#include <cstddef>

namespace tarn::heap {

// Bytes held now, and the most held since the last startCount().
size_t liveBytes();
size_t peakBytes();
// The peak starts again from what is held now.
void startCount();
// Holding more than this many bytes above what was held at startCount() ends the program with a
// message on stderr (abort, so that a fuzzer keeps the input). 0: no bound.
void setGrowthLimit(size_t bytes);

}  // namespace tarn::heap
