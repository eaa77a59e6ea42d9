#pragma once
// Every live object of one kind, in creation order, with a creation sequence number (for stable
// sorting). Cameras and camera-drawn renderables register here from their constructors.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

template <class T>
class LiveList {
 public:
  // Registers t and returns its sequence number.
  static std::uint64_t Add(T* t) {
    State().all.push_back(t);
    return State().next++;
  }
  static void Remove(T* t) {
    auto& all = State().all;
    // Usually among the newest: search from the back.
    auto it = std::find(all.rbegin(), all.rend(), t);
    if (it != all.rend()) all.erase(std::next(it).base());
  }
  static const std::vector<T*>& All() { return State().all; }

 private:
  struct Registry {
    std::uint64_t next = 1;
    std::vector<T*> all;
  };
  static Registry& State() {
    static Registry r;
    return r;
  }
};

}  // namespace engine
