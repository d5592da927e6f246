/*
 * Keeps OpenGL copies of decoded textures, keyed by the address of the decoded texture. Get
 * uploads on the first request and answers from objects_ afterwards. A texture may be destroyed on
 * another thread, where no context can be assumed, so the listener only queues its address, and
 * the OpenGL delete waits until Get or DeleteCopiesOfDestroyed runs.
 */
#include "platform/render/gl_textures.h"

#include <epoxy/gl.h>

namespace sc {

GlTextures::GlTextures() {
    ListenForDestroyedTextures(this, [this](const Texture* texture) {
        const std::lock_guard lock(destroyedMutex_);
        // From here on the address is only a key to look up in objects_; the texture behind it is
        // never read again.
        destroyed_.push_back(texture);
        anyDestroyed_ = true;
    });
}

GlTextures::~GlTextures() {
    // Stops the notices before the members they write to are destroyed.
    StopListeningForDestroyedTextures(this);
    for (const auto& [texture, object] : objects_) glDeleteTextures(1, &object);
    if (white_) glDeleteTextures(1, &white_);
}

unsigned GlTextures::Upload(int width, int height, const unsigned char* rgba, bool mipmaps) {
    GLuint object = 0;
    glGenTextures(1, &object);
    glBindTexture(GL_TEXTURE_2D, object);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return object;
}

unsigned GlTextures::Get(const Texture* texture) {
    // Four bytes per pixel: a 2 x 2 texture with fewer than 16 bytes counts as empty, since the
    // upload would read past its end.
    if (!texture || texture->width <= 0 || texture->height <= 0 ||
        texture->rgba.size() < size_t(texture->width) * size_t(texture->height) * 4) {
        if (!white_) {
            const unsigned char white[4] = {255, 255, 255, 255};
            white_ = Upload(1, 1, white, false);
        }
        return white_;
    }
    // First, so that a new texture decoded where a destroyed one was gets its own copy.
    if (anyDestroyed_) DeleteCopiesOfDestroyed();
    auto it = objects_.find(texture);
    if (it != objects_.end()) return it->second;
    const unsigned object = Upload(texture->width, texture->height, texture->rgba.data(), true);
    objects_.emplace(texture, object);
    return object;
}

void GlTextures::DeleteCopiesOfDestroyed() {
    std::vector<const Texture*> destroyed;
    {
        // The lock covers only the swap, so a thread destroying a texture does not wait for
        // OpenGL. The flag is cleared under the same lock, so a later notice raises it again.
        const std::lock_guard lock(destroyedMutex_);
        destroyed.swap(destroyed_);
        anyDestroyed_ = false;
    }
    for (const Texture* texture : destroyed)
        if (auto it = objects_.find(texture); it != objects_.end()) {
            glDeleteTextures(1, &it->second);
            objects_.erase(it);
        }
}

}  // namespace sc
