#pragma once

#include <cstdint>
#include <cstddef>
#include <string>
#include <type_traits>

namespace engine {

// Base of everything that lives in a scene and can be destroyed: game objects
// and components. Each one owns a slot in a global table; a Handle keeps the
// slot index and its generation and so reads null once the object is gone,
// even when the slot has been reused by a newer object.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint32_t slotIndex() const { return slot_; }
  std::uint32_t slotGeneration() const { return generation_; }

  // Looks a slot up; null when the object there has been destroyed. Every
  // handle read comes here, so it is inline over a view of the table.
  static Object* FromSlot(std::uint32_t index, std::uint32_t generation) {
    if (index >= slotCount_) return nullptr;
    const Slot& s = slots_[index];
    return s.generation == generation ? s.object : nullptr;
  }
  static std::size_t LiveCount();

  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
  };

 private:
  // The table's storage, updated whenever it grows (zero before the first object).
  static inline const Slot* slots_ = nullptr;
  static inline std::uint32_t slotCount_ = 0;
  std::uint32_t slot_;
  std::uint32_t generation_;
};

template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const T* object) {
    if (object) {
      index_ = object->slotIndex();
      generation_ = object->slotGeneration();
    }
  }
  template <typename U>
  Handle(const Handle<U>& other) : index_(other.index_), generation_(other.generation_) {
    static_assert(std::is_base_of_v<T, U>);
  }

  T* get() const {
    if (generation_ == 0) return nullptr;
    return static_cast<T*>(Object::FromSlot(index_, generation_));
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return index_ == o.index_ && generation_ == o.generation_; }
  void reset() { index_ = 0; generation_ = 0; }

 private:
  template <typename U>
  friend class Handle;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;  // 0 never names a live object
};

}  // namespace engine
