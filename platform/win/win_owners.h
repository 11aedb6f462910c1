#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

// Owners of kernel handles and GDI objects: each closes or deletes what it holds, once.
struct HandleCloser {
  void operator()(HANDLE handle) const noexcept { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

// The owner of what CreateFile returned: empty when it failed (INVALID_HANDLE_VALUE, not null).
inline UniqueHandle OwnedFile(HANDLE handle) {
  return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

struct FontDeleter {
  void operator()(HFONT font) const noexcept { DeleteObject(font); }
};
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;
