#pragma once
// Bullet's collision dispatcher, noting the manifolds it hands out. Physics-internal.

#include <algorithm>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace sc {

/// Notes every manifold made or emptied since the contact pass last read them: a manifold
/// the pass carries over unread (its objects asleep) must be the very one it read before, not
/// a new one that took the old one's memory.
class ContactDispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    btPersistentManifold* getNewManifold(const btCollisionObject* a, const btCollisionObject* b) override {
        btPersistentManifold* manifold = btCollisionDispatcher::getNewManifold(a, b);
        fresh_.push_back(manifold);
        return manifold;
    }
    void clearManifold(btPersistentManifold* manifold) override {
        btCollisionDispatcher::clearManifold(manifold);
        fresh_.push_back(manifold);
    }
    /// True for a manifold made or emptied since the last ForgetFresh().
    bool IsFresh(const btPersistentManifold* manifold) const {
        return std::find(fresh_.begin(), fresh_.end(), manifold) != fresh_.end();
    }
    void ForgetFresh() { fresh_.clear(); }

private:
    std::vector<const btPersistentManifold*> fresh_;
};

}  // namespace sc
