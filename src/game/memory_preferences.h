#pragma once
#include <map>
#include <string>

#include "platform/core/services.h"

namespace tc {

// Preferences that live as long as the object: a playtest without a data folder keeps
// them across its relaunches and leaves nothing on disk.
class MemoryPreferences : public Preferences {
 public:
  [[nodiscard]] int getInt(const std::string& key, int fallback) const override {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
  }
  void setInt(const std::string& key, int value) override { values_[key] = value; }

 private:
  std::map<std::string, int> values_;
};

}  // namespace tc
