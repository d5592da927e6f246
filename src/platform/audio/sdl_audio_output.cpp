/*
 * Plays mixed samples through SDL's queue: the mixer asks how many samples are wanted, then writes
 * that many, so no audio callback is involved. Opening a device runs on a second thread behind a
 * wrapper that can be used at once. Until the opening finishes the wrapper wants no samples and
 * drops any written to it; afterwards it forwards to the device, or stays silent if there is none.
 * Failure to open is logged and gives null, not an error.
 */
#include <SDL.h>

#include <chrono>
#include <future>

#include "platform/audio/audio_output.h"
#include "platform/audio/synth.h"
#include "platform/engine/log.h"
#include "platform/input/sdl_library.h"

namespace sc {
namespace {

// Samples kept queued ahead of the device: about 50 ms, enough to ride out a slow frame.
constexpr Uint32 kQueueAhead = kAudioSampleRate / 20;

class SdlAudioOutput final : public AudioOutput {
public:
    SdlAudioOutput(const SdlLibrary& sdl, SDL_AudioDeviceID device, std::string driver)
        : sdl_(sdl), device_(device), driver_(std::move(driver)) {
        // SDL opens a device paused; without this call the queue would fill and never drain.
        sdl_.PauseAudioDevice(device_, 0);
    }
    // Closes the device before giving up the audio subsystem, which balances the InitSubSystem
    // call in OpenSdlAudioOutput.
    ~SdlAudioOutput() override {
        sdl_.CloseAudioDevice(device_);
        sdl_.QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Ignores the samples due by the clock and tops the queue up to kQueueAhead, so the device's
    // own pace decides how much is mixed.
    size_t SamplesWanted(size_t) override {
        // SDL counts queued bytes; the output is mono float, so one sample is sizeof(float) bytes.
        const Uint32 queued = sdl_.GetQueuedAudioSize(device_) / sizeof(float);
        return queued >= kQueueAhead ? 0 : kQueueAhead - queued;
    }

    void Write(const float* samples, size_t count) override {
        sdl_.QueueAudio(device_, samples, static_cast<Uint32>(count * sizeof(float)));
    }

    bool rendersAhead() const override { return true; }
    std::string description() const override { return "SDL audio device (" + driver_ + ")"; }

private:
    const SdlLibrary& sdl_;
    SDL_AudioDeviceID device_;
    std::string driver_;
};

// The device while it opens on another thread, then the device (or nothing) once it is open.
class BackgroundAudioOutput final : public AudioOutput {
public:
    BackgroundAudioOutput() : opening_(std::async(std::launch::async, OpenSdlAudioOutput)) {}

    size_t SamplesWanted(size_t due) override {
        AudioOutput* device = Device();
        return device ? device->SamplesWanted(due) : 0;
    }
    void Write(const float* samples, size_t count) override {
        if (AudioOutput* device = Device()) device->Write(samples, count);
    }
    bool hearsSamples() const override { return opening() || device_; }
    // Not before the device is open: a machine without one renders nothing.
    bool rendersAhead() const override { return !opening() && device_ && device_->rendersAhead(); }
    std::string description() const override {
        return opening() ? "SDL audio device (opening)"
                         : device_ ? device_->description() : "no audio output";
    }
    // Collects the finished device without waiting. get() empties the future, so it runs once and
    // valid() is false from then on. The other methods call this before they read device_; the
    // members are mutable because const methods do so too, and no lock guards them.
    bool opening() const override {
        if (opening_.valid() &&
            opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            device_ = opening_.get();
        return opening_.valid();
    }

private:
    AudioOutput* Device() {
        opening();
        return device_.get();
    }
    mutable std::future<std::unique_ptr<AudioOutput>> opening_;
    mutable std::unique_ptr<AudioOutput> device_;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenSdlAudioOutputInBackground() {
    return std::make_unique<BackgroundAudioOutput>();
}

std::unique_ptr<AudioOutput> OpenSdlAudioOutput() {
    std::string problem;
    const SdlLibrary* sdl = SdlLibrary::Open(problem);
    if (!sdl) {
        Log::Warning("Audio: no sound device ({0}); playing silently", problem);
        return nullptr;
    }
    if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("Audio: no sound device ({0}); playing silently", sdl->GetError());
        return nullptr;
    }
    // The zeroed spec leaves the callback null, which SDL requires for QueueAudio.
    SDL_AudioSpec wanted{};
    wanted.freq = kAudioSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    // With no allowed changes, SDL converts to the hardware's format itself, so the mixer can keep
    // writing mono floats at kAudioSampleRate.
    const SDL_AudioDeviceID device = sdl->OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        Log::Warning("Audio: no sound device ({0}); playing silently", sdl->GetError());
        sdl->QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* driver = sdl->GetCurrentAudioDriver();
    return std::make_unique<SdlAudioOutput>(*sdl, device, driver ? driver : "unknown");
}

}  // namespace sc
