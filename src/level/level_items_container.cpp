/*
 * Works in three phases that share the object's lists and light data. SetQualityPreference stores
 * the environment's light data and then applies quality, tier-bound objects and lighting in one
 * pass. During play, three events drive the rest: a broken prop is filed under its kind, a respawn
 * empties those files and builds copies from the templates, and the change to PreComplete starts a
 * routine that plays the finish effects one after another. The events are heard only between
 * OnEnable and OnDisable.
 */
#include "level/level_items_container.h"

#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/render_settings.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"

namespace sc {

void LevelItemsContainer::OnEnable() {
    // An event left unset is skipped, so the level works without it. Each listener added here has
    // its counterpart in OnDisable; one added without the other would keep calling a disabled
    // object.
    if (OnPropDestroyedEvent) OnPropDestroyedEvent->AddListener(*this, &LevelItemsContainer::AddPropItem);
    if (OnPlayerRespawnedEvent)
        OnPlayerRespawnedEvent->AddListener(*this, &LevelItemsContainer::RespawnPropItems);
    if (OnGameStateChangedEvent)
        OnGameStateChangedEvent->AddListener(*this, &LevelItemsContainer::HandleOnGameStateChangedEvent);
}

void LevelItemsContainer::OnDisable() {
    if (OnPropDestroyedEvent)
        OnPropDestroyedEvent->RemoveListener(*this, &LevelItemsContainer::AddPropItem);
    if (OnPlayerRespawnedEvent)
        OnPlayerRespawnedEvent->RemoveListener(*this, &LevelItemsContainer::RespawnPropItems);
    if (OnGameStateChangedEvent)
        OnGameStateChangedEvent->RemoveListener(*this,
                                                &LevelItemsContainer::HandleOnGameStateChangedEvent);
}

// Set-up.

MemoryQuality LevelItemsContainer::QualityForMemory(int megabytes) {
    // Each limit belongs to the row below it: 3499 MB gives level 0 at 30 frames without fog, 3500
    // MB adds the fog, and 4000 MB is the first size to get level 2 at 60 frames.
    if (megabytes < 3500) return {0, 30, false};
    if (megabytes < 4000) return {0, 30, true};
    return {2, 60, true};
}

void LevelItemsContainer::SetQualityPreference(const EnvironmentLight& env_light_data) {
    // Stored first because SetEnvironmentLightning, the last step, reads the member and takes no
    // argument.
    currentLevelLightData = env_light_data;
    const MemoryQuality quality = QualityForMemory(Device::systemMemorySize());
    // The player's own choice (the settings, the command line) outlasts the level's.
    if (!QualitySettings::chosenByPlayer) QualitySettings::SetQualityLevel(quality.qualityLevel);
    // Frame rate and fog follow the memory size even when the player has chosen the quality level.
    Application::targetFrameRate = quality.targetFrameRate;
    RenderSettings::fog = quality.fog;

    const DeviceTier tier = RecordedDeviceTier();
    for (const Ref<GameObject>& light : LightObjects)
        if (GameObject* object = light.get()) object->SetActive(tier != DeviceTier::Low);
    SetObjectsOnStart(tier);
    SetCameraTriggers(tier);
    // Silences the finish effects until the PreComplete routine plays them.
    StopFinishAreaParticles();
    SetEnvironmentLightning();
}

void LevelItemsContainer::SetObjectsOnStart(DeviceTier tier) {
    // The two lists are exact opposites: on a High device this one goes off and the next one on,
    // on any other tier the reverse. Empty references are skipped.
    for (const Ref<GameObject>& item : ObjectsToEnable)
        if (GameObject* object = item.get()) object->SetActive(tier != DeviceTier::High);
    for (const Ref<GameObject>& item : ObjectsToDisable)
        if (GameObject* object = item.get()) object->SetActive(tier == DeviceTier::High);
}

void LevelItemsContainer::SetCameraTriggers(DeviceTier tier) {
    for (const Ref<CameraTriggerObject>& item : cameraTriggers)
        if (CameraTriggerObject* trigger = item.get())
            trigger->gameObject().SetActive(trigger->ActiveOn(tier));
}

void LevelItemsContainer::StopFinishAreaParticles() {
    for (const Ref<ParticleSystem>& item : Finish_Area_Particles)
        if (ParticleSystem* effect = item.get()) effect->Stop();
}

void LevelItemsContainer::SetEnvironmentLightning() {
    RenderSettings::ambientSkyColor = currentLevelLightData.SkyColor;
    RenderSettings::ambientEquatorColor = currentLevelLightData.EquatorColor;
    RenderSettings::fogColor = currentLevelLightData.FogColor;
    RenderSettings::ambientGroundColor = currentLevelLightData.GroundColor;
    RenderSettings::fogStartDistance = currentLevelLightData.FogStartDistance;
    RenderSettings::fogEndDistance = currentLevelLightData.FogEndDistance;
    if (Camera* camera = Camera::main())
        camera->backgroundColor = currentLevelLightData.BackgroundColor;
    Light* sun = Light::sun();
    // An intensity of zero or less means that the environment brings no sun settings: the light
    // keeps its colour, strength and direction, while the ambient and fog values above have
    // already been applied.
    if (!sun || !(currentLevelLightData.SunIntensity > 0)) return;
    sun->color = currentLevelLightData.SunColor;
    sun->intensity = currentLevelLightData.SunIntensity;
    sun->transform().SetEulerAngles(currentLevelLightData.SunRotation);
}

// Finish.

void LevelItemsContainer::play_effects() {
    for (const Ref<ParticleSystem>& item : level_comp_) {
        ParticleSystem* effect = item.get();
        // An active object counts as already started, which makes a second call harmless to
        // running effects. Activation comes before the isPlaying test because it may start the
        // effect by itself; Play is then needed only if it did not.
        if (!effect || effect->gameObject().activeSelf()) continue;
        effect->gameObject().SetActive(true);
        if (!effect->isPlaying()) effect->Play();
    }
}

void LevelItemsContainer::HandleOnGameStateChangedEvent(GameState new_state) {
    if (new_state == GameState::PreComplete) StartCoroutine(EmitFinishAreaParticlesWithDelay());
}

Routine LevelItemsContainer::EmitFinishAreaParticlesWithDelay() {
    // A copy, so that a list changed meanwhile cannot move under the routine.
    const std::vector<Ref<ParticleSystem>> effects = Finish_Area_Particles;
    for (const Ref<ParticleSystem>& item : effects) {
        // The wait comes before each effect, the first included: with waitTime at 0.2 three
        // effects start about 0.2, 0.4 and 0.6 seconds after PreComplete. The reference is
        // resolved after the wait, so an effect that has gone by then is skipped, though its wait
        // still passes.
        co_await WaitForSeconds{waitTime};
        if (ParticleSystem* effect = item.get()) effect->Play();
    }
}

// Broken props.

void LevelItemsContainer::AddPropItem(PropType _proptype,
                                      std::shared_ptr<PropItemCoordinate> _coordinates) {
    if (!_coordinates) return;
    // The list is rebuilt without the reported record, which is then appended. Records are
    // compared by pointer, not by content: with A, B, C on file, reporting A again gives B, C, A,
    // whereas a new record with equal coordinates counts as a further prop.
    std::vector<std::shared_ptr<PropItemCoordinate>> list;
    if (auto found = Level_Prop_Items.find(_proptype); found != Level_Prop_Items.end())
        for (const auto& record : found->second)
            if (record != _coordinates) list.push_back(record);
    list.push_back(std::move(_coordinates));
    Level_Prop_Items[_proptype] = std::move(list);
}

void LevelItemsContainer::RespawnPropItems() {
    const int count = static_cast<int>(Level_Prop_Items.size());
    Log::Info("Respawning prop items count is {0}", count);
    // The kinds are copied out because the loop below erases map entries, and a prop breaking
    // meanwhile can insert some; iterating the map itself would not survive the erasure of the
    // current entry.
    std::vector<PropType> keys;
    for (const auto& entry : Level_Prop_Items) keys.push_back(entry.first);
    Log::Info("RespawnBrokenItems:{0}", count);
    if (count == 0) return;
    for (PropType kind : keys) {
        // Taken out first: a prop that breaks while the copies are made starts a new list.
        const std::vector<std::shared_ptr<PropItemCoordinate>> records =
            std::move(Level_Prop_Items[kind]);
        Level_Prop_Items.erase(kind);
        Log::Info("Coordinates found: {0}", static_cast<int>(records.size()));
        for (const auto& record : records) RespawnProp(kind, *record);
    }
}

void LevelItemsContainer::RespawnProp(PropType kind, const PropItemCoordinate& record) {
    Log::Info("Broken Object Key for Level {0} is {1}", gameObject().name(), kind);
    // A kind without an entry and an entry without a template both end as a null prop, which is
    // logged and left. This happens before the broken object is touched, so that one stays in the
    // scene.
    const TemplateRef* source = BreakableObjects.Find(kind);
    const Template* prop = source ? source->get() : nullptr;
    Log::Info("Trying to respawn: [{0}] Object [{1}] on [{2}] rotation [{3}]", kind,
              prop ? prop->file() : std::string("null"), record.propPosition, record.propRotation);
    if (!prop) {
        Log::Info("Item is null for {0}{1}", kind, gameObject().name());
        return;
    }
    // The broken object is switched off before the copy is created, so the two are never active
    // together in the same place.
    if (GameObject* broken = record.brokenProp.get()) {
        broken->SetActive(false);
        Destroy(*broken);
    }
    // A record without a parent falls back to the level root. The recorded position, rotation and
    // scale are applied as local values, so they are relative to whichever parent is picked here.
    Transform* parent = record.propParent ? record.propParent.get() : &transform();
    GameObject& copy = Instantiate(*prop, parent);
    copy.transform().SetLocalPosition(record.propPosition);
    copy.transform().SetLocalRotation(record.propRotation);
    copy.transform().SetLocalScale(record.propScale);
    copy.SetName("Retrieved _ " + copy.name());
    RetrievedProps.emplace_back(copy);
    Log::Info("Retrieved breakable Object: {0}", copy.name());
}

void LevelItemsContainer::Describe(Fields<LevelItemsContainer>& f) {
    // Level_Prop_Items and currentLevelLightData are not listed, as both are filled while the
    // level runs.
    f.add("final_pos", &LevelItemsContainer::final_pos)
        .add("start_pos", &LevelItemsContainer::start_pos)
        .add("cameraTriggers", &LevelItemsContainer::cameraTriggers)
        .add("level_comp_", &LevelItemsContainer::level_comp_)
        .add("LightObjects", &LevelItemsContainer::LightObjects)
        .add("ObjectsToEnable", &LevelItemsContainer::ObjectsToEnable)
        .add("ObjectsToDisable", &LevelItemsContainer::ObjectsToDisable)
        .add("Finish_Area_Particles", &LevelItemsContainer::Finish_Area_Particles)
        .add("RetrievedProps", &LevelItemsContainer::RetrievedProps)
        .add("OnPropDestroyedEvent", &LevelItemsContainer::OnPropDestroyedEvent)
        .add("OnPlayerRespawnedEvent", &LevelItemsContainer::OnPlayerRespawnedEvent)
        .add("OnGameStateChangedEvent", &LevelItemsContainer::OnGameStateChangedEvent)
        .add("BreakableObjects", &LevelItemsContainer::BreakableObjects)
        .add("waitTime", &LevelItemsContainer::waitTime);
    f.op("play_effects", &LevelItemsContainer::play_effects)
        .op("RespawnPropItems", &LevelItemsContainer::RespawnPropItems);
}

}  // namespace sc
