#pragma once
// One camera view recorded by the authoring tool: where the car was and how the camera stood.

#include <cstdint>

#include "platform/engine/fields.h"

namespace sc {

struct CameraValues {
    int32_t LevelNum = 0;       ///< level number the view was recorded in (1-based)
    float ZPosition = 0;        ///< car's world z, metres
    float YPosition = 0;        ///< car's world y, metres
    float Distance = 0;         ///< camera distance, metres
    float YRotation = 0;        ///< camera yaw, degrees
    float Height = 0;           ///< camera height, metres
    int32_t CameraValueID = 0;  ///< unique within a file; views are matched by it

    CameraValues() = default;
    CameraValues(int32_t ID, int32_t _levelNum, float zPosition, float yPosition, float distance,
                 float yRotation, float height)
        : LevelNum(_levelNum), ZPosition(zPosition), YPosition(yPosition), Distance(distance),
          YRotation(yRotation), Height(height), CameraValueID(ID) {}

    friend bool operator==(const CameraValues&, const CameraValues&) = default;

    static void Describe(Fields<CameraValues>& f) {
        f.add("LevelNum", &CameraValues::LevelNum)
            .add("ZPosition", &CameraValues::ZPosition)
            .add("YPosition", &CameraValues::YPosition)
            .add("Distance", &CameraValues::Distance)
            .add("YRotation", &CameraValues::YRotation)
            .add("Height", &CameraValues::Height)
            .add("CameraValueID", &CameraValues::CameraValueID);
    }
};

}  // namespace sc
