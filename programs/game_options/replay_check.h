// --replay FILE --check: the recording played on no screen at all, as fast as it goes.
#pragma once

#include <string>

namespace tarn {

struct CheckResult {
  int status = 0;    // 0 in step to its end, 1 out of step, 2 refused
  std::string line;  // the final state, where it went out of step, or why it was refused
};

CheckResult checkRecording(const std::string& path);

}  // namespace tarn
