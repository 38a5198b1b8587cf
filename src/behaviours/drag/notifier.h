#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace tc {

// A list of callbacks without arguments that other code can join and leave.
class Notifier {
 public:
  using Id = int;
  Id add(std::function<void()> fn) {
    entries_.push_back({++lastId_, std::move(fn)});
    return lastId_;
  }
  void remove(Id id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  // A callback may join or leave the list while it is being notified.
  void notify() const {
    const auto copy = entries_;
    for (const auto& e : copy) {
      if (e.fn) e.fn();
    }
  }
  [[nodiscard]] size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Id id;
    std::function<void()> fn;
  };
  std::vector<Entry> entries_;
  Id lastId_ = 0;
};

}  // namespace tc
