#include "heap_count.h"

#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace tarn::heap {

namespace {

std::atomic<size_t> live{0};
std::atomic<size_t> peak{0};
std::atomic<size_t> base{0};
std::atomic<size_t> limit{0};

[[noreturn]] void overLimit() {
  // No allocation here: the message is written as it stands.
  static const char message[] = "heap_count: the memory held grew past its bound\n";
  [[maybe_unused]] ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
  std::abort();
}

void* take(size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  const size_t now = live.fetch_add(malloc_usable_size(block)) + malloc_usable_size(block);
  size_t highest = peak.load();
  while (now > highest && !peak.compare_exchange_weak(highest, now)) {
  }
  const size_t bound = limit.load();
  if (bound != 0 && now > base.load() + bound) overLimit();
  return block;
}

void* takeOrNull(size_t size) noexcept {
  try {
    return take(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void give(void* block) noexcept {
  if (block == nullptr) return;
  live.fetch_sub(malloc_usable_size(block));
  std::free(block);
}

}  // namespace

size_t liveBytes() {
  return live.load();
}

size_t peakBytes() {
  return peak.load();
}

void startCount() {
  base = live.load();
  peak = live.load();
}

void setGrowthLimit(size_t bytes) {
  limit = bytes;
}

}  // namespace tarn::heap

// Every form the program uses, so that no block taken here is given back elsewhere (a
// sanitizer's own operator delete would take it for a mismatch). The aligned forms stay the
// library's, in pairs of their own.
void* operator new(size_t size) {
  return tarn::heap::take(size);
}
void* operator new[](size_t size) {
  return tarn::heap::take(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return tarn::heap::takeOrNull(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  return tarn::heap::takeOrNull(size);
}
void operator delete(void* block) noexcept {
  tarn::heap::give(block);
}
void operator delete[](void* block) noexcept {
  tarn::heap::give(block);
}
void operator delete(void* block, size_t) noexcept {
  tarn::heap::give(block);
}
void operator delete[](void* block, size_t) noexcept {
  tarn::heap::give(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
  tarn::heap::give(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
  tarn::heap::give(block);
}
