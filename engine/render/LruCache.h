#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace engine {

// A cache that forgets the least recently used entries once it holds more
// than maxEntries or more than maxCost (each entry says what it costs, e.g.
// its bytes). onEvict runs for every entry that leaves, also on Clear.
template <typename Key, typename Value, typename Hash = std::hash<Key>>
class LruCache {
 public:
  LruCache(std::size_t maxEntries, std::size_t maxCost, std::function<void(Value&)> onEvict = {})
      : maxEntries_(maxEntries), maxCost_(maxCost), onEvict_(std::move(onEvict)) {}
  ~LruCache() { Clear(); }
  LruCache(const LruCache&) = delete;
  LruCache& operator=(const LruCache&) = delete;

  // The value for key, now the most recently used; null when absent.
  Value* Find(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->value;
  }

  Value& Put(const Key& key, Value value, std::size_t cost = 1) {
    if (auto it = index_.find(key); it != index_.end()) Erase(it->second);
    order_.push_front(Entry{key, std::move(value), cost});
    index_.emplace(key, order_.begin());
    cost_ += cost;
    // The entry just added stays even when it alone exceeds the budget.
    while (order_.size() > 1 && (order_.size() > maxEntries_ || cost_ > maxCost_)) Erase(std::prev(order_.end()));
    return order_.front().value;
  }

  void Clear() {
    while (!order_.empty()) Erase(std::prev(order_.end()));
  }

  // Removes every entry whose value pred accepts (onEvict runs for each).
  template <typename Pred>
  void EraseIf(Pred pred) {
    for (auto it = order_.begin(); it != order_.end();) {
      auto next = std::next(it);
      if (pred(it->value)) Erase(it);
      it = next;
    }
  }

  std::size_t size() const { return order_.size(); }
  std::size_t cost() const { return cost_; }

 private:
  struct Entry {
    Key key;
    Value value;
    std::size_t cost;
  };
  using Iter = typename std::list<Entry>::iterator;

  void Erase(Iter it) {
    if (onEvict_) onEvict_(it->value);
    cost_ -= it->cost;
    index_.erase(it->key);
    order_.erase(it);
  }

  std::size_t maxEntries_, maxCost_;
  std::function<void(Value&)> onEvict_;
  std::list<Entry> order_;
  std::unordered_map<Key, Iter, Hash> index_;
  std::size_t cost_ = 0;
};

}  // namespace engine
