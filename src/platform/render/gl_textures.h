#pragma once
// OpenGL copies of the decoded textures, made the first time each is drawn. Needs a current
// context; the decoded textures outlive it (the asset cache keeps them).

#include <unordered_map>

#include "platform/ui/texture.h"

namespace sc {

class GlTextures {
public:
    GlTextures() = default;
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    /// The texture object for `texture`; a white texel for null or an empty texture.
    unsigned Get(const Texture* texture);
    /// Uploads RGBA pixels as a new texture object this cache owns.
    unsigned Upload(int width, int height, const unsigned char* rgba, bool mipmaps);

private:
    unsigned white_ = 0;
    std::unordered_map<const Texture*, unsigned> objects_;
};

}  // namespace sc
