#pragma once
// OpenGL copies of the decoded textures, made the first time each is drawn and deleted once
// the decoded texture is gone (the asset cache lets go of a level's textures when its scene
// is unloaded). Needs a current context.

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/ui/texture.h"

namespace sc {

class GlTextures {
public:
    GlTextures();
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    /// The texture object for `texture`; a white texel for null or an empty texture.
    unsigned Get(const Texture* texture);
    /// Uploads RGBA pixels as a new texture object this cache owns.
    unsigned Upload(int width, int height, const unsigned char* rgba, bool mipmaps);
    /// Deletes the copies of textures destroyed since (Get does it too, before it looks).
    void DeleteCopiesOfDestroyed();
    /// Copies of decoded textures held now.
    int count() const { return static_cast<int>(objects_.size()); }

private:
    unsigned white_ = 0;
    std::unordered_map<const Texture*, unsigned> objects_;
    std::mutex destroyedMutex_;  // textures may be destroyed on any thread
    std::vector<const Texture*> destroyed_;
    std::atomic<bool> anyDestroyed_{false};
};

}  // namespace sc
