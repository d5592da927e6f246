#pragma once
// The synthesiser: renders a patch (sound_patch.h) into mono samples. Every sound of the game is
// made here from oscillators, noise, envelopes and filters; the same patch always renders the
// same samples.

#include <vector>

#include "platform/audio/sound_patch.h"

namespace sc {

/// Samples per second of every sound and of the mix.
constexpr int kAudioSampleRate = 44100;

/// The patch as samples in -1..1 at kAudioSampleRate. A looping patch renders exactly `loop`
/// seconds; whatever sounds past its end (a release, a cross-fade tail) is folded back onto its
/// start, so the last sample leads smoothly into the first. The result is brought to one common
/// Loudness (times the patch's volume), so sounds sit together without hand balancing.
std::vector<float> RenderPatch(const SoundPatch& patch);

/// Root-mean-square level of the audible part of samples (quiet stretches are left out, so a
/// short click and a long tone compare by what is heard).
double AudibleLevel(const std::vector<float>& samples);
/// AudibleLevel weighted the way the ear hears: deep rumble counts less, presence more.
double Loudness(const std::vector<float>& samples);

}  // namespace sc
