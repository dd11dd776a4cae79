#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A multicast callback list. Handlers run synchronously in subscription order;
// a handler may subscribe or unsubscribe (itself or others) while the event is
// being raised: removed handlers are skipped, added ones run from the next raise.
template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = std::uint64_t;

  Token Subscribe(Handler handler) {
    Token token = ++lastToken_;
    entries_.push_back({token, std::move(handler), true});
    return token;
  }
  Token operator+=(Handler handler) { return Subscribe(std::move(handler)); }

  void Unsubscribe(Token token) {
    for (auto& e : entries_) {
      if (e.token == token) e.live = false;
    }
    if (raising_ == 0) Compact();
  }
  void operator-=(Token token) { Unsubscribe(token); }

  void Clear() {
    for (auto& e : entries_) e.live = false;
    if (raising_ == 0) entries_.clear();
  }

  bool HasSubscribers() const {
    for (const auto& e : entries_) {
      if (e.live) return true;
    }
    return false;
  }

  void Invoke(Args... args) {
    const size_t count = entries_.size();
    ++raising_;
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
      if (!entries_[i].live) continue;
      Handler h = entries_[i].handler;  // copy: the list may grow while it runs
      h(args...);
    }
    if (--raising_ == 0) Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Entry {
    Token token;
    Handler handler;
    bool live;
  };
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.live; });
  }
  std::vector<Entry> entries_;
  Token lastToken_ = 0;
  int raising_ = 0;
};

}  // namespace engine
