#pragma once
// An audio output that keeps every sample mixed into it, and the measures the tests take of it.

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/audio/synth.h"

namespace sc::test {

class CapturedOutput final : public AudioOutput {
public:
    explicit CapturedOutput(std::vector<float>& into) : into_(into) {}
    size_t SamplesWanted(size_t due) override { return due; }
    void Write(const float* samples, size_t count) override {
        into_.insert(into_.end(), samples, samples + count);
    }
    std::string description() const override { return "captured samples"; }

private:
    std::vector<float>& into_;
};

/// Root-mean-square level of samples [from, to) seconds.
inline double Rms(const std::vector<float>& samples, double from, double to) {
    const auto begin = static_cast<size_t>(from * kAudioSampleRate);
    const auto end = std::min(samples.size(), static_cast<size_t>(to * kAudioSampleRate));
    double sum = 0;
    for (size_t i = begin; i < end; ++i) sum += double(samples[i]) * samples[i];
    return end > begin ? std::sqrt(sum / double(end - begin)) : 0;
}

/// Upward zero crossings a second in [from, to): a measure of pitch.
inline double CrossingsPerSecond(const std::vector<float>& samples, double from, double to) {
    const auto begin = static_cast<size_t>(from * kAudioSampleRate);
    const auto end = std::min(samples.size(), static_cast<size_t>(to * kAudioSampleRate));
    int crossings = 0;
    for (size_t i = begin + 1; i < end; ++i) crossings += samples[i - 1] < 0 && samples[i] >= 0;
    return crossings / (to - from);
}

}  // namespace sc::test
