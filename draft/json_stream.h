#pragma once

#include <rapidjson/stream.h>

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

// The whole text of a draft (or of a JSON text within one) in one buffer, which the JSON reader
// reads in place: RapidJSON decodes each string where it stands and scans plain runs sixteen
// bytes at a time. A NUL byte and a block of spare zero bytes follow the text, so that looking
// ahead, a whole block included, needs no test; AtEnd tells the end of the text from a NUL byte
// in it.
class JsonStream {
 public:
  using Ch = char;

  // Reads the file from its current place to its end.
  explicit JsonStream(std::FILE* file);
  explicit JsonStream(std::string_view text);

  Ch Peek() const { return *in_.src_; }
  Ch Take() {
    const Ch c = *in_.src_;
    if (!AtEnd()) ++in_.src_;
    return c;
  }
  bool AtEnd() const { return in_.src_ == end_; }
  std::size_t Tell() const { return static_cast<std::size_t>(in_.src_ - in_.head_); }
  bool ReadFailed() const { return failed_; }

  // The bytes from the current one to the end, for a look at how the text starts.
  std::string_view Ahead() const { return {in_.src_, static_cast<std::size_t>(end_ - in_.src_)}; }

  // The bytes from the current one to the end, all at once; the stream is at its end after.
  std::string TakeRest();

  // The place the JSON reader reads from and writes its decoded strings to, behind what it read.
  rapidjson::InsituStringStream& InPlace() { return in_; }

 private:
  void Allocate(std::size_t capacity);
  void Grow();
  void Finish(std::size_t size);

  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  char* end_ = nullptr;
  rapidjson::InsituStringStream in_{nullptr};
  bool failed_ = false;
};
