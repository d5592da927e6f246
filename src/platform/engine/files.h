#pragma once
// The player's data folder and the file operations the game's saves rely on. Nothing here
// throws: failures are logged and reported through the return value.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sc {

/// Where the player's files live: the folder given by --data-dir, else $XDG_DATA_HOME/stuntcar,
/// else ~/.local/share/stuntcar. Safe from any thread.
class DataFolder {
public:
    /// Uses folder from now on (relative to the current folder); an empty path restores the default.
    static void SetOverride(const std::filesystem::path& folder);
    /// The folder, created if missing (a failure is logged; the path is returned regardless).
    static std::filesystem::path Path();
    /// Path() / name.
    static std::filesystem::path File(std::string_view name);
};

/// The whole file, or nothing when it is missing or unreadable (the latter is logged).
std::optional<std::string> ReadAllText(const std::filesystem::path& path);

/// Replaces path with text so that a crash or a failure at any moment leaves either the old
/// file or the new one, whole: the text goes to a temporary file in the same folder, is flushed
/// to the disk, then renamed over path. False, logged, on failure; the old file is untouched
/// and no temporary file remains.
bool WriteAllTextAtomic(const std::filesystem::path& path, std::string_view text);

/// Copies path to path + suffix, or to path + suffix + ".1", ".2", ... when that exists, so an
/// unreadable file survives the next save. The copy's path, or nothing (logged) on failure.
std::optional<std::filesystem::path> CopyAside(const std::filesystem::path& path,
                                               std::string_view suffix = ".corrupt");

/// True when path names an existing regular file.
bool FileExists(const std::filesystem::path& path);

}  // namespace sc
