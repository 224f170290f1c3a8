// The component array: an N-dimensional array of cells in row-major order
// (last axis fastest), addressed by a multi-index of ints.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace tesmo {

struct ComponentCell {
  double accumulator = 0.0;
  double weightSum = 0.0;
  double value = 0.0;
  bool computed = false;
};

// Number of cells for the extents; no extents at all gives 0.
inline std::uint64_t sizeProduct(const std::vector<unsigned>& extents) {
  if (extents.empty()) return 0;
  std::uint64_t p = 1;
  for (unsigned e : extents) p *= e;
  return p;
}

template <class T>
class MultiIndexArray {
 public:
  class Iterator {
   public:
    Iterator(MultiIndexArray* array, std::uint64_t position, bool valid)
        : array(array), position(position), valid(valid) {}
    Iterator& operator++() {
      ++position;
      return *this;
    }
    T& operator*() const {
      if (!valid) throw std::domain_error("Incorectly specified indexes.");
      return array->cells[static_cast<std::size_t>(position)];
    }
    bool operator==(const Iterator& o) const {
      return array == o.array && position == o.position;
    }
    bool operator!=(const Iterator& o) const { return !(*this == o); }

   private:
    MultiIndexArray* array;
    std::uint64_t position;
    bool valid;
  };

  MultiIndexArray() = default;

  void resize(const std::vector<unsigned>& extents) {
    dims = extents;
    cells.resize(static_cast<std::size_t>(sizeProduct(extents)));
  }

  // The entries are not checked against the extents (callers keep them in range).
  T& element(const std::vector<int>& index) {
    if (index.size() != dims.size()) throw std::domain_error("Incorectly specified indexes.");
    std::uint64_t position = 0;
    for (std::size_t k = 0; k < dims.size(); ++k)
      position = position * dims[k] + static_cast<std::uint32_t>(index[k]);
    return cells[static_cast<std::size_t>(position)];
  }

  std::vector<unsigned> extents() const { return dims; }
  // Unchecked access for walks that form storage positions themselves.
  std::size_t rank() const { return dims.size(); }
  unsigned extent(std::size_t axis) const { return dims[axis]; }
  T& cellAt(std::uint64_t position) { return cells[static_cast<std::size_t>(position)]; }
  T* data() { return cells.data(); }
  Iterator begin() { return Iterator(this, 0, true); }
  Iterator end() { return Iterator(this, cells.size(), false); }

 private:
  std::vector<unsigned> dims;
  std::vector<T> cells;
};

}  // namespace tesmo
