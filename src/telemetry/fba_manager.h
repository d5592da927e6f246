#pragma once
// The one link to analytics, crash-report keys and remote configuration. At start-up (devices not
// of tier Low, online) it checks the service, fetches and activates the remote configuration,
// adds the remotely listed chipsets to the device filter and raises OnRemoteConfigLoaded, which
// starts advertising. That event is raised exactly once on every path, failures included, and
// at the latest kRemoteConfigWaitLimit seconds after start, so start-up never waits forever.
// Service answers arrive on the service thread and are handed whole to the main thread.

#include <string>

#include "core/base_component.h"
#include "core/game_events.h"
#include "platform/engine/routine.h"
#include "telemetry/event_state.h"

namespace sc {

class Analytics;
class LowEndDevices;
class RemoteConfig;
enum class DependencyStatus;

class FBAManager final : public BaseComponent {
public:
    static inline Ref<FBAManager> Instance;
    /// Seconds of real time after start within which OnRemoteConfigLoaded is raised whatever
    /// the services do.
    static constexpr double kRemoteConfigWaitLimit = 5;

    bool firebaseInitialized = false;
    bool firebase_remote_config_initialized = false;
    bool firebaseCompatible = true;  ///< the device tier is not Low
    /// OnRemoteConfigLoaded has been raised (the ad manager, enabled later, reads it).
    bool remoteConfigLoaded = false;
    OnRemoteConfigLoaded* OnRemoteConfigLoadedEvent = nullptr;
    LowEndDevices* LowEndDeviceData = nullptr;
    std::string remote_config_data;  ///< text of the remote value "devices_modules"

    void Awake() override;
    void Start() override;

    /// Level-start event; env_name is not used.
    void levelStart(const std::string& env_name, const std::string& levelName);
    void levelComplete(const std::string& env_name, const std::string& levelName);
    void levelFailed(const std::string& env_name, const std::string& levelName);
    /// "Level_" + levelName + "_CheckPoint", parameter env_name + "_CheckPoint_Level" =
    /// "CheckPoint_" + checkpointNum.
    void LevelCheckPoint(const std::string& env_name, const std::string& levelName,
                         int checkpointNum);
    /// The app-open event of this version.
    void GameStartEvent(const std::string& version);
    void SelectContent(const std::string& Name);
    /// Event eventName with the one parameter _parameterName = _parameterName + "_" + _value.
    void LogFirebaseEvent(const std::string& eventName, const std::string& _parameterName,
                          int _value);
    /// Sets the crash-report key named after _key, once the service is initialised.
    void SetCustomKey(EventState _key, const std::string& _value);
    /// A second fetch that only reports how it went.
    void FetchDataAsync();
    void DisplayRemoteConfigData();

    static void Describe(Fields<FBAManager>& f);

private:
    Routine StartUp();
    Routine RemoteConfigWatchdog();
    void InitializeFirebase();
    void HandleDependencyStatus(DependencyStatus status);
    void StartRemoteConfig();
    void HandleRemoteConfigActivated();
    void UpdateFilterList();
    void RaiseRemoteConfigLoaded();
    /// Sends one event if the device is online and the service initialised; false otherwise.
    bool Send(const std::string& name, const std::string& parameter = {},
              const std::string& value = {});
};

}  // namespace sc
