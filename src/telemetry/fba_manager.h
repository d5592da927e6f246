#pragma once
// The one link to analytics and crash-report keys. Created once at start-up and kept across scene
// loads, so that every scene can report. Until the analytics service is wired in, nothing is
// sent: the events and keys the game reports are kept in `events` and `customKeys`.

#include <map>
#include <string>
#include <vector>

#include "core/base_component.h"
#include "telemetry/event_state.h"

namespace sc {

class FBAManager final : public BaseComponent {
public:
    static inline Ref<FBAManager> Instance;

    /// Every analytics event reported, as "name" or "name: parameter=value", in order.
    std::vector<std::string> events;
    /// The last value of each crash-report key.
    std::map<EventState, std::string> customKeys;

    void Awake() override;

    /// Level-start event of the level named "Level_Start_" + number; env_name is not used.
    void levelStart(const std::string& env_name, const std::string& levelName);
    void levelComplete(const std::string& env_name, const std::string& levelName);
    void levelFailed(const std::string& env_name, const std::string& levelName);
    /// Event "Level_" + levelName + "_CheckPoint" with env_name + "_CheckPoint_Level" =
    /// "CheckPoint_" + checkpointNum.
    void LevelCheckPoint(const std::string& env_name, const std::string& levelName,
                         int checkpointNum);
    /// Event eventName with the one parameter _parameterName = _parameterName + "_" + _value.
    void LogFirebaseEvent(const std::string& eventName, const std::string& _parameterName,
                          int _value);
    /// Sets the crash-report key named after _key.
    void SetCustomKey(EventState _key, const std::string& _value);
};

}  // namespace sc
