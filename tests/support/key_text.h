// Keys as the tests write their expectations: by name or by form, "" for no key.
#pragma once

#include <optional>
#include <string>

#include "screen/key_table.h"

namespace tarn {

inline std::string nameOf(const std::optional<InputEvent>& key) {
  return key ? keyName(*key) : "";
}

inline std::string formOf(const std::optional<InputEvent>& key) {
  return key ? keyForm(*key) : "";
}

}  // namespace tarn
