#pragma once
// The typed caches of a style (see TStyle), here so that the getters' lookups are inline.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

struct SUnit;
struct SColor;
struct SLine;
struct SCorner;

// One typed cache: its values in a flat list, found through a table indexed by key id
// less the smallest id the cache holds (a style's keys of one type are interned close
// together, so the table stays short). Values of class type live in their own
// allocation so that a reference handed out stays valid until the style's reset.
template <class T>
struct SInlineSlot {
  T v;  // wrapped so that bool values are addressable
};

template <class T>
class TKeyCache {
  static constexpr bool kInline = std::is_arithmetic_v<T>;
  using Slot = std::conditional_t<kInline, SInlineSlot<T>, std::unique_ptr<T>>;

public:
  const T* find(std::uint32_t id) const {
    const std::uint32_t at = slotOf(id);
    return at ? get(at - 1) : nullptr;
  }
  const T& put(std::uint32_t id, const T& value) {
    if (const std::uint32_t at = slotOf(id)) {
      set(at - 1, value);
      return *get(at - 1);
    }
    if constexpr (kInline)
      slots_.push_back(Slot{value});
    else
      slots_.push_back(std::make_unique<T>(value));
    index(id) = static_cast<std::uint32_t>(slots_.size());
    return *get(slots_.size() - 1);
  }
  void clear() {
    index_.clear();
    base_ = 0;
    slots_.clear();
  }

private:
  // The slot number plus one of a key, 0 when it has none.
  std::uint32_t slotOf(std::uint32_t id) const {
    const std::uint32_t k = id - base_;
    return k < index_.size() ? index_[k] : 0;
  }
  // The table's entry of a key, the table grown to reach it.
  std::uint32_t& index(std::uint32_t id) {
    if (index_.empty()) {
      base_ = id;
    } else if (id < base_) {
      index_.insert(index_.begin(), base_ - id, 0);
      base_ = id;
    }
    const std::uint32_t k = id - base_;
    if (k >= index_.size()) index_.resize(std::size_t{k} + 1, 0);
    return index_[k];
  }
  const T* get(std::size_t i) const {
    if constexpr (kInline)
      return &slots_[i].v;
    else
      return slots_[i].get();
  }
  // The whole value, in place (references handed out stay valid): assignment of some
  // value records leaves fields of the target alone.
  void set(std::size_t i, const T& value) {
    if constexpr (kInline) {
      slots_[i].v = value;
    } else {
      static_assert(std::is_nothrow_move_constructible_v<T>);
      T copy(value);
      T* slot = slots_[i].get();
      std::destroy_at(slot);
      std::construct_at(slot, std::move(copy));
    }
  }
  std::uint32_t base_ = 0;
  std::vector<std::uint32_t> index_;
  std::vector<Slot> slots_;
};

// What the boxes of a style are drawn with, for one kind of piece (first, last, with
// borders or not): its sides in one map that every such box shows, and whether any corner
// has a radius. Kept with the caches, so that a reset drops it with the lines it came from.
struct SBoxEdges {
  bool known = false;
  bool corners = false;
  std::shared_ptr<const std::map<std::string, SLine, std::less<>>> sides;  // null: no side
};

struct SStyleCaches {
  TKeyCache<float> points;
  TKeyCache<bool> booleans;
  TKeyCache<std::int32_t> ints;
  TKeyCache<std::string> strings;
  TKeyCache<std::vector<std::string>> array;
  TKeyCache<SUnit> units;
  TKeyCache<SColor> colors;
  TKeyCache<SLine> lines;
  TKeyCache<SCorner> corners;
  SBoxEdges edges[8];
  void clear();
};
