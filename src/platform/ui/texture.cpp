/*
 * Keeps one callback per owner in a shared, mutex-guarded table and calls them all from the
 * texture's destructor.
 */
#include "platform/ui/texture.h"

#include <map>
#include <mutex>

namespace sc {
namespace {

struct Listeners {
    std::mutex mutex;
    std::map<const void*, std::function<void(const Texture*)>> byOwner;
};

Listeners& listeners() {
    static Listeners instance;
    return instance;
}

}  // namespace

Texture::~Texture() {
    Listeners& l = listeners();
    // The lock is held during the calls, so a listener must not register, unregister or destroy
    // another texture, which would lock the same mutex again.
    const std::lock_guard lock(l.mutex);
    for (const auto& [owner, listener] : l.byOwner) listener(this);
}

void ListenForDestroyedTextures(const void* owner, std::function<void(const Texture*)> listener) {
    Listeners& l = listeners();
    const std::lock_guard lock(l.mutex);
    l.byOwner.insert_or_assign(owner, std::move(listener));
}

void StopListeningForDestroyedTextures(const void* owner) {
    Listeners& l = listeners();
    const std::lock_guard lock(l.mutex);
    l.byOwner.erase(owner);
}

}  // namespace sc
