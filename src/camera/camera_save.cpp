/*
 * Turns a list of camera views into JSON text and back. Writing names each key by hand, while
 * reading parses the text and then fills a record from field descriptions, so a renamed or added
 * field has to be changed on both sides.
 */
#include "camera/camera_save.h"

#include <algorithm>
#include <memory>

#include "platform/engine/field_reader.h"
#include "platform/engine/json_writer.h"
#include "platform/engine/log.h"
#include "platform/engine/template.h"

namespace sc {

bool CameraSave::Contains(int32_t cameraValueId) const {
    return std::any_of(CameraCoordinates.begin(), CameraCoordinates.end(),
                       [&](const CameraValues& v) { return v.CameraValueID == cameraValueId; });
}

// The first view with an identifier stays; a later one is dropped without a report.
void CameraSave::AddCameraCoordinate(const CameraValues& _cameraValue) {
    if (!Contains(_cameraValue.CameraValueID)) CameraCoordinates.push_back(_cameraValue);
}

std::string CameraSave::ToJson() const {
    JsonWriter w;
    w.BeginObject().Key("CameraCoordinates").BeginArray();
    for (const CameraValues& v : CameraCoordinates) {
        w.BeginObject()
            .Key("LevelNum").Int(v.LevelNum)
            .Key("ZPosition").Float(v.ZPosition)
            .Key("YPosition").Float(v.YPosition)
            .Key("Distance").Float(v.Distance)
            .Key("YRotation").Float(v.YRotation)
            .Key("Height").Float(v.Height)
            .Key("CameraValueID").Int(v.CameraValueID)
            .EndObject();
    }
    w.EndArray().EndObject();
    return w.text();
}

std::optional<CameraSave> CameraSave::FromJson(std::string_view text, std::string file,
                                               bool* whole) {
    const std::unique_ptr<Template> parsed = Template::Parse(std::move(file), text);
    // Leaves whole untouched, so a caller that passes it sets it to false beforehand, as
    // CameraManager does.
    if (!parsed) return std::nullopt;
    // Built on the first call and reused, since the field list is the same for every record.
    static const std::vector<FieldInfo> fields = [] {
        Fields<CameraSave> f;
        Describe(f);
        return f.fields();
    }();
    CameraSave save;
    FieldReader reader(*parsed);
    reader.ReadRecord(&save, fields, parsed->root(), "CameraSave");
    if (whole) *whole = reader.problems() == 0;
    return save;
}

}  // namespace sc
