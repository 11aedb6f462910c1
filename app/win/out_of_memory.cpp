// The program's allocation functions: running out of memory is fatal. The message names the
// number of bytes asked for. The non-throwing forms keep their contract and answer null.
#include <cstdlib>
#include <cwchar>
#include <iterator>
#include <new>

#include <malloc.h>

#include "app/win/fatal_error.h"

namespace {

[[noreturn]] void OutOfMemory(std::size_t size) noexcept {
  // Built by hand: formatting functions may allocate.
  wchar_t digits[24];
  // 24 wide characters hold the 20 digits of the largest 64-bit size plus the terminator.
  wchar_t* first = std::end(digits);
  *--first = L'\0';
  // Digits go backwards from the buffer's end: for size 4096 the loop writes 6, 9, 0, 4 and
  // `first` ends on the 4.
  do {
    *--first = static_cast<wchar_t>(L'0' + size % 10);
    size /= 10;
  } while (size != 0);
  // The prefix is 10 characters and the suffix 4, so 10 + 20 digits + 4 + the terminator is 35 of
  // the 64.
  wchar_t message[64] = L"内存不足：无法分配 ";
  std::wcscat(message, first);
  std::wcscat(message, L" 字节。");
  FatalError(message);
}

// A zero-byte request becomes 1 so that operator new still gets a distinct non-null pointer
// instead of whatever malloc answers for 0.
void* Allocate(std::size_t size) noexcept { return std::malloc(size ? size : 1); }

void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
  // Memory from _aligned_malloc must go back through _aligned_free, which is why the aligned
  // deletes below differ from the plain ones.
  return _aligned_malloc(size ? size : 1, static_cast<std::size_t>(alignment));
}

void* AllocateOrDie(std::size_t size) noexcept {
  void* memory = Allocate(size);
  // A null result ends the process, so the throwing forms never throw bad_alloc.
  if (!memory) OutOfMemory(size);
  return memory;
}

void* AllocateAlignedOrDie(std::size_t size, std::align_val_t alignment) noexcept {
  void* memory = AllocateAligned(size, alignment);
  if (!memory) OutOfMemory(size);
  return memory;
}

}  // namespace

void* operator new(std::size_t size) { return AllocateOrDie(size); }
void* operator new[](std::size_t size) { return AllocateOrDie(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
// Plain deletes pair with the malloc in Allocate; the sized forms ignore the size.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateAlignedOrDie(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateAlignedOrDie(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}
void operator delete(void* memory, std::align_val_t) noexcept { _aligned_free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { _aligned_free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
  _aligned_free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
  _aligned_free(memory);
}
