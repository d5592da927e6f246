#pragma once
// The main menu's companion of the sound manager: on entering the menu it ends whatever the
// level left playing, makes the menu music and looks up the buses, plays the intro jingle on the first visit of the run, starts the music,
// and stores the settings sliders' volumes in the save record.

#include "core/base_component.h"

namespace sc {

class SoundController final : public BaseComponent {
public:
    static inline Ref<SoundController> Instance;

    void Awake() override;
    void Start() override;

    /// Save record music_slider := volumeRatio (0..1), then the record is saved.
    void SetMusicVolume(float volumeRatio);
    /// Save record sound_slider := volumeRatio (0..1), then the record is saved.
    void SetSoundVolume(float volumeRatio);

    /// True once the menu intro jingle played in this run of the game.
    static inline bool introPlayed = false;

    static void Describe(Fields<SoundController>& f);
};

}  // namespace sc
