#include <SDL.h>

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
        sdl_.PauseAudioDevice(device_, 0);
    }
    ~SdlAudioOutput() override {
        sdl_.CloseAudioDevice(device_);
        sdl_.QuitSubSystem(SDL_INIT_AUDIO);
    }

    size_t SamplesWanted(size_t) override {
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

}  // namespace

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
    SDL_AudioSpec wanted{};
    wanted.freq = kAudioSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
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
