// The test by which the library runs its own classes without virtual
// dispatch: whether an object's dynamic type is exactly a given class.
// Internal to the library.
#pragma once

#include <typeinfo>

namespace tesmo::detail {

// Only the addresses of the type records are compared: a false "no" merely
// keeps the virtual call.
template <class T, class Base>
bool isExactly(const Base& object) {
  return &typeid(object) == &typeid(T);
}

// The object as its final class T when that is exactly its dynamic type, else
// null. Calls through the result run the same override as a virtual call,
// without the dispatch.
template <class T, class Base>
const T* exactly(const Base* object) {
  if (object != nullptr && isExactly<T>(*object)) return static_cast<const T*>(object);
  return nullptr;
}

}  // namespace tesmo::detail
