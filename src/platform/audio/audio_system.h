#pragma once
// The event-based audio middleware the game talks to. It reads the sound banks, keeps the event
// instances and the buses, and mixes what plays on the game's clock into one output: the sound
// device, a WAV file, or nothing. Everything runs on the main thread; only the rendering of the
// sounds for a device (the short ones ahead of time, a long one when an instance of it is made)
// runs on workers.
//
// Each frame the runner calls Update with the frame's unscaled seconds: fades and one-shots run on
// that clock, so they end while the game is paused (time scale 0) too.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_handles.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/sound_bank.h"

namespace sc {

/// One sound that started: a one-shot or an instance's start, at a time of the mix clock.
struct SoundRecord {
    double seconds = 0;  ///< mix clock, seconds of unscaled time since the audio system started
    std::string path;
    bool oneShot = false;
};

class AudioSystem {
public:
    /// The system the game plays through; made with no output and the shipped banks on first
    /// use when no runner installed one.
    static AudioSystem& Current();
    /// Makes a new current system playing into output (null: none), with the shipped banks.
    static AudioSystem& Install(std::unique_ptr<AudioOutput> output);
    /// Ends the current system, closing its output (a WAV file is finished here).
    static void Shutdown();

    explicit AudioSystem(std::unique_ptr<AudioOutput> output);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Reads the bank index from the assets folder (once); logs and stays silent when it is bad.
    void LoadBanks(std::string_view indexPath = "audio/banks.json");
    /// Adds one bank from text, for tests and tools.
    void AddBankText(std::string_view name, const std::string& text);
    /// True once every sound can play without a pause to render it.
    bool banksLoaded() const;
    /// Calls listener on the main thread, at the first Update once the banks are loaded.
    void AddBanksLoadedListener(std::function<void()> listener);
    const SoundBank& bank() const { return bank_; }
    /// Samples of rendered sounds held in memory.
    size_t heldSamples() const;

    /// A new instance of the event, not started. An event with no sound still gives a valid
    /// instance, which stays silent, so the game behaves the same with broken banks.
    EventInstance CreateInstance(std::string_view path);
    /// Plays the event once, to its end, with no handle.
    void PlayOneShot(std::string_view path);
    /// The bus at path; an invalid handle (logged) when no bank names it.
    Bus GetBus(std::string_view path);

    /// Advances the mix clock and mixes into the output.
    void Update(double seconds);

    /// Every sound started so far, in order (the first 10000).
    const std::vector<SoundRecord>& played() const { return played_; }
    /// Instances and one-shots alive now, playing or not.
    size_t liveCount() const { return voices_.size(); }
    const AudioOutput& output() const { return *output_; }

    // The operations behind the handles.
    bool IsValid(uint64_t id) const;
    void Start(uint64_t id);
    void Stop(uint64_t id, bool fadeOut);
    void Release(uint64_t id);
    void SetPaused(uint64_t id, bool paused);
    bool IsPaused(uint64_t id) const;
    bool IsPlaying(uint64_t id) const;
    void SetVolume(uint64_t id, float volume);
    void SetParameter(uint64_t id, std::string_view name, float value);
    std::string PathOf(uint64_t id) const;
    void SetBusMute(const std::string& bus, bool muted);
    bool IsBusMuted(const std::string& bus) const;
    void SetBusVolume(const std::string& bus, float volume);
    float BusVolume(const std::string& bus) const;
    void StopAllOnBus(const std::string& bus, bool fadeOut);

private:
    struct RenderedSound;
    struct Voice;
    struct BusState {
        float volume = 1;
        bool muted = false;
    };

    Voice* Find(uint64_t id);
    const Voice* Find(uint64_t id) const;
    uint64_t NewVoice(std::string_view path, bool oneShot);
    void Record(const std::string& path, bool oneShot);
    const std::vector<int16_t>* SamplesOf(const Voice& voice);
    bool Plays(const RenderedSound* sound) const;
    /// Frees a long sound's samples once no voice plays it (once its worker is done, if busy).
    void ReleaseUnplayed(RenderedSound* sound);
    void AdvanceVoice(Voice& voice, size_t count, float* mix);
    void StartRenderingAhead();

    std::unique_ptr<AudioOutput> output_;
    SoundBank bank_;
    bool banksRead_ = false;
    std::unordered_map<std::string, std::unique_ptr<RenderedSound>> sounds_;
    std::unordered_map<std::string, BusState> buses_;
    std::unordered_map<uint64_t, Voice> voices_;
    std::vector<uint64_t> order_;  // voice ids oldest first, for stealing and a stable mix
    std::vector<float> mix_;
    std::vector<SoundRecord> played_;
    std::vector<std::string> reportedMissing_;
    std::vector<RenderedSound*> releasing_;  // unplayed long sounds a worker is still rendering
    std::vector<std::function<void()>> banksLoadedListeners_;
    double clock_ = 0;
    uint64_t mixedSamples_ = 0;
    std::atomic<bool> renderedAhead_{false};
    std::atomic<bool> stopRendering_{false};
    std::thread renderer_;
};

}  // namespace sc
