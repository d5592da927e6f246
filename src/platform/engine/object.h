#pragma once
// Identity of every engine object and the weak handles the game holds between objects.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

namespace sc {

/// Generational handle of an engine object: a slot of the object table and the generation the
/// slot had when the object took it. Generation 0 means no object.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool valid() const { return generation != 0; }
    auto operator<=>(const ObjectId&) const = default;
};

/// Base of game objects and components: owns a slot in the object table for its lifetime.
/// Once destroyed (Destroy at the end of a frame, DestroyImmediate or a scene load), the slot's
/// generation moves on and every handle to the object reads as null, even while its memory is
/// still held until the end of the frame.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId id() const { return id_; }
    /// False once the object has been destroyed.
    bool alive() const;

protected:
    /// Ends this object's identity: handles read null from now on. Called once by the engine.
    void Invalidate();
    friend class Engine;

private:
    ObjectId id_;
};

/// The object a handle names, or null once it has been destroyed.
Object* ResolveObject(ObjectId id);

/// Weak handle to an engine object: reads as null once the object is destroyed, never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? object->id() : ObjectId{}) {}
    Ref(T& object) : id_(object.id()) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : id_(other.id()) {}

    /// The object, or null when none was set or it has been destroyed.
    T* get() const { return static_cast<T*>(ResolveObject(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }

    /// The same object seen as another type, or null when it is not one.
    template <class U>
    Ref<U> as() const { return Ref<U>(dynamic_cast<U*>(get())); }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        // Two handles of destroyed objects both read null and so compare equal, as null does.
        const Object* pa = a.get();
        const Object* pb = b.get();
        return pa == pb;
    }

private:
    ObjectId id_;
};

}  // namespace sc

template <>
struct std::hash<sc::ObjectId> {
    size_t operator()(const sc::ObjectId& id) const noexcept {
        return std::hash<uint64_t>{}((uint64_t(id.generation) << 32) | id.index);
    }
};
