#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The bytes of a file, read in chunks of a fixed size, or of a text, as the JSON reader takes
// them. A NUL byte always follows the bytes at hand, so that looking ahead needs no test; AtEnd
// tells the end of the bytes from a NUL byte among them. A block of 16 bytes may be loaded from
// any place up to that NUL byte: spare bytes follow it.
class JsonStream {
 public:
  using Ch = char;

  explicit JsonStream(std::FILE* file);
  explicit JsonStream(std::string_view text);

  Ch Peek() const { return *cur_; }
  Ch Take() {
    const Ch c = *cur_;
    if (cur_ < last_)
      ++cur_;
    else
      StepPastLast();
    return c;
  }
  bool AtEnd() const { return cur_ == end_; }
  std::size_t Tell() const { return consumed_ + static_cast<std::size_t>(cur_ - begin_); }
  bool ReadFailed() const { return failed_; }

  // The bytes at hand from the current one on (at least a few unless the end is near), for a look
  // at how the text starts, or for a scan that passes many at once.
  std::string_view Ahead() const { return {cur_, static_cast<std::size_t>(end_ - cur_)}; }
  // The same bytes, which the reader may write over once it has read them.
  char* Here() { return cur_; }
  // Passes `count` bytes at hand (at most all of them), as many calls of Take would.
  void Skip(std::size_t count) {
    cur_ += count;
    if (cur_ == end_ && count != 0) Refill();
  }

  // The bytes from the current one to the end, all at once; the stream is at its end after.
  std::string TakeRest();

  // Writing is for in-situ parsing only, which is not used.
  Ch* PutBegin() { return nullptr; }
  void Put(Ch) {}
  void Flush() {}
  std::size_t PutEnd(Ch*) { return 0; }

 private:
  void Fill(std::size_t size);
  void Refill();
  void StepPastLast();

  std::FILE* file_ = nullptr;
  std::vector<char> buffer_;
  char* begin_ = nullptr;
  char* cur_ = nullptr;
  char* end_ = nullptr;
  char* last_ = nullptr;
  std::size_t consumed_ = 0;
  bool failed_ = false;
};
