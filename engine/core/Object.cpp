/*
 * Hands each Object a table slot at construction and takes it back at destruction, reusing freed
 * slots last in, first out. The generation rises on each reuse, which makes older handles to that
 * slot read null.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {

namespace {
struct SlotTable {
  std::vector<Object::Slot> slots;
  std::vector<std::uint32_t> free;
  std::size_t live = 0;
};
SlotTable& Table() {
  static SlotTable table;
  return table;
}
}  // namespace

Object::Object() {
  SlotTable& t = Table();
  if (!t.free.empty()) {
    slot_ = t.free.back();
    t.free.pop_back();
  } else {
    slot_ = static_cast<std::uint32_t>(t.slots.size());
    t.slots.push_back({});
    // Growth may move the storage, so the view FromSlot reads is refreshed here.
    slots_ = t.slots.data();
    slotCount_ = static_cast<std::uint32_t>(t.slots.size());
  }
  Slot& s = t.slots[slot_];
  ++s.generation;
  if (s.generation == 0) s.generation = 1;
  s.object = this;
  generation_ = s.generation;
  ++t.live;
}

Object::~Object() {
  SlotTable& t = Table();
  Slot& s = t.slots[slot_];
  s.object = nullptr;
  t.free.push_back(slot_);
  --t.live;
}

std::size_t Object::LiveCount() { return Table().live; }

}  // namespace engine
