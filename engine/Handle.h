// Generation-checked handles to runtime objects (game objects and components).
// - Every Object takes a slot in one table when it is constructed and frees it when it is deleted.
// - A Handle remembers the slot and the generation; get() returns null once the object is gone, so
//   timers, tweens and callbacks that outlive their object end quietly instead of touching freed memory.
// - Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmo {

class Object;

struct ObjectId {
  uint32_t slot = 0;
  uint32_t gen = 0;  // 0 never names a live object
  friend bool operator==(ObjectId, ObjectId) = default;
};

class ObjectTable {
 public:
  static ObjectId Add(Object* obj);
  static void Remove(ObjectId id);
  static Object* Lookup(ObjectId id) {
    auto& t = Slots();
    if (id.gen == 0 || id.slot >= t.size() || t[id.slot].gen != id.gen) return nullptr;
    return t[id.slot].ptr;
  }
  static size_t LiveCount();

 private:
  struct Slot {
    Object* ptr = nullptr;
    uint32_t gen = 1;
  };
  static std::vector<Slot>& Slots();
  static std::vector<uint32_t>& FreeList();
};

// Base of everything a handle can name. Identity stays with the object: copies get a new id.
class Object {
 public:
  Object() : id_(ObjectTable::Add(this)) {}
  // A copy is a new object with its own identity (templates are cloned by copying their components).
  Object(const Object&) : id_(ObjectTable::Add(this)) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { ObjectTable::Remove(id_); }
  ObjectId id() const { return id_; }

 private:
  ObjectId id_;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* obj) : id_(obj ? static_cast<const Object*>(obj)->id() : ObjectId{}) {}  // NOLINT: implicit on purpose
  T* get() const { return static_cast<T*>(ObjectTable::Lookup(id_)); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectId id() const { return id_; }
  void reset() { id_ = {}; }
  friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }

 private:
  ObjectId id_;
};

}  // namespace velmo
