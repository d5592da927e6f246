#pragma once
// The handles the game keeps of the audio middleware's sounds and buses. A handle is a number,
// never a pointer: one of an instance that was released, or of a bus that was never looked up,
// is invalid, and every call on an invalid handle does nothing.

#include <cstdint>
#include <string>
#include <string_view>

namespace sc {

/// A playable copy of an event ("event:/Music/Main_Menu"), from AudioSystem::CreateInstance.
class EventInstance {
public:
    EventInstance() = default;
    explicit EventInstance(uint64_t id) : id_(id) {}

    bool isValid() const;
    /// Plays from the beginning (again, when it was playing).
    void start() const;
    /// Stops at once, or fading out over the event's fade time.
    void stop(bool fadeOut) const;
    /// The handle becomes invalid; a sound still fading out finishes first.
    void release() const;
    void setPaused(bool paused) const;
    bool isPaused() const;
    /// True from start until stopped (a fade-out still counts), paused or not.
    bool isPlaying() const;
    /// 0..1 and beyond: the instance's own level.
    void setVolume(float volume) const;
    /// Sets a parameter the event declares ("Speed"); unknown names are ignored.
    void setParameter(std::string_view name, float value) const;
    /// The event path the instance was made from; empty for an invalid handle.
    std::string path() const;
    uint64_t id() const { return id_; }

    friend bool operator==(const EventInstance&, const EventInstance&) = default;

private:
    uint64_t id_ = 0;
};

/// A group of events with one volume and mute ("bus:/SFX"), from AudioSystem::GetBus.
class Bus {
public:
    Bus() = default;
    explicit Bus(std::string path) : path_(std::move(path)) {}

    bool isValid() const { return !path_.empty(); }
    void setMute(bool muted) const;
    bool isMuted() const;
    void setVolume(float volume) const;
    float volume() const;
    /// Stops every event playing on the bus, at once or fading out.
    void stopAllEvents(bool fadeOut) const;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace sc
