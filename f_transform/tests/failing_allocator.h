// Replaces the global allocation functions of a test program so that a chosen
// allocation of a watched call fails, and counts what the call leaves alive.
// Include it in exactly one source file of the program.
#pragma once

#include <cstdlib>
#include <new>

namespace failing_allocator {

struct Watch {
  bool armed = false;
  long failAfter = -1;  // allocations still allowed; -1 never fails
  long live = 0;        // allocations of the watched call not yet freed
  long made = 0;
};

inline Watch watch;

inline void* allocate(std::size_t size) {
  if (watch.armed) {
    if (watch.failAfter == 0) throw std::bad_alloc();
    if (watch.failAfter > 0) --watch.failAfter;
    ++watch.live;
    ++watch.made;
  }
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

inline void release(void* p) noexcept {
  if (p == nullptr) return;
  if (watch.armed) --watch.live;
  std::free(p);
}

struct Outcome {
  bool failed;  // the call threw std::bad_alloc
  long live;    // its allocations still alive afterwards
  long made;    // its allocations in all
};

// Runs call with the allocation numbered failAfter (from 0) failing; -1 never fails.
template <class Call>
Outcome run(Call&& call, long failAfter) {
  watch = Watch{true, failAfter, 0, 0};
  bool failed = false;
  try {
    call();
  } catch (const std::bad_alloc&) {
    failed = true;
  }
  const Outcome outcome{failed, watch.live, watch.made};
  watch.armed = false;
  return outcome;
}

}  // namespace failing_allocator

void* operator new(std::size_t size) { return failing_allocator::allocate(size); }
void* operator new[](std::size_t size) { return failing_allocator::allocate(size); }
void operator delete(void* p) noexcept { failing_allocator::release(p); }
void operator delete[](void* p) noexcept { failing_allocator::release(p); }
void operator delete(void* p, std::size_t) noexcept { failing_allocator::release(p); }
void operator delete[](void* p, std::size_t) noexcept { failing_allocator::release(p); }
