#include "platform/engine/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/engine/log.h"

namespace sc {
namespace {

namespace fs = std::filesystem;

std::mutex g_overrideMutex;
fs::path g_override;

fs::path DefaultFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "stuntcar";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "stuntcar";
    std::error_code ec;
    fs::path fallback = fs::current_path(ec) / "stuntcar-data";
    static std::atomic<bool> warned{false};
    if (!warned.exchange(true))
        Log::Warning("DataFolder: neither XDG_DATA_HOME nor HOME is set; using {0}",
                     fallback.string());
    return fallback;
}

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

// Makes a rename in folder survive a power cut. Some file systems cannot sync folders; that
// does not make the write itself fail.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
        const int error = errno;
        Log::Warning("Files: cannot sync folder {0}: {1}", folder.string(), std::strerror(error));
    }
    ::close(fd);
}

}  // namespace

void DataFolder::SetOverride(const fs::path& folder) {
    std::error_code ec;
    fs::path absolute = folder.empty() ? fs::path() : fs::absolute(folder, ec);
    const std::lock_guard lock(g_overrideMutex);
    g_override = ec ? folder : absolute;
}

fs::path DataFolder::Path() {
    fs::path folder;
    {
        const std::lock_guard lock(g_overrideMutex);
        folder = g_override;
    }
    if (folder.empty()) folder = DefaultFolder();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec)
            Log::Error("DataFolder: cannot create {0}: {1}", folder.string(), ec.message());
    }
    return folder;
}

fs::path DataFolder::File(std::string_view name) { return Path() / name; }

std::optional<std::string> ReadAllText(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error != ENOENT)
            Log::Warning("Files: cannot read {0}: {1}", path.string(), std::strerror(error));
        return std::nullopt;
    }
    std::string text;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        Log::Warning("Files: cannot read {0}: not a regular file", path.string());
        ::close(fd);
        return std::nullopt;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            const int error = errno;
            if (error == EINTR) continue;
            Log::Warning("Files: cannot read {0}: {1}", path.string(), std::strerror(error));
            ::close(fd);
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

bool WriteAllTextAtomic(const fs::path& path, std::string_view text) {
    if (!path.has_filename()) {
        Log::Error("Files: cannot write {0}: not a file name", path.string());
        return false;
    }
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::string temp = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        Log::Error("Files: cannot write {0}: cannot create a temporary file: {1}", path.string(),
                   std::strerror(error));
        return false;
    }
    const char* failedStep = nullptr;
    int error = 0;
    auto fail = [&](const char* step) {
        if (failedStep) return;
        failedStep = step;
        error = errno;
    };
    if (!WriteAll(fd, text)) fail("write");
    else if (::fsync(fd) != 0) fail("flush");
    if (::close(fd) != 0) fail("close");
    if (!failedStep && ::rename(temp.c_str(), path.c_str()) != 0) fail("rename");
    if (failedStep) {
        ::unlink(temp.c_str());
        Log::Error("Files: cannot write {0}: {1} failed: {2}", path.string(), failedStep,
                   std::strerror(error));
        return false;
    }
    SyncFolder(folder);
    return true;
}

std::optional<fs::path> CopyAside(const fs::path& path, std::string_view suffix) {
    for (int n = 0; n < 1000; ++n) {
        fs::path copy = path;
        copy += suffix;
        if (n > 0) copy += "." + std::to_string(n);
        std::error_code ec;
        if (fs::copy_file(path, copy, fs::copy_options::none, ec)) return copy;
        if (ec != std::errc::file_exists) {
            Log::Error("Files: cannot copy {0} aside: {1}", path.string(), ec.message());
            return std::nullopt;
        }
    }
    Log::Error("Files: cannot copy {0} aside: too many copies already", path.string());
    return std::nullopt;
}

bool FileExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace sc
