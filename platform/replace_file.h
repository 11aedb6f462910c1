#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

// Writes `bytes` into a new file at `temporary`, which must not exist yet (it is created
// exclusively, owner-only natively, never through a link planted there), gives it the permission
// bits (natively) or attributes (on Windows) of `target` when that exists, flushes it to disk and
// puts it in the place of `target` in one step. While it runs the temporary file is held so that
// RemoveAbandonedTemporary leaves it alone. On failure the temporary file is gone and `target` is
// as it was; std::errc::file_exists means that another file has the temporary name.
std::error_code ReplaceFileWith(const std::filesystem::path& temporary,
                                const std::filesystem::path& target, std::string_view bytes);

// Removes a temporary file that a run ended before its finish left behind: only a plain file of
// this user's that no running ReplaceFileWith holds.
void RemoveAbandonedTemporary(const std::filesystem::path& temporary);
