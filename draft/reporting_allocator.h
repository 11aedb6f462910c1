#pragma once

#include <rapidjson/internal/stack.h>

#include <cstdlib>
#include <new>

// RapidJSON's own allocator hands a failed allocation on as a null pointer that nothing checks;
// this one throws, so that a file too large for memory is that file's failure alone.
class ReportingAllocator {
 public:
  [[maybe_unused]] static constexpr bool kNeedFree = true;
  void* Malloc(std::size_t size) { return size == 0 ? nullptr : Checked(std::malloc(size)); }
  void* Realloc(void* original, std::size_t, std::size_t size) {
    if (size == 0) {
      std::free(original);
      return nullptr;
    }
    // On failure the original block stays as it was, and its owner frees it.
    return Checked(std::realloc(original, size));
  }
  static void Free(void* pointer) { std::free(pointer); }

 private:
  static void* Checked(void* pointer) {
    if (pointer == nullptr) throw std::bad_alloc();
    return pointer;
  }
};

inline ReportingAllocator& SharedReportingAllocator() {
  static ReportingAllocator shared;
  return shared;
}

namespace rapidjson {

// A stack over this allocator gets its capacity when it is made: RapidJSON's own stack waits for
// its first push, and that push adds to a null pointer. The allocator holds no state, so a stack
// given none shares one.
template <>
inline internal::Stack<ReportingAllocator>::Stack(ReportingAllocator* allocator, size_t capacity)
    : allocator_(allocator ? allocator : &SharedReportingAllocator()),
      ownAllocator_(nullptr),
      stack_(nullptr),
      stackTop_(nullptr),
      stackEnd_(nullptr),
      initialCapacity_(capacity) {
  Resize(initialCapacity_);
}

}  // namespace rapidjson
