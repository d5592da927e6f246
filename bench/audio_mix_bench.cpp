// The sound's cost. Mixing: one second of the game's mix with the gameplay music, the desert
// ambience, the engine and 16 one-shots always playing, as a share of one core (target under
// 2 %). Start-up: what a headless run and a window run pay before their first frame, and the
// rendering of every sound that a window run's worker does before "banks loaded".
//
//   build/release/bench/audio_mix_bench --benchmark_min_time=1

#include <stdlib.h>

#include <chrono>
#include <memory>
#include <thread>

#include <benchmark/benchmark.h>

#include "platform/audio/audio_system.h"
#include "platform/audio/synth.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace sc {
namespace {

// Takes every sample as a file would, and throws it away.
class SinkOutput final : public AudioOutput {
public:
    size_t SamplesWanted(size_t due) override { return due; }
    void Write(const float* samples, size_t count) override {
        benchmark::DoNotOptimize(samples);
        written += count;
    }
    std::string description() const override { return "a sink"; }
    size_t written = 0;
};

const char* const kOneShots[] = {
    "event:/Gameplay/Coins", "event:/Gameplay/Hammer_Hits", "event:/Gameplay/WoodPath_Broken",
    "event:/Gameplay/Barrel_Blast", "event:/Gameplay/Magnet_Pull", "event:/Gameplay/Skids",
    "event:/Gameplay/Rollers_Movement", "event:/Gameplay/CheckPoint", "event:/UI/Select",
    "event:/Gameplay/Flip_Car", "event:/Gameplay/RockSlide_In", "event:/Gameplay/Confetti"};

void BM_MixOneSecondOfALevel(benchmark::State& state) {
    Log::Capture quiet;
    Resources::SetRoot(STUNTCAR_ASSETS);
    auto sink = std::make_unique<SinkOutput>();
    SinkOutput& output = *sink;
    AudioSystem& audio = AudioSystem::Install(std::move(sink));
    for (const char* path : {"event:/Music/Gamplay_Music", "event:/Ambience/Desert"})
        audio.CreateInstance(path).start();
    const EventInstance engine = audio.CreateInstance("event:/Gameplay/Car_Engine_v2");
    engine.start();
    size_t next = 0;
    auto keepSixteen = [&] {
        while (audio.liveCount() < 3 + 16)
            audio.PlayOneShot(kOneShots[next++ % std::size(kOneShots)]);
    };
    keepSixteen();
    for (int frame = 0; frame < 120; ++frame) audio.Update(1.0 / 60);  // every sound rendered
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) {
            engine.setParameter("Speed", 0.1f + 0.9f * float(frame) / 60);
            keepSixteen();
            audio.Update(1.0 / 60);
        }
    }
    // Seconds of work per second of sound, in percent of one core.
    const double worked = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    state.counters["core_percent"] = 100 * worked / double(state.iterations());
    state.counters["voices"] = double(audio.liveCount());
    benchmark::DoNotOptimize(output.written);
    AudioSystem::Shutdown();
}
BENCHMARK(BM_MixOneSecondOfALevel)->Unit(benchmark::kMillisecond);

// What a headless run pays before its first frame: the banks read, no sound rendered.
void BM_StartHeadless(benchmark::State& state) {
    Log::Capture quiet;
    Resources::SetRoot(STUNTCAR_ASSETS);
    for (auto _ : state) {
        AudioSystem::Install(nullptr);
        AudioSystem::Shutdown();
    }
}
BENCHMARK(BM_StartHeadless)->Unit(benchmark::kMillisecond);

// What a window run pays before its first frame: the banks read and the device opened (SDL's
// dummy driver here, as the machine has no sound card); the sounds render on a worker meanwhile.
void BM_StartWithTheDevice(benchmark::State& state) {
    Log::Capture quiet;
    Resources::SetRoot(STUNTCAR_ASSETS);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (auto _ : state) {
        AudioSystem::Install(OpenSdlAudioOutput());
        state.PauseTiming();
        AudioSystem::Shutdown();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartWithTheDevice)->Unit(benchmark::kMillisecond);

// From opening the device to "banks loaded": every sound rendered on the worker and its helpers.
void BM_BanksLoadedWithTheDevice(benchmark::State& state) {
    Log::Capture quiet;
    Resources::SetRoot(STUNTCAR_ASSETS);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (auto _ : state) {
        AudioSystem& audio = AudioSystem::Install(OpenSdlAudioOutput());
        while (!audio.banksLoaded()) std::this_thread::yield();
        state.PauseTiming();
        AudioSystem::Shutdown();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BanksLoadedWithTheDevice)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderEverySound(benchmark::State& state) {
    Resources::SetRoot(STUNTCAR_ASSETS);
    SoundBank bank;
    bank.LoadIndex("audio/banks.json");
    double seconds = 0;
    for (auto _ : state) {
        seconds = 0;
        for (const std::string& path : bank.EventPaths())
            seconds += double(RenderPatch(bank.Find(path)->patch).size()) / kAudioSampleRate;
    }
    state.counters["sound_seconds"] = seconds;
}
BENCHMARK(BM_RenderEverySound)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sc

BENCHMARK_MAIN();
