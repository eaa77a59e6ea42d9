#pragma once
// Connection: the owner of one listener registration. It removes the listener when it goes out of
// scope (or on Disconnect), and does nothing if the thing it listens to has gone first. Keep one as
// a member to tie a listener to the member's owner:
//
//   engine::Connection clicked_ = button.onClick.Connect([this] { Open(); });
#include <functional>
#include <utility>

namespace engine {

class Connection {
 public:
  Connection() = default;
  // `remove` must be safe to call after its source is gone (it holds a weak reference to it).
  explicit Connection(std::function<void()> remove) : remove_(std::move(remove)) {}
  Connection(Connection&& other) noexcept : remove_(std::exchange(other.remove_, nullptr)) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      remove_ = std::exchange(other.remove_, nullptr);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Disconnect(); }

  void Disconnect() {
    if (auto remove = std::exchange(remove_, nullptr)) remove();
  }
  // The listener is no longer tied to this connection (it stays registered).
  void Release() { remove_ = nullptr; }
  bool connected() const { return static_cast<bool>(remove_); }

 private:
  std::function<void()> remove_;
};

}  // namespace engine
