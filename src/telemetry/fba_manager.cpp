/*
 * Brings up analytics and remote configuration in a chain of asynchronous steps, and sends game
 * events once the dependency check has passed. Start runs two routines side by side: one leads
 * through check, fetch, activation and the reading of the chipset list, the other is a time limit.
 * Both end in RaiseRemoteConfigLoaded, whose flag lets the first arrival alone raise the event.
 * Service callbacks reach the manager's state only through a post to the main thread, so its flags
 * need no lock.
 */
#include "telemetry/fba_manager.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "core/persistent_instance.h"
#include "platform/analytics/analytics_services.h"
#include "platform/device/device.h"
#include "platform/engine/log.h"
#include "telemetry/low_end_devices.h"

namespace sc {
namespace {

constexpr const char* kDevicesModules = "devices_modules";
constexpr const char* kCannotInitialize = "Firebase app some issue , can't Initialize";

Analytics& Service() { return AnalyticsServices::Current().analytics; }
RemoteConfig& Remote() { return AnalyticsServices::Current().remoteConfig; }

}  // namespace

void FBAManager::Awake() {
    // A copy that fails the claim keeps its default fields, and Start tests Instance again so that
    // the copy launches no routine.
    if (!ClaimPersistentInstance(Instance, *this)) return;
    firebaseCompatible = RecordedDeviceTier() != DeviceTier::Low;
    LowEndDeviceData = &LowEndDevices::Shared();
}

void FBAManager::Start() {
    if (Instance.get() != this) return;
    Log::Info("CheckDeviceChipsetForInitialization(): Device Memory: [{0}]", Device::localDateTime());
    StartCoroutine(StartUp());
    StartCoroutine(RemoteConfigWatchdog());
}

Routine FBAManager::StartUp() {
    co_await WaitForSeconds{0.2};
    InitializeFirebase();
}

Routine FBAManager::RemoteConfigWatchdog() {
    co_await WaitForSecondsRealtime{kRemoteConfigWaitLimit};
    // The other routine has raised the event in time, so there is nothing left to do.
    if (remoteConfigLoaded) co_return;
    Log::Warning("FBAManager: no remote configuration after {0} s; going on with the stored defaults",
                 kRemoteConfigWaitLimit);
    // An answer that comes after this still fills the device filter, but its own raise is stopped
    // by the flag.
    RaiseRemoteConfigLoaded();
}

void FBAManager::InitializeFirebase() {
    // Offline or on a Low device the event is raised at once. firebaseInitialized stays false, so
    // Send drops events for the rest of the run, even if the network returns.
    if (!Device::networkReachable() || !firebaseCompatible) {
        Log::Info("Firebase Else");
        RaiseRemoteConfigLoaded();
        return;
    }
    // Catches only what CheckDependencies throws during the call itself; a failure reported later
    // arrives as a status.
    try {
        Service().CheckDependencies([self = Ref<FBAManager>(this)](DependencyStatus status) {
            PostToMainThread([self, status] {
                // The manager may be gone by the time the posted call runs, so the Ref is tested
                // here and not when the answer arrives.
                if (FBAManager* manager = self.get()) manager->HandleDependencyStatus(status);
            });
        });
    } catch (const std::exception&) {
        RaiseRemoteConfigLoaded();
        Log::Error(kCannotInitialize);
    }
}

void FBAManager::HandleDependencyStatus(DependencyStatus status) {
    if (status != DependencyStatus::Available) {
        Log::Error("Could not resolve all Firebase dependencies: {0}", status);
        RaiseRemoteConfigLoaded();  // start-up goes on without the service
    } else {
        Service().SetCollectionEnabled(true);
        // Must be set before GameStartEvent below, because Send refuses events while it is false.
        firebaseInitialized = true;
        StartRemoteConfig();
        GameStartEvent(Device::version());
    }
    Log::Info("Firebase Init result: {0}", status);
}

void FBAManager::StartRemoteConfig() {
    const Ref<FBAManager> self(this);
    RemoteConfig& remote = Remote();
    // Activation follows the fetch whatever its result, so a failed fetch still leads to
    // HandleRemoteConfigActivated and the event.
    remote.FetchAsync(0, [self, &remote](bool /*fetched: a failed fetch keeps the active values*/) {
        remote.ActivateAsync([self](bool /*changed*/) {
            PostToMainThread([self] {
                if (FBAManager* manager = self.get()) manager->HandleRemoteConfigActivated();
            });
        });
    });
}

void FBAManager::HandleRemoteConfigActivated() {
    firebase_remote_config_initialized = true;
    // Stored before UpdateFilterList, which parses this field and takes no argument.
    remote_config_data = Remote().GetValue(kDevicesModules).text;
    UpdateFilterList();
    Log::Info("Remote Config FetchedData {0}", remote_config_data);
}

void FBAManager::UpdateFilterList() {
    // With exceptions switched off, empty or malformed text gives a discarded value, which is not
    // an object and so ends in the warning.
    const auto modules = nlohmann::json::parse(remote_config_data, nullptr, false);
    if (!modules.is_object()) {
        Log::Warning("Remote Config: devices_modules is not a JSON object: [{0}]", remote_config_data);
    } else if (LowEndDeviceData) {
        // Only the string "true" counts: {"a":"true","b":true,"c":"false"} adds a alone, since the
        // value of b is a boolean.
        for (const auto& [name, value] : modules.items())
            if (value.is_string() && value.get<std::string>() == "true")
                LowEndDeviceData->AddDeviceData(name);
    }
    // Raised after the filter is filled, so a listener that asks it already sees the remote names;
    // bad JSON raises the event too.
    RaiseRemoteConfigLoaded();
    DisplayRemoteConfigData();
}

void FBAManager::RaiseRemoteConfigLoaded() {
    if (remoteConfigLoaded) return;
    // Set before the event is invoked, so a listener that leads back here cannot raise it a second
    // time.
    remoteConfigLoaded = true;
    if (OnRemoteConfigLoadedEvent) OnRemoteConfigLoadedEvent->InvokeEvent();
}

bool FBAManager::Send(const std::string& name, const std::string& parameter,
                      const std::string& value) {
    // The network is tested for each event, and an event refused here is dropped, not queued.
    if (!Device::networkReachable() || !firebaseInitialized) return false;
    try {
        EventParameters parameters;
        // An empty parameter name sends the event bare, as GameStartEvent does; a value given with
        // it would be ignored.
        if (!parameter.empty()) parameters.emplace_back(parameter, value);
        Service().LogEvent(name, std::move(parameters));
    } catch (const std::exception&) {
        Log::Error(kCannotInitialize);
        return false;
    }
    return true;
}

void FBAManager::levelStart(const std::string& /*env_name*/, const std::string& levelName) {
    Log::Info("FBA_Event: levelStart: {0}", levelName);
    Send(Format("{0}_{1}", Analytics::kEventLevelStart, levelName), Analytics::kParameterLevelName,
         levelName);
}

void FBAManager::levelComplete(const std::string& env_name, const std::string& levelName) {
    Log::Info("FBA_Event: levelComplete Event: {0}", levelName);
    // For env_name "Desert" and levelName "3" the event is "Desert_Level_Complete_3".
    Send(Format("{0}_Level_Complete_{1}", env_name, levelName), Analytics::kParameterLevelName,
         levelName);
}

void FBAManager::levelFailed(const std::string& env_name, const std::string& levelName) {
    Log::Info("FBA_Event: levelFailed: {0}", levelName);
    Send(Format("{0}_LevelFailed_{1}", env_name, levelName), Analytics::kParameterLevelName,
         levelName);
}

void FBAManager::LevelCheckPoint(const std::string& env_name, const std::string& levelName,
                                 int checkpointNum) {
    Log::Info("FBA_Event: LevelCheckPoint: {0}", levelName);
    // The checkpoint number travels in the value, so the checkpoints of one level share a single
    // event name.
    Send(Format("Level_{0}_CheckPoint", levelName), Format("{0}_CheckPoint_Level", env_name),
         Format("CheckPoint_{0}", checkpointNum));
}

void FBAManager::GameStartEvent(const std::string& version) {
    Log::Info("FBA_Event: GameStartEvent Event: {0}", version);
    Send(Format("{0}_{1}", Analytics::kEventAppOpen, version));
}

void FBAManager::SelectContent(const std::string& Name) {
    Log::Info("FBA_Event: SelectContent Event: {0}", Name);
    Send(Name, Analytics::kParameterContentType, Name);
}

// With _parameterName "coins" and _value 5 the parameter coins carries the text "coins_5".
void FBAManager::LogFirebaseEvent(const std::string& eventName, const std::string& _parameterName,
                                  int _value) {
    Log::Info("FBA_Event: LogFirebaseEvent: {0} - {1} - {2}", eventName, _parameterName, _value);
    // Guarded as every other event, so nothing is sent on a Low device or before initialisation.
    Send(eventName, _parameterName, Format("{0}_{1}", _parameterName, _value));
}

void FBAManager::SetCustomKey(EventState _key, const std::string& _value) {
    // Unlike Send, this asks only for initialisation and not for the network.
    if (!firebaseInitialized) return;
    CrashReporter::SetCustomKey(std::string(EnumName(_key)), _value);
}

// Activates what it fetched but neither reads remote_config_data again nor touches the device
// filter or the loaded event.
void FBAManager::FetchDataAsync() {
    Log::Info("Fetching data...");
    const Ref<FBAManager> self(this);
    RemoteConfig& remote = Remote();
    remote.FetchAsync(0, [self](bool fetched) {
        PostToMainThread([self, fetched] {
            if (!self) return;
            Log::Info(fetched ? "Fetch completed successfully!" : "Fetch encountered an error.");
            const RemoteConfig::FetchInfo info = Remote().info();
            Log::Info("Fetch complete status {0}", info.status);
            switch (info.status) {
                case LastFetchStatus::Success:
                    // The time is captured by value, because info is a local that may be gone when
                    // the activation answers.
                    Remote().ActivateAsync([fetchTime = info.fetchTime](bool) {
                        Log::Info("Remote data loaded and ready (last fetch time {0}).", fetchTime);
                    });
                    break;
                case LastFetchStatus::Failure:
                    if (info.failureReason == FetchFailureReason::Throttled)
                        Log::Info("Fetch throttled until {0}", info.throttledEndTime);
                    else
                        Log::Info("Fetch failed for unknown reason");
                    break;
                case LastFetchStatus::Pending: Log::Info("Latest Fetch call still pending."); break;
            }
        });
    });
}

void FBAManager::DisplayRemoteConfigData() {
    Log::Info("Current Data:devices_modules:[{0}]", Remote().GetValue(kDevicesModules).text);
}

// LowEndDeviceData is left out because Awake fills it in.
void FBAManager::Describe(Fields<FBAManager>& f) {
    f.add("OnRemoteConfigLoadedEvent", &FBAManager::OnRemoteConfigLoadedEvent);
    f.op("FetchDataAsync", &FBAManager::FetchDataAsync)
        .op("DisplayRemoteConfigData", &FBAManager::DisplayRemoteConfigData);
}

}  // namespace sc
