#pragma once
// The player's data folder and the file operations the game's saves rely on. Nothing here
// throws: failures are logged and reported through the return value.

#include <chrono>
#include <cstdint>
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

/// Largest file ReadAllText takes unless told otherwise, bytes.
constexpr std::uintmax_t kNoReadLimit = ~std::uintmax_t{0};

/// The whole file, or nothing when it is missing or unreadable (the latter is logged). Anything
/// but a regular file (a folder, a FIFO, a device) is refused without blocking, and so is a
/// file longer than `limit` bytes.
std::optional<std::string> ReadAllText(const std::filesystem::path& path,
                                       std::uintmax_t limit = kNoReadLimit);

/// Replaces path with text so that a crash or a failure at any moment leaves either the old
/// file or the new one, whole: the text goes to a temporary file in the same folder, is flushed
/// to the disk, then renamed over path. False, logged, on failure; the old file is untouched
/// and no temporary file remains. A symbolic link is written through: its target is replaced
/// and the link stays. Anything but a regular file at the target is left alone (a failure).
bool WriteAllTextAtomic(const std::filesystem::path& path, std::string_view text);

/// Removes the temporary files that writes of path killed midway left in its folder, once they
/// are `minimumAge` old (a younger one may belong to a write in progress). Logged.
void RemoveStaleTemporaries(const std::filesystem::path& path,
                            std::chrono::seconds minimumAge = std::chrono::seconds(60));

/// Copies path to path + suffix, or to path + suffix + ".1", ".2", ... when that exists, so an
/// unreadable file survives the next save. A copy already holding the same bytes serves again:
/// an unchanged file is copied once. The copy's path, or nothing (logged) on failure, which
/// leaves no partial copy behind.
std::optional<std::filesystem::path> CopyAside(const std::filesystem::path& path,
                                               std::string_view suffix = ".corrupt");

/// True when path names an existing regular file.
bool FileExists(const std::filesystem::path& path);

}  // namespace sc
