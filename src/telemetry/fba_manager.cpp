#include "telemetry/fba_manager.h"

#include "core/persistent_instance.h"
#include "platform/engine/log.h"

namespace sc {

void FBAManager::Awake() { ClaimPersistentInstance(Instance, *this); }

void FBAManager::levelStart(const std::string& /*env_name*/, const std::string& levelName) {
    Log::Info("FBA_Event: levelStart: {0}", levelName);
    events.push_back(Format("level_start_{0}: level_name={0}", levelName));
}

void FBAManager::levelComplete(const std::string& env_name, const std::string& levelName) {
    Log::Info("FBA_Event: levelComplete Event: {0}", levelName);
    events.push_back(Format("{0}_Level_Complete_{1}: level_name={1}", env_name, levelName));
}

void FBAManager::levelFailed(const std::string& env_name, const std::string& levelName) {
    Log::Info("FBA_Event: levelFailed: {0}", levelName);
    events.push_back(Format("{0}_LevelFailed_{1}: level_name={1}", env_name, levelName));
}

void FBAManager::LevelCheckPoint(const std::string& env_name, const std::string& levelName,
                                 int checkpointNum) {
    Log::Info("FBA_Event: LevelCheckPoint: {0}", levelName);
    events.push_back(Format("Level_{0}_CheckPoint: {1}_CheckPoint_Level=CheckPoint_{2}", levelName,
                            env_name, checkpointNum));
}

void FBAManager::LogFirebaseEvent(const std::string& eventName, const std::string& _parameterName,
                                  int _value) {
    Log::Info("FBA_Event: LogFirebaseEvent: {0} - {1} - {2}", eventName, _parameterName, _value);
    events.push_back(Format("{0}: {1}={1}_{2}", eventName, _parameterName, _value));
}

void FBAManager::SetCustomKey(EventState _key, const std::string& _value) {
    customKeys[_key] = _value;
}

}  // namespace sc
