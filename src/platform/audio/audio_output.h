#pragma once
// Where the mix goes: the sound device, a WAV file, or nowhere. The audio system asks each frame
// how many samples to mix and hands them over; all calls come from the main thread.

#include <cstddef>
#include <memory>
#include <string>

namespace sc {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    /// Samples to mix now, when `due` samples of the game's clock have passed since the last
    /// call. A file takes exactly those; a device takes what keeps its queue full.
    virtual size_t SamplesWanted(size_t due) = 0;
    /// Mono samples in -1..1 at kAudioSampleRate.
    virtual void Write(const float* samples, size_t count) = 0;
    /// False for an output that discards the mix, so nothing is synthesised or mixed for it.
    virtual bool hearsSamples() const { return true; }
    /// False when the output renders nothing before its first sound is asked for, so banks count
    /// as loaded at once; true for a device, which renders the short sounds in the background
    /// first and a long one in the background once an instance of it is made.
    virtual bool rendersAhead() const { return false; }
    /// One line for the log: "SDL audio device (pulseaudio)", "WAV file run.wav".
    virtual std::string description() const = 0;
    /// True while the device is still being opened in the background.
    virtual bool opening() const { return false; }
};

/// Discards everything: headless runs and tests.
class NullAudioOutput final : public AudioOutput {
public:
    size_t SamplesWanted(size_t) override { return 0; }
    void Write(const float*, size_t) override {}
    bool hearsSamples() const override { return false; }
    std::string description() const override { return "no audio output"; }
};

/// Writes the mix to a 16-bit mono WAV file on the game's clock; nothing (logged) when the file
/// cannot be created.
std::unique_ptr<AudioOutput> OpenWavFileOutput(const std::string& path);

/// Plays the mix on the default sound device through SDL; nothing (logged) when there is none.
std::unique_ptr<AudioOutput> OpenSdlAudioOutput();
/// The same device opened on a thread of its own, so that the first frame need not wait for
/// the sound system (finding there is none can take a tenth of a second). Until it is open the
/// mix waits: sounds started meanwhile begin when it opens. No other SDL subsystem may be
/// started while `opening()`.
std::unique_ptr<AudioOutput> OpenSdlAudioOutputInBackground();

}  // namespace sc
