// Bytes packed as a gzip file, for the fonts the tests and benchmarks make.
#pragma once

#include <string>

namespace tarn::test {

std::string gzipped(const std::string& bytes);

}  // namespace tarn::test
