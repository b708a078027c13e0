/*
 * Keeps observers as bare pointers, packed in the order they were added, each at most once.
 */
#include "tick_observer.h"

#include <algorithm>
#include <stdexcept>

namespace tarn {

void TickObservers::add(TickObserver& observer) {
  if (std::find(begin(), end(), &observer) != end()) return;
  if (count_ == most) throw std::length_error("too many tick observers");
  slots_[count_++] = &observer;
}

void TickObservers::remove(TickObserver& observer) {
  // Later observers close the gap; an absent one changes nothing.
  TickObserver** last = std::remove(slots_.data(), slots_.data() + count_, &observer);
  count_ = static_cast<int>(last - slots_.data());
}

}  // namespace tarn
