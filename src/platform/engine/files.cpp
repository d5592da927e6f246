/*
 * Finds the folder for the program's data and reads, replaces and copies whole files so that a
 * failure leaves the earlier content in place. A replacing write goes to a temporary file beside
 * the target, is flushed, and is then renamed over it. RemoveStaleTemporaries recognises leftovers
 * by the same naming scheme, so both depend on TemporaryPrefix and the length of the random tail.
 * Failures are mostly logged here and returned as false or nothing, and the folder override is
 * shared state behind a mutex.
 */
#include "platform/engine/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/engine/log.h"

namespace sc {
namespace {

namespace fs = std::filesystem;

// Guards g_override, which is empty while no override is set.
std::mutex g_overrideMutex;
fs::path g_override;

fs::path DefaultFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask; an empty one fails
    // the same test.
    if (xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "stuntcar";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "stuntcar";
    std::error_code ec;
    fs::path fallback = fs::current_path(ec) / "stuntcar-data";
    static std::atomic<bool> warned{false};
    // The exchange lets only the first caller in the process log this, even when several threads
    // arrive together.
    if (!warned.exchange(true))
        Log::Warning("DataFolder: neither XDG_DATA_HOME nor HOME is set; using {0}",
                     fallback.string());
    return fallback;
}

// write may take only part of the text, so the rest is offered again until none is left. An
// interrupted call is repeated; after another error errno is left for the caller to read.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Temporary files of a write are named "." + file name + "." + six random characters.
constexpr std::size_t kTemporaryTail = 6;
std::string TemporaryPrefix(const fs::path& file) { return "." + file.filename().string() + "."; }

// The file a write of path replaces: path itself, or the end of its chain of symbolic links, so
// that the write goes through a link and keeps it. Nothing, with the reason, when what is there
// is not a regular file.
std::optional<fs::path> WriteTarget(const fs::path& path, std::string& problem) {
    constexpr int kMaxLinks = 40;  // the kernel's own limit on links followed
    fs::path target = path;
    for (int links = 0; links < kMaxLinks; ++links) {
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(target, ec);
        // symlink_status doesn't follow links, so a link is seen as itself. A missing file is a
        // valid target, which lets a write through a dangling link create the file it points to.
        if (!fs::exists(status) || fs::is_regular_file(status)) return target;
        if (!fs::is_symlink(status)) {
            problem = "not a regular file; left as it is";
            return std::nullopt;
        }
        const fs::path link = fs::read_symlink(target, ec);
        if (ec) {
            problem = "cannot follow the link: " + ec.message();
            return std::nullopt;
        }
        // A relative link counts from the folder holding it: /a/b pointing to "c" leads to /a/c.
        // Two links pointing at each other use up the rounds of the loop and end in the error
        // below.
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    problem = "too many symbolic links";
    return std::nullopt;
}

// Creates file, which must not exist, with text, flushed to the disk. On failure nothing is left
// and `error` holds errno (EEXIST when the file was there).
bool WriteNewFile(const fs::path& file, std::string_view text, int& error) {
    // O_EXCL makes the check for an existing file and its creation one step, so a file made by
    // someone else in the meantime is never overwritten.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno;
        return false;
    }
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    if (!ok) error = errno;
    // A failing close counts as a failed write, but it doesn't replace the errno of an earlier
    // failure.
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (!ok) ::unlink(file.c_str());
    return ok;
}

// Makes a rename in folder survive a power cut. Some file systems cannot sync folders; that
// does not make the write itself fail.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // EINVAL and EROFS are how a file system says it can't sync a folder, so they pass without a
    // warning.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
        const int error = errno;
        Log::Warning("Files: cannot sync folder {0}: {1}", folder.string(), std::strerror(error));
    }
    ::close(fd);
}

}  // namespace

// The path is made absolute at once, so a later change of working directory doesn't move the
// folder. An empty path removes the override and brings back the default.
void DataFolder::SetOverride(const fs::path& folder) {
    std::error_code ec;
    fs::path absolute = folder.empty() ? fs::path() : fs::absolute(folder, ec);
    const std::lock_guard lock(g_overrideMutex);
    g_override = ec ? folder : absolute;
}

fs::path DataFolder::Path() {
    fs::path folder;
    {
        // Held just for the copy, so no file system work happens under the lock.
        const std::lock_guard lock(g_overrideMutex);
        folder = g_override;
    }
    if (folder.empty()) folder = DefaultFolder();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        // Creates missing parents as well. On failure the path is still returned, and the caller
        // finds out when it uses a file in it.
        fs::create_directories(folder, ec);
        if (ec)
            Log::Error("DataFolder: cannot create {0}: {1}", folder.string(), ec.message());
    }
    return folder;
}

fs::path DataFolder::File(std::string_view name) { return Path() / name; }

std::optional<std::string> ReadAllText(const fs::path& path, std::uintmax_t limit) {
    // Non-blocking: opening a FIFO that no one writes to would otherwise wait for good.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        // A missing file is an ordinary answer and isn't logged; other errors are.
        if (error != ENOENT)
            Log::Warning("Files: cannot read {0}: {1}", path.string(), std::strerror(error));
        return std::nullopt;
    }
    auto refuse = [&](const std::string& why) -> std::optional<std::string> {
        Log::Warning("Files: cannot read {0}: {1}", path.string(), why);
        ::close(fd);
        return std::nullopt;
    };
    struct stat info {};
    // Checked on the open descriptor, so the answer is about the very file being read. Opening a
    // directory for reading succeeds, and it is turned away here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return refuse("not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > limit)
        return refuse("longer than " + std::to_string(limit) + " bytes");
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            const int error = errno;
            if (error == EINTR) continue;
            return refuse(std::strerror(error));
        }
        text.append(buffer, static_cast<std::size_t>(got));
        // The size is checked again while reading because the file may grow after fstat.
        if (text.size() > limit) return refuse("longer than " + std::to_string(limit) + " bytes");
    }
    ::close(fd);
    return text;
}

bool WriteAllTextAtomic(const fs::path& path, std::string_view text) {
    if (!path.has_filename()) {
        Log::Error("Files: cannot write {0}: not a file name", path.string());
        return false;
    }
    std::string problem;
    const std::optional<fs::path> target = WriteTarget(path, problem);
    if (!target) {
        Log::Error("Files: cannot write {0}: {1}", path.string(), problem);
        return false;
    }
    const fs::path folder = target->has_parent_path() ? target->parent_path() : fs::path(".");
    // The temporary file shares the target's folder because rename can't cross file systems. For
    // save.json the pattern is ".save.json.XXXXXX", whose last six characters mkostemp fills in.
    std::string temp = (folder / TemporaryPrefix(*target)).string() + "XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        Log::Error("Files: cannot write {0}: cannot create a temporary file: {1}", path.string(),
                   std::strerror(error));
        return false;
    }
    const char* failedStep = nullptr;
    int error = 0;
    // Keeps the first failure and its errno, so a later failing close can't hide why the write
    // failed. It must be called before anything else changes errno.
    auto fail = [&](const char* step) {
        if (failedStep) return;
        failedStep = step;
        error = errno;
    };
    if (!WriteAll(fd, text)) fail("write");
    else if (::fsync(fd) != 0) fail("flush");
    if (::close(fd) != 0) fail("close");
    if (!failedStep && ::rename(temp.c_str(), target->c_str()) != 0) fail("rename");
    if (failedStep) {
        ::unlink(temp.c_str());
        Log::Error("Files: cannot write {0}: {1} failed: {2}", path.string(), failedStep,
                   std::strerror(error));
        return false;
    }
    SyncFolder(folder);
    return true;
}

void RemoveStaleTemporaries(const fs::path& path, std::chrono::seconds minimumAge) {
    std::string problem;
    const std::optional<fs::path> target = WriteTarget(path, problem);
    if (!target) return;
    const fs::path folder = target->has_parent_path() ? target->parent_path() : fs::path(".");
    const std::string prefix = TemporaryPrefix(*target);
    const auto now = fs::file_time_type::clock::now();
    std::error_code ec;
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // For save.json the prefix has 11 characters, so only names of exactly 17 that start with
        // it qualify.
        if (name.size() != prefix.size() + kTemporaryTail || name.compare(0, prefix.size(), prefix))
            continue;
        std::error_code entryError;
        if (!it->is_regular_file(entryError)) continue;
        const auto written = it->last_write_time(entryError);
        // The minimum age spares the temporary file of a write still under way. Files are
        // collected first and removed afterwards, so the folder doesn't change while it is being
        // listed.
        if (!entryError && now - written >= minimumAge) stale.push_back(it->path());
    }
    for (const fs::path& file : stale) {
        if (fs::remove(file, ec))
            Log::Info("Files: removed {0}, left by a write that did not finish", file.string());
    }
}

std::optional<fs::path> CopyAside(const fs::path& path, std::string_view suffix) {
    const std::optional<std::string> original = ReadAllText(path);
    if (!original) {
        Log::Error("Files: cannot copy {0} aside: it cannot be read", path.string());
        return std::nullopt;
    }
    // With the suffix ".bad", save.json is copied to save.json.bad, then save.json.bad.1 and so on
    // up to .999.
    for (int n = 0; n < 1000; ++n) {
        fs::path copy = path;
        copy += suffix;
        if (n > 0) copy += "." + std::to_string(n);
        std::error_code ec;
        if (fs::exists(fs::symlink_status(copy, ec))) {
            // An identical copy is reused, so repeated calls for an unchanged file don't pile up.
            // The original's size is the read limit, since a longer file can't be equal.
            if (ReadAllText(copy, original->size()) == original) return copy;  // kept already
            continue;
        }
        int error = 0;
        if (WriteNewFile(copy, *original, error)) return copy;
        // Another writer took the name after the check above, so the next number is tried.
        if (error == EEXIST) continue;
        Log::Error("Files: cannot copy {0} aside: {1}", path.string(), std::strerror(error));
        return std::nullopt;
    }
    Log::Error("Files: cannot copy {0} aside: too many copies already", path.string());
    return std::nullopt;
}

bool FileExists(const fs::path& path) {
    std::error_code ec;
    // Follows links, so a link to a regular file counts; a folder or a path that can't be examined
    // gives false.
    return fs::is_regular_file(path, ec);
}

}  // namespace sc
