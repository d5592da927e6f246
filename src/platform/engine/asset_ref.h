#pragma once
// A template field naming an asset under the assets folder: "asset:materials/red.json", loaded
// through Resources::Load<T> and shared by every field that names it.

#include <memory>
#include <string>

namespace sc {

template <class T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::string path, std::shared_ptr<const T> asset)
        : path_(std::move(path)), asset_(std::move(asset)) {}

    /// The asset, or null when none was named or it could not be loaded.
    const T* get() const { return asset_.get(); }
    const T* operator->() const { return asset_.get(); }
    const T& operator*() const { return *asset_; }
    explicit operator bool() const { return asset_ != nullptr; }
    /// The asset path as the template wrote it, after "asset:".
    const std::string& path() const { return path_; }
    const std::shared_ptr<const T>& shared() const { return asset_; }

private:
    std::string path_;
    std::shared_ptr<const T> asset_;
};

}  // namespace sc
