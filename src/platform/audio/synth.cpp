#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace sc {
namespace {

constexpr double kTwoPi = 6.283185307179586;
// The level every sound is brought to before its own volume: about -18 dB below full scale,
// leaving room for several sounds at once.
constexpr double kTargetLevel = 0.125;
constexpr double kPeakLimit = 0.95;

double PatchLayerEnd(const PatchLayer& layer) {
    if (layer.notes.empty()) return layer.start + layer.length + layer.release;
    double end = 0;
    for (const PatchNote& note : layer.notes)
        end = std::max(end, layer.start + note.start + note.length + layer.release);
    return end;
}

// A free-running white noise that repeats exactly for a given seed.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    uint32_t state_;
};

// Smooths the corners of square and saw waves so high notes do not alias into hiss.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Oscillate(Wave wave, double phase, double step, Noise& noise) {
    switch (wave) {
        case Wave::Sine: return std::sin(kTwoPi * phase);
        case Wave::Triangle: return 1.0 - 4.0 * std::abs(phase - 0.5);
        case Wave::Square: {
            const double half = phase < 0.5 ? phase + 0.5 : phase - 0.5;
            return (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, step) - PolyBlep(half, step);
        }
        case Wave::Saw: return 2.0 * phase - 1.0 - PolyBlep(phase, step);
        case Wave::Noise: return noise.Next();
    }
    return 0.0;
}

// Level of a note's envelope `t` seconds after its start.
double Envelope(const PatchLayer& layer, double length, double t) {
    auto held = [&](double at) {
        if (at < layer.attack) return at / layer.attack;
        const double sinceDecay = at - layer.attack;
        if (sinceDecay < layer.decay)
            return 1.0 - (1.0 - layer.sustain) * (sinceDecay / layer.decay);
        return layer.sustain;
    };
    if (t < length) return held(t);
    if (layer.release <= 0) return 0.0;
    return held(length) * std::max(0.0, 1.0 - (t - length) / layer.release);
}

double OnePoleCoefficient(double cutoff) {
    return 1.0 - std::exp(-kTwoPi * std::min(cutoff, kAudioSampleRate * 0.45) / kAudioSampleRate);
}

// Adds one note of a layer into out, from the sample at `soundTime` on; indices past the end
// wrap when the buffer is a loop. Glides and filter sweeps move by a constant factor a sample,
// so the loop needs no power function.
void RenderNote(const PatchLayer& layer, const PatchNote& note, double soundTime, bool wrap,
                Noise& noise, std::vector<float>& out) {
    constexpr int64_t kFilterEvery = 16;  // samples between updates of a sweeping cutoff
    const auto count = static_cast<int64_t>((note.length + layer.release) * kAudioSampleRate);
    const auto held = std::max<int64_t>(1, static_cast<int64_t>(note.length * kAudioSampleRate));
    const auto first = static_cast<int64_t>(std::llround(soundTime * kAudioSampleRate));
    const auto size = static_cast<int64_t>(out.size());
    const double detune = std::pow(2.0, layer.detune / 1200.0);
    const double glide = std::pow(layer.frequencyEnd / layer.frequency, 1.0 / double(held));
    const double lowEnd = layer.lowpassEnd > 0 ? layer.lowpassEnd : layer.lowpass;
    const double sweep =
        layer.lowpass > 0 ? std::pow(lowEnd / layer.lowpass, 1.0 / double(held)) : 1.0;
    const double highA = layer.highpass > 0 ? OnePoleCoefficient(layer.highpass) : 0;
    for (double base : note.frequencies) {
        double frequency = base, cutoff = layer.lowpass, lowA = OnePoleCoefficient(cutoff);
        double phase = 0, phase2 = 0.25, low1 = 0, low2 = 0, high = 0;
        for (int64_t i = 0; i < count; ++i) {
            int64_t at = first + i;
            if (wrap) at %= size;
            if (at >= size) break;
            const double t = static_cast<double>(i) / kAudioSampleRate;
            if (i < held) {
                frequency *= glide;
                cutoff *= sweep;
            }
            double pitch = frequency;
            if (layer.vibratoRate > 0)
                pitch *= std::exp2(layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoRate * t) / 12.0);
            const double step = std::min(0.5, pitch / kAudioSampleRate);
            double value = Oscillate(layer.wave, phase, step, noise);
            if ((phase += step) >= 1.0) phase -= 1.0;
            if (layer.detune != 0 && layer.wave != Wave::Noise) {
                value = 0.5 * (value + Oscillate(layer.wave, phase2, step * detune, noise));
                if ((phase2 += step * detune) >= 1.0) phase2 -= 1.0;
            }
            if (layer.lowpass > 0) {
                if (sweep != 1.0 && i % kFilterEvery == 0) lowA = OnePoleCoefficient(cutoff);
                low1 += lowA * (value - low1);
                low2 += lowA * (low1 - low2);
                value = low2;
            }
            if (highA > 0) {
                high += highA * (value - high);
                value -= high;
            }
            double level = layer.gain * Envelope(layer, note.length, t);
            if (layer.tremoloRate > 0) {
                const double swell = 0.5 - 0.5 * std::cos(kTwoPi * layer.tremoloRate * (soundTime + t));
                level *= 1.0 - layer.tremoloDepth * swell;
            }
            out[static_cast<size_t>(at)] += static_cast<float>(value * level);
        }
    }
}

}  // namespace

double PatchSeconds(const SoundPatch& patch) {
    if (patch.loop > 0) return patch.loop;
    double end = 0;
    for (const PatchLayer& layer : patch.layers) end = std::max(end, PatchLayerEnd(layer));
    return end;
}

namespace {

// The level of samples fed one at a time, over 10 ms windows: only the window sums are kept, so
// a long sound is measured without a copy of it.
class LevelMeter {
public:
    void Add(float s) {
        peak_ = std::max(peak_, std::abs(s));
        window_ += double(s) * s;
        if (++inWindow_ == kWindow) CloseWindow();
    }

    double Level() {
        CloseWindow();
        if (peak_ <= 0) return 0;
        double sum = 0;
        size_t counted = 0;
        for (const auto& [window, length] : windows_) {
            // A window more than 30 dB below the peak is a tail, not what is heard.
            if (std::sqrt(window / double(length)) < peak_ * 0.03) continue;
            sum += window;
            counted += length;
        }
        return counted ? std::sqrt(sum / double(counted)) : 0;
    }

private:
    static constexpr size_t kWindow = kAudioSampleRate / 100;

    void CloseWindow() {
        if (inWindow_ > 0) windows_.emplace_back(window_, inWindow_);
        window_ = 0;
        inWindow_ = 0;
    }

    float peak_ = 0;
    double window_ = 0;
    size_t inWindow_ = 0;
    std::vector<std::pair<double, size_t>> windows_;
};

}  // namespace

double AudibleLevel(const std::vector<float>& samples) {
    LevelMeter meter;
    for (float s : samples) meter.Add(s);
    return meter.Level();
}

double Loudness(const std::vector<float>& samples) {
    // Roughly the K weighting of broadcast loudness meters: the ear hears little below 40 Hz
    // and some 4 dB more above 1.5 kHz.
    const double low = OnePoleCoefficient(40), shelf = OnePoleCoefficient(1500);
    double rumble1 = 0, rumble2 = 0, body = 0;
    LevelMeter meter;
    for (float sample : samples) {
        double value = sample;
        rumble1 += low * (value - rumble1);
        rumble2 += low * (rumble1 - rumble2);
        value -= rumble2;
        body += shelf * (value - body);
        meter.Add(static_cast<float>(value + 0.58 * (value - body)));
    }
    return meter.Level();
}

std::vector<float> RenderPatch(const SoundPatch& patch) {
    const bool loop = patch.loop > 0;
    std::vector<float> out(static_cast<size_t>(std::ceil(PatchSeconds(patch) * kAudioSampleRate)));
    if (out.empty()) return out;
    uint32_t layerSeed = patch.seed * 2654435761u;
    for (const PatchLayer& layer : patch.layers) {
        Noise noise(layerSeed += 0x6d2b79f5u);
        if (layer.notes.empty()) {
            RenderNote(layer, {0, layer.length, {layer.frequency}}, layer.start, loop, noise, out);
            continue;
        }
        for (const PatchNote& note : layer.notes)
            RenderNote(layer, note, layer.start + note.start, loop, noise, out);
    }
    const double level = Loudness(out);
    if (level <= 0) return out;
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::abs(s));
    const double scale = std::min(kTargetLevel * patch.volume / level, kPeakLimit / peak);
    for (float& s : out) s = static_cast<float>(s * scale);
    return out;
}

}  // namespace sc
