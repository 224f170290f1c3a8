// A small shared-ownership pointer with a separately allocated, non-atomic
// count. Every access is checked; an access through an empty pointer throws
// a pointer to a heap-allocated NullPointerException, which the catcher owns.
#pragma once

#include <cstdint>
#include <exception>

namespace refptr {

class NullPointerException : public std::exception {
 public:
  NullPointerException() = default;
  ~NullPointerException() override = default;
  const char* what() const noexcept override {
    return "[Refptr Exception] Attempted to dereference null pointer";
  }
};

template <class T>
class CountedPtr {
 public:
  // Takes ownership of p; a null p gives an empty pointer without a count.
  explicit CountedPtr(T* p = nullptr) : target(nullptr), refCount(nullptr) {
    if (p != nullptr) {
      try {
        refCount = new std::uint32_t(1);
      } catch (...) {
        delete p;  // the object would otherwise have no owner at all
        throw;
      }
      target = p;
    }
  }

  CountedPtr(const CountedPtr& o) : target(o.target), refCount(o.refCount) {
    if (refCount != nullptr) ++*refCount;
  }

  CountedPtr& operator=(const CountedPtr& o) {
    if (&o == this) return *this;
    unref();
    refCount = o.refCount;
    if (refCount != nullptr) ++*refCount;
    target = o.target;
    return *this;
  }

  ~CountedPtr() { unref(); }

  T* operator->() const { return checked(); }
  T& operator*() const { return *checked(); }

  // Drops this pointer's share; the last share destroys the target.
  // GCC 12 wrongly reports a use after free when two sharers die in a row.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
  void unref() {
    std::uint32_t* count = refCount;
    T* object = target;
    target = nullptr;
    refCount = nullptr;
    if (count != nullptr && --*count == 0) {
      delete object;
      delete count;
    }
  }
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif

  // The target without the test, null when empty. For the hot paths that
  // test it their own way: the exact-type tests (exact_type.h) take null as
  // "not that class", so an empty pointer goes on to the checked virtual
  // call; and for callers and tests that inspect the pointer.
  T* get() const { return target; }
  std::uint32_t count() const { return refCount == nullptr ? 0 : *refCount; }

 private:
  T* checked() const {
    if (target == nullptr) throw new NullPointerException();
    return target;
  }

  T* target;
  std::uint32_t* refCount;
};

}  // namespace refptr
