/*
 * Turns files under a root folder into shared typed objects. A load looks in the cache, then
 * checks the path, reads the bytes, runs the loader registered for the type and stores the result.
 * Failures are logged but not cached, so the next request tries again. One mutex guards root,
 * loaders and cache, and is released while files are read and loaders run. A type's loader must be
 * registered before its first load.
 */
#include "platform/engine/resources.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/engine/files.h"
#include "platform/engine/log.h"

namespace sc {
namespace {

struct Registry {
    std::mutex mutex;
    std::filesystem::path root = STUNTCAR_ASSETS_DIR;
    std::map<std::type_index, std::function<std::shared_ptr<const void>(
                                  std::string_view, const std::string&)>>
        loaders;
    // The type is part of the key, so one file loaded as two types gives two entries.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

// A relative path with no ".." segment and no NUL byte.
bool IsSafe(std::string_view path) {
    // Joining an absolute path to the root would replace the root altogether, hence the check for
    // a leading slash.
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos)
        return false;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        // Whole segments are compared: "a/../b" is refused at its second segment, while "a/..b"
        // passes.
        if (path.substr(0, slash) == "..") return false;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return true;
}

enum class ReadResult { Read, Refused, Missing };

// The asset's bytes into bytes, logging nothing: each caller logs its one line.
ReadResult Read(std::string_view path, std::string& bytes) {
    if (!IsSafe(path)) return ReadResult::Refused;
    // Root() locks the registry mutex, which is not recursive, so callers must not hold it here.
    auto text = ReadAllText(Resources::Root() / path);
    if (!text) return ReadResult::Missing;
    bytes = std::move(*text);
    return ReadResult::Read;
}

void LogFailure(ReadResult result, std::string_view path) {
    if (result == ReadResult::Refused) Log::Error("Resources: refused asset path {0}", path);
    else Log::Error("Resources: missing asset {0}", path);
}

}  // namespace

// Affects later reads only; assets already cached from the former folder stay.
void Resources::SetRoot(const std::filesystem::path& folder) {
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    r.root = folder;
}

std::filesystem::path Resources::Root() {
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    return r.root;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::string bytes;
    const ReadResult result = Read(path, bytes);
    if (result != ReadResult::Read) {
        LogFailure(result, path);
        return std::nullopt;
    }
    return bytes;
}

void Resources::Register(std::type_index type, AnyLoader loader) {
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    r.loaders.insert_or_assign(type, std::move(loader));
}

std::shared_ptr<const void> Resources::LoadAny(std::type_index type, std::string_view path) {
    Registry& r = registry();
    // A copy, so that a Register or Clear on another thread cannot destroy the loader while it
    // runs.
    AnyLoader loader;
    {
        const std::lock_guard lock(r.mutex);
        if (const auto it = r.cache.find({type, std::string(path)}); it != r.cache.end())
            return it->second;
        if (const auto it = r.loaders.find(type); it != r.loaders.end()) loader = it->second;
    }
    if (!loader) {
        Log::Error("Resources: no loader for the type of asset {0}", path);
        return nullptr;
    }
    std::string bytes;
    ReadResult result = Read(path, bytes);
    std::shared_ptr<const void> asset;
    if (result == ReadResult::Read) {
        // Loaders may load further assets, so none runs under the lock.
        try {
            asset = loader(path, bytes);
        } catch (...) {
            asset = nullptr;
        }
        if (!asset) result = ReadResult::Missing;
    }
    if (!asset) {
        LogFailure(result, path);
        return nullptr;
    }
    const std::lock_guard lock(r.mutex);
    // Another thread may have built the same asset meanwhile; everyone shares the first.
    return r.cache.try_emplace({type, std::string(path)}, std::move(asset)).first->second;
}

void Resources::ReleaseUnused() {
    Registry& r = registry();
    for (;;) {
        std::vector<std::shared_ptr<const void>> released;  // destroyed outside the lock
        {
            const std::lock_guard lock(r.mutex);
            // A count of 1 means only the cache holds the asset, and no load can hand out another
            // reference while the lock is held. With a material holding a texture, the first pass
            // frees the material, the second the texture, and the third finds nothing and returns.
            for (auto it = r.cache.begin(); it != r.cache.end();)
                if (it->second.use_count() == 1) {
                    released.push_back(std::move(it->second));
                    it = r.cache.erase(it);
                } else {
                    ++it;
                }
        }
        if (released.empty()) return;
        // Releasing a material may leave its texture held only by the cache: look again.
    }
}

// The root stays, and assets held elsewhere live on, but loaders must be registered again before
// the next load.
void Resources::Clear() {
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    r.cache.clear();
    r.loaders.clear();
}

}  // namespace sc
