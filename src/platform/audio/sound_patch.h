#pragma once
// A sound described by numbers, as a bank file writes it: layers of oscillators or noise, each
// shaped by an envelope and filters, played once or as a pattern of notes. The synthesiser
// (synth.h) turns a patch into samples; nothing here is recorded audio.

#include <string>
#include <vector>

namespace sc {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

/// One note of a pattern: when it starts, how long it holds, and its pitches (a chord when
/// there are several).
struct PatchNote {
    double start = 0;               ///< seconds from the layer's start
    double length = 0;              ///< seconds, before the release
    std::vector<double> frequencies;  ///< hertz
};

/// One voice of a patch.
struct PatchLayer {
    Wave wave = Wave::Sine;
    double frequency = 440;     ///< hertz at the start of each note
    double frequencyEnd = 440;  ///< hertz at the end of each note (exponential glide)
    double start = 0;           ///< seconds from the sound's start
    double length = 0.2;        ///< seconds of one note before its release
    double attack = 0.002;      ///< seconds from silence to full level
    double decay = 0;           ///< seconds from full level to the sustain level
    double sustain = 1;         ///< level held after the decay, 0..1
    double release = 0.05;      ///< seconds from the held level to silence
    double gain = 1;            ///< level of the layer, 0..1
    double lowpass = 0;         ///< cutoff in hertz at the note's start; 0: none
    double lowpassEnd = 0;      ///< cutoff at the note's end; 0: the start cutoff
    double highpass = 0;        ///< cutoff in hertz; 0: none
    double tremoloRate = 0;     ///< hertz of a slow swell of the level; 0: none
    double tremoloDepth = 0;    ///< 0..1, share of the level the swell takes away
    double vibratoRate = 0;     ///< hertz of a wobble of the pitch; 0: none
    double vibratoDepth = 0;    ///< semitones of the wobble
    double detune = 0;          ///< cents of a second oscillator beside the first; 0: none
    std::vector<PatchNote> notes;  ///< a pattern; empty: one note of `length` at `frequency`
};

/// A whole sound.
struct SoundPatch {
    std::vector<PatchLayer> layers;
    double loop = 0;     ///< seconds of a seamless loop; 0: plays once
    double volume = 1;   ///< level of the whole sound after peak normalising, 0..1
    unsigned seed = 1;   ///< noise stream, so a patch always renders the same samples
};

/// Seconds from the patch's start to the end of its last release.
double PatchSeconds(const SoundPatch& patch);

}  // namespace sc
