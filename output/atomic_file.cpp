/*
 * Writes output files through a randomly named temporary in the target's folder. It first sweeps
 * away earlier temporaries of the same target, found by name pattern, then tries fresh random
 * names until ReplaceFileWith takes one. The prefix is derived from the target's name alone, so a
 * later run's sweep matches only that target's temporaries.
 */
#include "output/atomic_file.h"

#include <chrono>
#include <cstdint>
#include <random>
#include <system_error>

#include "platform/replace_file.h"
#include "platform/system_error_text.h"
#include "platform/utf8_path.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTemporaryEnd = ".tmp";

// Eight lowercase hex digits, zero-padded and filled from the lowest nibble up: 0x1F gives
// "0000001f".
std::string Hex(std::uint32_t value) {
  constexpr const char* kDigits = "0123456789abcdef";
  std::string text(8, '0');
  for (int i = 7; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kDigits[value & 15];
  return text;
}

std::uint32_t RandomNumber() {
  // Seeded once per process from the random device and the clock.
  static std::mt19937 generator = [] {
    std::random_device device;
    std::seed_seq seed{
        device(), device(),
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())};
    return std::mt19937(seed);
  }();
  return static_cast<std::uint32_t>(generator());
}

// Leftovers of runs that ended in the middle of writing this output.
void RemoveAbandonedTemporaries(const fs::path& path) {
  const std::string prefix = TemporaryNamePrefix(path);
  // A name matches only at the exact length of prefix, eight digits and ".tmp", with both of its
  // ends matching.
  const std::size_t size = prefix.size() + 8 + std::string_view(kTemporaryEnd).size();
  std::error_code error;
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  // A folder that cannot be listed, or an error during listing, simply ends the sweep.
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = Utf8FromPath(entry->path().filename());
    if (name.size() == size && name.starts_with(prefix) && name.ends_with(kTemporaryEnd))
      RemoveAbandonedTemporary(entry->path());
  }
}

}  // namespace

std::string TemporaryNamePrefix(const fs::path& path) {
  // FNV-1a of the name, letter case aside, as Windows names are.
  std::uint32_t hash = 2166136261u;
  for (char c : Utf8FromPath(path.filename())) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  return ".quill-" + Hex(hash) + "-";
}

std::string WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  RemoveAbandonedTemporaries(path);
  const std::string prefix = TemporaryNamePrefix(path);
  std::error_code error;
  // Another file of the random name is unlikely; a few tries get past it.
  for (int attempt = 0; attempt < 16; ++attempt) {
    fs::path temporary = path;
    temporary.replace_filename(PathFromUtf8(prefix + Hex(RandomNumber()) + kTemporaryEnd));
    error = ReplaceFileWith(temporary, path, bytes);
    // Only a name clash tries again; success or any other error ends the loop, and after 16
    // clashes the last error is reported.
    if (error != std::errc::file_exists) break;
  }
  return error ? SystemErrorText(error) : std::string();
}
