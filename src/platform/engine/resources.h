#pragma once
// Read-only game data under the assets folder: scenes, templates, images, sound banks. Asset
// paths are relative to that folder ("levels/level_01.json"); absolute paths and ".." are
// refused, so data files cannot reach outside it. Safe from any thread.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace sc {

class Resources {
public:
    /// Builds a T from the bytes of the asset at path; null when they do not make one.
    template <class T>
    using Loader =
        std::function<std::shared_ptr<const T>(std::string_view path, const std::string& bytes)>;

    /// The assets folder; set by the runner, by default the one of the source tree built from.
    static void SetRoot(const std::filesystem::path& folder);
    static std::filesystem::path Root();

    /// The whole asset at path, or nothing (logged) when the path is refused or the file missing.
    static std::optional<std::string> LoadText(std::string_view path);

    /// Makes Load<T> build its assets with loader (replacing any earlier one for T).
    template <class T>
    static void RegisterLoader(Loader<T> loader) {
        Register(typeid(T), [loader = std::move(loader)](std::string_view path,
                                                         const std::string& bytes) {
            return std::shared_ptr<const void>(loader(path, bytes));
        });
    }

    /// The T at path, built once and then shared; null with the line "Resources: missing asset
    /// <path>" when the file is missing or the loader fails.
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        return std::static_pointer_cast<const T>(LoadAny(typeid(T), path));
    }

    /// Drops every cached asset nothing outside the cache holds, and what only they held (a
    /// material's texture); the engine calls it at the end of a frame that unloaded a scene.
    static void ReleaseUnused();

    /// Forgets every cached asset and registered loader.
    static void Clear();

private:
    using AnyLoader =
        std::function<std::shared_ptr<const void>(std::string_view path, const std::string& bytes)>;
    static void Register(std::type_index type, AnyLoader loader);
    static std::shared_ptr<const void> LoadAny(std::type_index type, std::string_view path);
};

}  // namespace sc
