#include "engine/Handle.h"

namespace velmo {

// Both tables are never freed: objects owned by other singletons (scenes, templates) are deleted
// during static destruction, in an order we do not control, and must still find their slot.
std::vector<ObjectTable::Slot>& ObjectTable::Slots() {
  static auto* slots = new std::vector<Slot>(1);  // slot 0 stays empty so a zeroed id never matches
  return *slots;
}

std::vector<uint32_t>& ObjectTable::FreeList() {
  static auto* free = new std::vector<uint32_t>();
  return *free;
}

ObjectId ObjectTable::Add(Object* obj) {
  auto& t = Slots();
  auto& f = FreeList();
  uint32_t slot;
  if (!f.empty()) {
    slot = f.back();
    f.pop_back();
  } else {
    slot = static_cast<uint32_t>(t.size());
    t.push_back({});
  }
  t[slot].ptr = obj;
  return {slot, t[slot].gen};
}

void ObjectTable::Remove(ObjectId id) {
  auto& t = Slots();
  if (id.slot == 0 || id.slot >= t.size() || t[id.slot].gen != id.gen) return;
  t[id.slot].ptr = nullptr;
  if (++t[id.slot].gen == 0) t[id.slot].gen = 1;  // wrap past 0, which means "no object"
  FreeList().push_back(id.slot);
}

size_t ObjectTable::LiveCount() { return Slots().size() - 1 - FreeList().size(); }

}  // namespace velmo
