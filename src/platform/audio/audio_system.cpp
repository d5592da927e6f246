#include "platform/audio/audio_system.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>

#include "platform/audio/synth.h"
#include "platform/engine/log.h"

namespace sc {
namespace {

constexpr size_t kMaxRecords = 10000;
// One-shots beyond this many at once take the place of the oldest: a pile-up of coins or props
// must not make the mix grow without end.
constexpr size_t kMaxOneShots = 48;

std::unique_ptr<AudioSystem>& CurrentSlot() {
    static std::unique_ptr<AudioSystem> current;
    return current;
}

uint64_t NextVoiceId() {
    static uint64_t next = 0;  // never reused, even across systems, so stale handles stay stale
    return ++next;
}

// Lets peaks of many sounds at once through without wrapping: level below 0.8 untouched, above
// it bent smoothly towards 1.
float SoftClip(float s) {
    const float magnitude = std::abs(s);
    if (magnitude <= 0.8f) return s;
    return std::copysign(0.8f + 0.2f * std::tanh((magnitude - 0.8f) / 0.2f), s);
}

}  // namespace

// A sound's samples kept in 16 bits scaled to its own peak: in floats they were much of the
// game's memory; the rounding lies far below what can be heard. For a device the short sounds
// are rendered ahead; a long one (a tune, an environment's ambience) only while some instance
// of it lives, on a worker, so the game holds the few long sounds it plays and not all of them.
struct AudioSystem::RenderedSound {
    explicit RenderedSound(const EventDescription& description)
        : event(description), rendersAhead(PatchSeconds(description.patch) <= kLongSoundSeconds) {}
    ~RenderedSound() {
        if (rendering.valid()) rendering.wait();
    }

    // The samples, rendered on this thread first unless another already did.
    const std::vector<int16_t>& Samples() {
        std::lock_guard<std::mutex> lock(mutex);
        if (!ready.load(std::memory_order_relaxed)) {
            Render();
            ready.store(true, std::memory_order_release);
        }
        return samples;
    }

    // The samples once rendered, else null; the first call starts rendering them on a worker.
    // Main thread only.
    const std::vector<int16_t>* SamplesWhenReady() {
        if (ready.load(std::memory_order_acquire)) return &samples;
        if (!rendering.valid())
            rendering = std::async(std::launch::async, [this] {
                // One long sound at a time: each holds its samples twice while it is rendered.
                static std::mutex oneAtATime;
                std::lock_guard<std::mutex> lock(oneAtATime);
                Samples();
            });
        return nullptr;
    }

    // Frees the samples of a long sound nothing plays any more; false while a worker is still
    // rendering it, to be asked again rather than waited for. Main thread only.
    bool Release() {
        if (rendersAhead) return true;
        if (rendering.valid()) {
            if (rendering.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                return false;
            rendering.get();
        }
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<int16_t>().swap(samples);
        ready.store(false, std::memory_order_relaxed);
        return true;
    }

    // Samples held now; any thread may be rendering others meanwhile.
    size_t held() const { return ready.load(std::memory_order_acquire) ? samples.size() : 0; }

    const EventDescription& event;
    const bool rendersAhead;  ///< for a device, before the banks count as loaded
    std::vector<int16_t> samples;
    float scale = 0;  ///< of a stored sample, to the rendered level

private:
    // Longer sounds are rendered only while played.
    static constexpr double kLongSoundSeconds = 8;

    void Render() {
        const std::vector<float> rendered = RenderPatch(event.patch);
        float peak = 0;
        for (float s : rendered) peak = std::max(peak, std::abs(s));
        const float toShort = peak > 0 ? 32767 / peak : 0;
        samples.clear();
        samples.reserve(rendered.size());
        for (float s : rendered) samples.push_back(static_cast<int16_t>(std::lround(s * toShort)));
        scale = peak / 32767;
    }

    std::mutex mutex;
    std::atomic<bool> ready{false};
    std::future<void> rendering;
};

struct AudioSystem::Voice {
    std::string path;
    const EventDescription* event = nullptr;  // null: an event with no sound, silent
    RenderedSound* sound = nullptr;
    double length = 0;  // samples of the sound
    bool oneShot = false;
    bool released = false;
    bool playing = false;
    bool paused = false;
    bool fresh = true;  // no sample mixed since the start: no ramp into the first level
    double position = 0;
    float volume = 1;
    float fade = 1;      // 1, falling to 0 during a fade-out
    float fadeStep = 0;  // per sample; 0: not fading
    float gain = 0;      // level at the end of the last mix, where the next ramp starts
    double rate = 1;
    struct Parameter {
        std::string name;
        const ParameterMapping* mapping;
        float value;   // where the sound is now
        float target;  // where it was last set; the value seeks it
    };
    std::vector<Parameter> parameters;
};

AudioSystem& AudioSystem::Current() {
    std::unique_ptr<AudioSystem>& current = CurrentSlot();
    if (!current) {
        current = std::make_unique<AudioSystem>(nullptr);
        current->LoadBanks();
    }
    return *current;
}

AudioSystem& AudioSystem::Install(std::unique_ptr<AudioOutput> output) {
    std::unique_ptr<AudioSystem>& current = CurrentSlot();
    current.reset();  // the old output is closed before the new one takes over
    current = std::make_unique<AudioSystem>(std::move(output));
    current->LoadBanks();
    Log::Info("Audio: playing through {0}: {1} events on {2} buses",
              current->output().description(), current->bank().size(),
              current->bank().buses().size());
    return *current;
}

void AudioSystem::Shutdown() { CurrentSlot().reset(); }

AudioSystem::AudioSystem(std::unique_ptr<AudioOutput> output)
    : output_(output ? std::move(output) : std::make_unique<NullAudioOutput>()) {}

AudioSystem::~AudioSystem() {
    stopRendering_ = true;
    if (renderer_.joinable()) renderer_.join();
}

void AudioSystem::LoadBanks(std::string_view indexPath) {
    if (banksRead_) return;
    bank_.LoadIndex(indexPath);
    for (const std::string& path : bank_.EventPaths())
        sounds_.emplace(path, std::make_unique<RenderedSound>(*bank_.Find(path)));
    banksRead_ = true;
    if (output_->rendersAhead()) StartRenderingAhead();
}

void AudioSystem::AddBankText(std::string_view name, const std::string& text) {
    bank_.AddBankText(name, text);
    for (const std::string& path : bank_.EventPaths())
        if (!sounds_.count(path)) sounds_.emplace(path, std::make_unique<RenderedSound>(*bank_.Find(path)));
    banksRead_ = true;
}

void AudioSystem::StartRenderingAhead() {
    std::vector<RenderedSound*> sounds;
    for (auto& entry : sounds_)
        if (entry.second->rendersAhead) sounds.push_back(entry.second.get());
    // The longest first, spread over a few cores, so the banks are ready soon after start.
    std::sort(sounds.begin(), sounds.end(), [](const RenderedSound* a, const RenderedSound* b) {
        return PatchSeconds(a->event.patch) > PatchSeconds(b->event.patch);
    });
    renderer_ = std::thread([this, sounds = std::move(sounds)] {
        std::atomic<size_t> next{0};
        auto work = [&] {
            for (size_t i; !stopRendering_ && (i = next++) < sounds.size();) sounds[i]->Samples();
        };
        const unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 2u, 4u) - 1;
        std::vector<std::thread> threads;
        for (unsigned i = 0; i < helpers; ++i) threads.emplace_back(work);
        work();
        for (std::thread& thread : threads) thread.join();
        renderedAhead_ = !stopRendering_;
    });
}

size_t AudioSystem::heldSamples() const {
    size_t held = 0;
    for (const auto& entry : sounds_) held += entry.second->held();
    return held;
}

bool AudioSystem::banksLoaded() const {
    return banksRead_ && (!output_->rendersAhead() || renderedAhead_);
}

void AudioSystem::AddBanksLoadedListener(std::function<void()> listener) {
    banksLoadedListeners_.push_back(std::move(listener));
}

AudioSystem::Voice* AudioSystem::Find(uint64_t id) {
    const auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

const AudioSystem::Voice* AudioSystem::Find(uint64_t id) const {
    const auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

uint64_t AudioSystem::NewVoice(std::string_view path, bool oneShot) {
    Voice voice;
    voice.path = std::string(path);
    voice.oneShot = oneShot;
    if (const auto it = sounds_.find(voice.path); it != sounds_.end()) {
        voice.sound = it->second.get();
        voice.event = &it->second->event;
        voice.length = std::ceil(PatchSeconds(voice.event->patch) * kAudioSampleRate);
        for (const auto& [name, mapping] : voice.event->parameters) {
            const auto initial = static_cast<float>(mapping.initial);
            voice.parameters.push_back({name, &mapping, initial, initial});
        }
        if (output_->rendersAhead() && !voice.sound->rendersAhead) voice.sound->SamplesWhenReady();
    } else if (std::find(reportedMissing_.begin(), reportedMissing_.end(), voice.path) ==
               reportedMissing_.end()) {
        Log::Warning("Audio: no sound for {0}; it stays silent", voice.path);
        reportedMissing_.push_back(voice.path);
    }
    const uint64_t id = NextVoiceId();
    voices_.emplace(id, std::move(voice));
    order_.push_back(id);
    return id;
}

void AudioSystem::Record(const std::string& path, bool oneShot) {
    if (played_.size() < kMaxRecords) played_.push_back({clock_, path, oneShot});
}

EventInstance AudioSystem::CreateInstance(std::string_view path) {
    return EventInstance(NewVoice(path, false));
}

void AudioSystem::PlayOneShot(std::string_view path) {
    size_t oneShots = 0;
    for (uint64_t id : order_) oneShots += Find(id)->oneShot;
    for (size_t i = 0; oneShots >= kMaxOneShots && i < order_.size(); ++i) {
        Voice& oldest = *Find(order_[i]);
        if (oldest.oneShot && oldest.playing) {
            oldest.playing = false;
            --oneShots;
        }
    }
    const uint64_t id = NewVoice(path, true);
    Voice& voice = *Find(id);
    voice.released = true;
    voice.playing = true;
    Record(voice.path, true);
}

Bus AudioSystem::GetBus(std::string_view path) {
    if (!bank_.HasBus(path)) {
        Log::Warning("Audio: no bus {0}", path);
        return Bus();
    }
    return Bus(std::string(path));
}

bool AudioSystem::IsValid(uint64_t id) const {
    const Voice* voice = Find(id);
    return voice && !voice->released;
}

void AudioSystem::Start(uint64_t id) {
    Voice* voice = Find(id);
    if (!voice || voice->released) return;
    voice->playing = true;
    voice->fresh = true;
    voice->position = 0;
    voice->fade = 1;
    voice->fadeStep = 0;
    Record(voice->path, false);
}

void AudioSystem::Stop(uint64_t id, bool fadeOut) {
    Voice* voice = Find(id);
    if (!voice || !voice->playing) return;
    // A paused sound is not heard, and a fade on it would wait for ever: it stops at once.
    if (!fadeOut || voice->paused || !voice->event || voice->event->fadeOut <= 0) {
        voice->playing = false;
        return;
    }
    const float step = static_cast<float>(1.0 / (voice->event->fadeOut * kAudioSampleRate));
    voice->fadeStep = voice->fadeStep > 0 ? std::max(voice->fadeStep, step) : step;
}

void AudioSystem::Release(uint64_t id) {
    if (Voice* voice = Find(id)) voice->released = true;
}

void AudioSystem::SetPaused(uint64_t id, bool paused) {
    Voice* voice = Find(id);
    if (!voice || voice->released) return;
    if (voice->paused && !paused) voice->fresh = true;
    voice->paused = paused;
}

bool AudioSystem::IsPaused(uint64_t id) const {
    const Voice* voice = Find(id);
    return voice && !voice->released && voice->paused;
}

bool AudioSystem::IsPlaying(uint64_t id) const {
    const Voice* voice = Find(id);
    return voice && !voice->released && voice->playing;
}

void AudioSystem::SetVolume(uint64_t id, float volume) {
    Voice* voice = Find(id);
    if (voice && !voice->released && std::isfinite(volume))
        voice->volume = std::clamp(volume, 0.0f, 4.0f);
}

void AudioSystem::SetParameter(uint64_t id, std::string_view name, float value) {
    Voice* voice = Find(id);
    if (!voice || voice->released || !std::isfinite(value)) return;
    for (Voice::Parameter& parameter : voice->parameters) {
        if (parameter.name != name) continue;
        parameter.target = value;
        if (parameter.mapping->seek <= 0 || voice->fresh) parameter.value = value;
    }
}

std::string AudioSystem::PathOf(uint64_t id) const {
    const Voice* voice = Find(id);
    return voice && !voice->released ? voice->path : std::string();
}

void AudioSystem::SetBusMute(const std::string& bus, bool muted) {
    if (bank_.HasBus(bus)) buses_[bus].muted = muted;
}

bool AudioSystem::IsBusMuted(const std::string& bus) const {
    const auto it = buses_.find(bus);
    return it != buses_.end() && it->second.muted;
}

void AudioSystem::SetBusVolume(const std::string& bus, float volume) {
    if (bank_.HasBus(bus) && std::isfinite(volume)) buses_[bus].volume = std::clamp(volume, 0.0f, 4.0f);
}

float AudioSystem::BusVolume(const std::string& bus) const {
    const auto it = buses_.find(bus);
    return it == buses_.end() ? 1.0f : it->second.volume;
}

void AudioSystem::StopAllOnBus(const std::string& bus, bool fadeOut) {
    for (uint64_t id : order_) {
        const Voice& voice = *Find(id);
        if (voice.event && voice.event->bus == bus) Stop(id, fadeOut);
    }
}

const std::vector<int16_t>* AudioSystem::SamplesOf(const Voice& voice) {
    if (!voice.sound || !output_->hearsSamples()) return nullptr;
    // A device plays on: a long sound is silent until its worker has rendered it.
    if (output_->rendersAhead() && !voice.sound->rendersAhead) return voice.sound->SamplesWhenReady();
    return &voice.sound->Samples();
}

bool AudioSystem::Plays(const RenderedSound* sound) const {
    for (uint64_t id : order_)
        if (Find(id)->sound == sound) return true;
    return false;
}

void AudioSystem::ReleaseUnplayed(RenderedSound* sound) {
    if (sound && !Plays(sound) && !sound->Release()) releasing_.push_back(sound);
}

void AudioSystem::AdvanceVoice(Voice& voice, size_t count, float* mix) {
    if (!voice.playing || voice.paused || count == 0) return;
    if (!voice.event) {  // silent: only a fade can end it
        if (voice.fadeStep > 0 && (voice.fade -= voice.fadeStep * float(count)) <= 0)
            voice.playing = false;
        return;
    }
    float target = voice.volume;
    double rate = 1;
    const auto seconds = static_cast<float>(double(count) / kAudioSampleRate);
    for (Voice::Parameter& parameter : voice.parameters) {
        const ParameterMapping& mapping = *parameter.mapping;
        const float most = static_cast<float>(mapping.seek) * seconds;
        parameter.value += std::clamp(parameter.target - parameter.value, -most, most);
        const double along = mapping.Along(parameter.value);
        target *= static_cast<float>(mapping.volumeLow + (mapping.volumeHigh - mapping.volumeLow) * along);
        rate *= mapping.pitchLow + (mapping.pitchHigh - mapping.pitchLow) * along;
    }
    const auto bus = buses_.find(voice.event->bus);
    if (bus != buses_.end()) target *= bus->second.muted ? 0.0f : bus->second.volume;
    if (voice.fresh) {
        voice.gain = target;
        voice.rate = rate;
        voice.fresh = false;
    }
    const bool loop = voice.event->patch.loop > 0;
    if (!mix) {  // nothing hears it: only where it is and whether it ended
        voice.gain = target;
        voice.rate = rate;
        if (voice.fadeStep > 0 && (voice.fade -= voice.fadeStep * float(count)) <= 0) {
            voice.playing = false;
            return;
        }
        voice.position += rate * double(count);
        if (voice.position >= voice.length) {
            if (!loop || voice.length <= 0) voice.playing = false;
            else voice.position = std::fmod(voice.position, voice.length);
        }
        return;
    }
    const std::vector<int16_t>* samples = SamplesOf(voice);
    const float scale = samples ? voice.sound->scale : 0;
    const float gainStep = (target - voice.gain) / float(count);
    const double rateStep = (rate - voice.rate) / double(count);
    for (size_t i = 0; i < count; ++i) {
        voice.gain += gainStep;
        voice.rate += rateStep;
        if (voice.fadeStep > 0 && (voice.fade -= voice.fadeStep) <= 0) {
            voice.playing = false;
            return;
        }
        if (samples && !samples->empty()) {
            const auto at = static_cast<size_t>(voice.position);
            const double frac = voice.position - double(at);
            const float a = float((*samples)[at]) * scale;
            const size_t nextAt = at + 1 < samples->size() ? at + 1 : (loop ? 0 : at);
            const float b = float((*samples)[nextAt]) * scale;
            mix[i] += (a + float(frac) * (b - a)) * voice.gain * voice.fade;
        }
        voice.position += voice.rate;
        if (voice.position >= voice.length) {
            if (!loop || voice.length <= 0) {
                voice.playing = false;
                return;
            }
            voice.position = std::fmod(voice.position, voice.length);
        }
    }
}

void AudioSystem::Update(double seconds) {
    // A device opened in the background renders ahead from when it is open.
    if (banksRead_ && !renderer_.joinable() && output_->rendersAhead()) StartRenderingAhead();
    if (std::isfinite(seconds) && seconds > 0) clock_ += seconds;
    const auto total = static_cast<uint64_t>(std::llround(clock_ * kAudioSampleRate));
    const size_t due = static_cast<size_t>(total - mixedSamples_);
    mixedSamples_ = total;
    const bool hears = output_->hearsSamples();
    const size_t count = hears ? output_->SamplesWanted(due) : due;
    mix_.assign(hears ? count : 0, 0.0f);
    for (uint64_t id : order_) AdvanceVoice(*Find(id), count, hears ? mix_.data() : nullptr);
    std::vector<RenderedSound*> ended;
    std::erase_if(order_, [this, &ended](uint64_t id) {
        const Voice& voice = *Find(id);
        const bool gone = voice.released && !voice.playing;
        if (gone) {
            ended.push_back(voice.sound);
            voices_.erase(id);
        }
        return gone;
    });
    for (RenderedSound* sound : ended) ReleaseUnplayed(sound);
    std::erase_if(releasing_,
                  [this](RenderedSound* sound) { return Plays(sound) || sound->Release(); });
    if (hears && count > 0) {
        for (float& s : mix_) s = SoftClip(s);
        output_->Write(mix_.data(), count);
    }
    if (!banksLoadedListeners_.empty() && banksLoaded()) {
        std::vector<std::function<void()>> listeners;
        listeners.swap(banksLoadedListeners_);
        for (auto& listener : listeners) listener();
    }
}

// Handles.

bool EventInstance::isValid() const { return AudioSystem::Current().IsValid(id_); }
void EventInstance::start() const { AudioSystem::Current().Start(id_); }
void EventInstance::stop(bool fadeOut) const { AudioSystem::Current().Stop(id_, fadeOut); }
void EventInstance::release() const { AudioSystem::Current().Release(id_); }
void EventInstance::setPaused(bool paused) const { AudioSystem::Current().SetPaused(id_, paused); }
bool EventInstance::isPaused() const { return AudioSystem::Current().IsPaused(id_); }
bool EventInstance::isPlaying() const { return AudioSystem::Current().IsPlaying(id_); }
void EventInstance::setVolume(float volume) const { AudioSystem::Current().SetVolume(id_, volume); }
void EventInstance::setParameter(std::string_view name, float value) const {
    AudioSystem::Current().SetParameter(id_, name, value);
}
std::string EventInstance::path() const { return AudioSystem::Current().PathOf(id_); }

void Bus::setMute(bool muted) const { AudioSystem::Current().SetBusMute(path_, muted); }
bool Bus::isMuted() const { return AudioSystem::Current().IsBusMuted(path_); }
void Bus::setVolume(float volume) const { AudioSystem::Current().SetBusVolume(path_, volume); }
float Bus::volume() const { return AudioSystem::Current().BusVolume(path_); }
void Bus::stopAllEvents(bool fadeOut) const { AudioSystem::Current().StopAllOnBus(path_, fadeOut); }

}  // namespace sc
