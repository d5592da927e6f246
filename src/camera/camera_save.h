#pragma once
// The camera-coordinates file's record: the views of one level, as
// {"CameraCoordinates":[{"LevelNum":3,"ZPosition":..,"YPosition":..,"Distance":..,
// "YRotation":..,"Height":..,"CameraValueID":0}, ...]}, written without indentation.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "camera/camera_values.h"

namespace sc {

struct CameraSave {
    std::vector<CameraValues> CameraCoordinates;  ///< the views, in the order recorded

    /// Appends the view unless one with its CameraValueID is already in the list.
    void AddCameraCoordinate(const CameraValues& _cameraValue);
    /// True when a view with this identifier is in the list.
    bool Contains(int32_t cameraValueId) const;

    /// The file's text for this record.
    std::string ToJson() const;
    /// The record a file's text holds; nothing, logged with `file` as the place, when the text
    /// is not such a record. Entries that cannot be read are reported and skipped; `whole`, when
    /// given, tells whether everything was read.
    static std::optional<CameraSave> FromJson(std::string_view text, std::string file,
                                              bool* whole = nullptr);

    static void Describe(Fields<CameraSave>& f) {
        f.add("CameraCoordinates", &CameraSave::CameraCoordinates);
    }
};

}  // namespace sc
