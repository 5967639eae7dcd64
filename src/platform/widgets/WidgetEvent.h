#pragma once
// A list of listeners a widget calls when something happens (a click, a new value). AddListener
// returns an id for RemoveListener; listeners added or removed while the event is being invoked
// take effect from the next invocation.
#include <functional>
#include <utility>
#include <vector>

namespace lb {

template <class... Args>
class WidgetEvent {
 public:
  using Listener = std::function<void(Args...)>;

  int AddListener(Listener listener) {
    const int id = nextId_++;
    entries_.push_back({id, std::move(listener), true});
    return id;
  }
  void RemoveListener(int id) {
    for (auto& e : entries_) {
      if (e.id == id) e.live = false;
    }
    Compact();
  }
  void RemoveAllListeners() {
    for (auto& e : entries_) e.live = false;
    Compact();
  }
  int listenerCount() const {
    int n = 0;
    for (const auto& e : entries_) n += e.live ? 1 : 0;
    return n;
  }
  void Invoke(Args... args) {
    ++depth_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (entries_[i].live) entries_[i].call(args...);
    }
    --depth_;
    Compact();
  }

 private:
  struct Entry {
    int id;
    Listener call;
    bool live;
  };
  void Compact() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.live; });
  }
  std::vector<Entry> entries_;
  int nextId_ = 1;
  int depth_ = 0;
};

}  // namespace lb
