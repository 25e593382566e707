// The values of a scene or template file as the loader reads them: a read-only tree over one buffer.
// - SceneDoc owns the file's text and an arena; every value, list and text of the tree lives in
//   them, so a whole file costs a handful of allocations and texts are views into the file itself.
// - SceneValue answers the questions the field readers ask (is_string, get<float>, find, size...)
//   with the meanings the JSON reader gives them: whole numbers of 0 or more are unsigned, objects
//   keep their keys sorted and the last of a repeated key, a wrong get throws the reader's error.
// - Values are plain views: a value, and what it points to, lives as long as its doc or arena.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace velmo {

struct SceneMember;

// Memory for values: taken in chunks, handed out in order, given back all at once or to a mark.
class SceneArena {
 public:
  SceneArena() = default;
  SceneArena(const SceneArena&) = delete;
  SceneArena& operator=(const SceneArena&) = delete;
  SceneArena(SceneArena&&) = default;
  SceneArena& operator=(SceneArena&&) = default;

  void* Take(size_t bytes);  // aligned for any value
  struct Mark {
    size_t chunk = 0;
    size_t used = 0;
  };
  Mark Here() const { return {chunk_, used_}; }
  void Rewind(Mark m);  // everything taken after `m` is given back (the chunks are kept)
  void Reserve(size_t bytes);  // the first chunk at least this large

 private:
  struct Chunk {
    std::unique_ptr<std::byte[]> bytes;
    size_t size = 0;
  };
  std::vector<Chunk> chunks_;
  size_t chunk_ = 0;  // the chunk in use
  size_t used_ = 0;   // bytes of it handed out
};

class SceneValue {
 public:
  enum class Kind : uint8_t { Null, Bool, Int, Uint, Float, String, Array, Object };

  class const_iterator {
   public:
    const SceneValue& operator*() const;
    const SceneValue* operator->() const { return &**this; }
    const_iterator& operator++();
    bool operator==(const const_iterator& o) const { return v_ == o.v_ && m_ == o.m_; }
    std::string_view key() const;  // objects only
    const SceneValue& value() const { return **this; }

   private:
    friend class SceneValue;
    const SceneValue* v_ = nullptr;
    const SceneMember* m_ = nullptr;
  };

  SceneValue() = default;
  static SceneValue Bool(bool b);
  static SceneValue Int(int64_t i);  // the reader makes whole numbers of 0 or more Uint
  static SceneValue Uint(uint64_t u);
  static SceneValue Float(double d);
  static SceneValue Text(SceneArena& a, std::string_view s);  // copies the characters
  static SceneValue View(std::string_view s);                 // the characters stay where they are
  static SceneValue Array(SceneArena& a, std::span<const SceneValue> items);
  // Sorts the members by key; of a repeated key the last one stays.
  static SceneValue Object(SceneArena& a, std::span<SceneMember> members);
  // The same over elements and members already in an arena (they stay where they are).
  static SceneValue ArrayOf(std::span<const SceneValue> items);
  static SceneValue ObjectOf(std::span<SceneMember> members);

  Kind kind() const { return kind_; }
  bool is_null() const { return kind_ == Kind::Null; }
  bool is_boolean() const { return kind_ == Kind::Bool; }
  bool is_number() const { return kind_ == Kind::Int || kind_ == Kind::Uint || kind_ == Kind::Float; }
  bool is_number_integer() const { return kind_ == Kind::Int || kind_ == Kind::Uint; }
  bool is_number_unsigned() const { return kind_ == Kind::Uint; }
  bool is_number_float() const { return kind_ == Kind::Float; }
  bool is_string() const { return kind_ == Kind::String; }
  bool is_array() const { return kind_ == Kind::Array; }
  bool is_object() const { return kind_ == Kind::Object; }

  // Lists and objects: their count; null 0, anything else 1.
  size_t size() const;
  bool empty() const { return size() == 0; }
  const SceneValue& operator[](size_t i) const { return items_[i]; }  // lists; i < size()
  std::span<const SceneValue> items() const;                          // lists; empty otherwise
  std::span<const SceneMember> members() const;                       // objects; empty otherwise
  const_iterator begin() const;  // the elements of a list, the members of an object
  const_iterator end() const;
  const_iterator find(std::string_view key) const;  // end() when absent or not an object
  bool contains(std::string_view key) const { return find(key) != end(); }

  // The text of a string value; empty for anything else.
  std::string_view str() const { return kind_ == Kind::String ? std::string_view(s_, n_) : std::string_view(); }
  bool operator==(std::string_view text) const { return kind_ == Kind::String && str() == text; }

  // As the JSON reader converts: numbers and true/false to any number type, a text to std::string,
  // true/false to bool; anything else throws that reader's type error.
  template <class T>
  T get() const {
    if constexpr (std::is_same_v<T, bool>) {
      if (kind_ == Kind::Bool) return b_;
    } else if constexpr (std::is_arithmetic_v<T>) {
      switch (kind_) {
        case Kind::Int: return static_cast<T>(i_);
        case Kind::Uint: return static_cast<T>(u_);
        case Kind::Float: return static_cast<T>(d_);
        case Kind::Bool: return static_cast<T>(b_);
        default: break;
      }
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (kind_ == Kind::String) return std::string(s_, n_);
    } else {
      static_assert(sizeof(T) == 0, "get<bool>, get<number type> or get<std::string>");
    }
    ThrowTypeError(std::is_same_v<T, bool> ? 0 : std::is_arithmetic_v<T> ? 1 : 2);
  }

  std::string dump() const;  // as the JSON reader writes it

 private:
  [[noreturn]] void ThrowTypeError(int wanted) const;

  Kind kind_ = Kind::Null;
  uint32_t n_ = 0;  // length of a text, count of a list or object
  union {
    bool b_;
    int64_t i_;
    uint64_t u_;
    double d_ = 0;
    const char* s_;
    const SceneValue* items_;
    const SceneMember* members_;
  };
};

struct SceneMember {
  std::string_view key;
  SceneValue value;
};

inline const SceneValue& SceneValue::const_iterator::operator*() const { return m_ ? m_->value : *v_; }
inline SceneValue::const_iterator& SceneValue::const_iterator::operator++() {
  if (m_) ++m_;
  else ++v_;
  return *this;
}
inline std::string_view SceneValue::const_iterator::key() const { return m_ ? m_->key : std::string_view(); }

// A file's text and the values read from it.
class SceneDoc {
 public:
  SceneDoc();
  SceneDoc(SceneDoc&&) noexcept;
  SceneDoc& operator=(SceneDoc&&) noexcept;
  ~SceneDoc();

  // Reads `text` as JSON with comments, lists and objects at most `maxDepth` deep. False when this
  // reader does not take it (the text is kept: the caller may ask the JSON reader why).
  bool Parse(std::string text, int maxDepth);
  // The values of a JSON document (what the JSON reader took, values tests and tools build).
  void Assign(const nlohmann::json& j);
  static SceneDoc From(const nlohmann::json& j);

  const SceneValue& root() const;
  const std::string& text() const;
  SceneArena& arena();

 private:
  struct Store;
  std::unique_ptr<Store> s_;
};

nlohmann::json ToJson(const SceneValue& v);

}  // namespace velmo
