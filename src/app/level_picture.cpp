#include "app/level_picture.h"

#include <vector>

#include "core/game_manager.h"
#include "level/level_items_container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

namespace sc {
namespace {

struct Framing {
    float along;     ///< where the view aims, as a fraction of the way from start to finish
    float side;      ///< metres off the course, on the side the gameplay camera films from
    float height;    ///< metres above the aimed point
    float back;      ///< metres behind the aimed point, along the course
    float fieldOfView;
};

constexpr Framing kLevelView{0.3f, 42, 20, 34, 50};
constexpr Framing kEnvironmentView{0.4f, 70, 38, 55, 55};

}  // namespace

bool FrameLevelPicture(PictureView view) {
    const GameManager* game = GameManager::Instance.get();
    const LevelItemsContainer* level = game ? game->GetCurrentLevelObject() : nullptr;
    Camera* camera = Camera::main();
    if (!level || !level->start_pos || !level->final_pos || !camera) {
        Log::Error("Level picture: no level with a start, a finish and a camera to draw");
        return false;
    }
    const std::vector<Canvas*> canvases = Canvas::Sorted();
    for (Canvas* canvas : canvases) canvas->gameObject().SetActive(false);

    const Framing frame = view == PictureView::Level ? kLevelView : kEnvironmentView;
    const Vec3 start = level->start_pos->position();
    const Vec3 finish = level->final_pos->position();
    const Vec3 aim = start + (finish - start) * frame.along;
    camera->transform().SetPosition(aim + Vec3(frame.side, frame.height, -frame.back));
    camera->transform().LookAt(aim);
    camera->fieldOfView = frame.fieldOfView;
    camera->farClipPlane = std::max(camera->farClipPlane, 1500.0f);
    return true;
}

}  // namespace sc
