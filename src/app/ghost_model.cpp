#include "app/ghost_model.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/template.h"
#include "platform/render/mesh_renderer.h"

namespace sc {
namespace {

// Paler than the car, so that it reads as a ghost even where its colours are dark.
constexpr float kPaleness = 0.35f;

Color Ghostly(Color color) {
    const float alpha = color.a;
    color = Lerp(color, Color::white, kPaleness);
    color.a = alpha;
    return color;
}

void CopyShapes(const MeshRenderer& from, GameObject& to, float alpha) {
    MeshRenderer& copy = to.AddComponent<MeshRenderer>();
    copy.shape = from.shape;
    copy.center = from.center;
    copy.rotation = from.rotation;
    copy.size = from.size;
    copy.drawMainShape = from.drawMainShape;
    copy.parts = from.parts;
    for (MeshPart& part : copy.parts) part.color = Ghostly(part.color);
    copy.material = from.material;
    copy.emissive = from.emissive;
    copy.color = Ghostly(from.color);
    copy.color.a *= alpha;
    copy.castShadows = false;
}

// Mirrors the shown part of the tree under `from` onto `to`.
void Mirror(const Transform& from, GameObject& to, float alpha) {
    if (const MeshRenderer* shapes = from.gameObject().GetComponent<MeshRenderer>();
        shapes && shapes->enabled())
        CopyShapes(*shapes, to, alpha);
    for (const Transform* child : from.children()) {
        if (!child->gameObject().activeSelf()) continue;
        GameObject& copy = GameObject::Create(child->gameObject().name(), &to.transform());
        copy.transform().SetLocalPositionAndRotation(child->localPosition(),
                                                     child->localRotation());
        copy.transform().SetLocalScale(child->localScale());
        Mirror(*child, copy, alpha);
    }
}

}  // namespace

GameObject& BuildGhostModel(const Template& car, float alpha) {
    // Under an inactive parent nothing of the car wakes: no body joins the physics world.
    GameObject& hidden = GameObject::Create("GhostSource");
    hidden.SetActive(false);
    const GameObject& source = Instantiate(car, &hidden.transform());
    GameObject& ghost = GameObject::Create("Ghost");
    ghost.SetActive(false);
    ghost.transform().SetLocalScale(source.transform().localScale());
    Mirror(source.transform(), ghost, alpha);
    Engine::Current().DestroyImmediate(hidden);
    return ghost;
}

}  // namespace sc
