#include "draft/json_stream.h"

#include <algorithm>

namespace {

constexpr std::size_t kChunkSize = 1 << 16;

// One spare byte before the bytes, so that `last_` is a valid place even for no bytes; after them
// the NUL byte and 15 more, the most that a load of 16 bytes from the last one reaches.
constexpr std::size_t kSpareBytes = 1 + 1 + 15;

}  // namespace

JsonStream::JsonStream(std::FILE* file) : file_(file), buffer_(kChunkSize + kSpareBytes) {
  Refill();
}

JsonStream::JsonStream(std::string_view text) : buffer_(text.size() + kSpareBytes) {
  std::copy(text.begin(), text.end(), buffer_.begin() + 1);
  Fill(text.size());
}

void JsonStream::Fill(std::size_t size) {
  begin_ = cur_ = buffer_.data() + 1;
  end_ = begin_ + size;
  last_ = end_ - 1;
  *end_ = '\0';
}

void JsonStream::Refill() {
  if (file_ == nullptr) return;
  consumed_ += static_cast<std::size_t>(end_ - begin_);
  const std::size_t size = std::fread(buffer_.data() + 1, 1, kChunkSize, file_);
  if (size == 0 && std::ferror(file_)) failed_ = true;
  Fill(size);
}

void JsonStream::StepPastLast() {
  if (cur_ == end_) return;
  ++cur_;
  Refill();
}

std::string JsonStream::TakeRest() {
  std::string rest;
  while (!AtEnd()) {
    rest.append(cur_, end_);
    cur_ = end_;
    Refill();
  }
  return rest;
}
