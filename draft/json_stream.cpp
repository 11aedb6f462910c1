#include "draft/json_stream.h"

#include <algorithm>
#include <cstring>

#include "platform/read_files.h"

namespace {

// The NUL byte after the text and the zero bytes after it: RapidJSON's SIMD scans read aligned
// blocks of 16 bytes, and the block that holds the NUL byte may reach 15 bytes beyond it.
constexpr std::size_t kSpare = 1 + 16;

// Where the size of a file is not known (a pipe), the buffer grows from this size.
constexpr std::size_t kFirstCapacity = 1 << 16;

}  // namespace

JsonStream::JsonStream(std::FILE* file) {
  // One read into a buffer of the file's size; a file that grows while it is read, or whose size
  // is unknown, makes the buffer grow.
  Allocate(RegularFileSize(file).value_or(kFirstCapacity - 1) + 1);
  std::size_t size = 0;
  for (;;) {
    if (size == capacity_) Grow();
    const std::size_t read = std::fread(buffer_.get() + size, 1, capacity_ - size, file);
    size += read;
    if (read == 0) break;
  }
  failed_ = std::ferror(file) != 0;
  Finish(size);
}

JsonStream::JsonStream(std::string_view text) {
  Allocate(text.size());
  std::copy(text.begin(), text.end(), buffer_.get());
  Finish(text.size());
}

void JsonStream::Allocate(std::size_t capacity) {
  buffer_ = std::make_unique_for_overwrite<char[]>(capacity + kSpare);
  capacity_ = capacity;
}

void JsonStream::Grow() {
  std::unique_ptr<char[]> old = std::move(buffer_);
  const std::size_t size = capacity_;
  Allocate(std::max(capacity_ * 2, kFirstCapacity));
  std::memcpy(buffer_.get(), old.get(), size);
}

void JsonStream::Finish(std::size_t size) {
  std::memset(buffer_.get() + size, 0, kSpare);
  in_ = rapidjson::InsituStringStream(buffer_.get());
  end_ = buffer_.get() + size;
}

std::string JsonStream::TakeRest() {
  std::string rest(Ahead());
  in_.src_ = end_;
  return rest;
}
