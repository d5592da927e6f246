/*
 * Records the mix as a 16-bit mono WAV file. OpenWavFileOutput creates the file, the constructor
 * writes a header with zero sizes, Write appends samples and counts them, and the destructor goes
 * back to fill in the sizes and closes the file. The header is therefore right only once the
 * object is destroyed, and a failed write is remembered until then.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/audio/synth.h"
#include "platform/engine/log.h"

namespace sc {
namespace {

constexpr size_t kHeaderBytes = 44;

// Lowest byte first, whatever the machine's own order: 44100 (0xAC44) in 4 bytes becomes 44 AC 00
// 00.
void PutLe(uint8_t* at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// A RIFF header for `samples` 16-bit mono samples.
std::array<uint8_t, kHeaderBytes> WavHeader(uint32_t samples) {
    const uint32_t dataBytes = samples * 2;
    std::array<uint8_t, kHeaderBytes> header{};
    std::memcpy(&header[0], "RIFF", 4);
    // This size counts what follows its own field: one second has 88200 data bytes, so 88236.
    PutLe(&header[4], 36 + dataBytes, 4);
    std::memcpy(&header[8], "WAVEfmt ", 8);
    PutLe(&header[16], 16, 4);
    PutLe(&header[20], 1, 2);  // PCM
    PutLe(&header[22], 1, 2);  // mono
    PutLe(&header[24], kAudioSampleRate, 4);
    PutLe(&header[28], kAudioSampleRate * 2, 4);
    PutLe(&header[32], 2, 2);
    PutLe(&header[34], 16, 2);
    std::memcpy(&header[36], "data", 4);
    PutLe(&header[40], dataBytes, 4);
    return header;
}

class WavFileOutput final : public AudioOutput {
public:
    WavFileOutput(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {
        // Holds the header's 44 bytes, so the samples land behind them and the destructor can
        // overwrite it in place.
        const auto header = WavHeader(0);
        std::fwrite(header.data(), 1, header.size(), file_);
    }
    ~WavFileOutput() override {
        // The sizes in the header are known only now.
        const auto header = WavHeader(samples_);
        const bool ok = std::fseek(file_, 0, SEEK_SET) == 0 &&
                        std::fwrite(header.data(), 1, header.size(), file_) == header.size();
        // fclose flushes what is still buffered, so a full disk may show only here; it comes first
        // in the condition so that it runs even after an earlier failure.
        if (std::fclose(file_) != 0 || !ok || failed_)
            Log::Error("Audio: could not finish writing {0}", path_);
        else
            Log::Info("Audio: wrote {0} ({1} s)", path_, double(samples_) / kAudioSampleRate);
    }

    size_t SamplesWanted(size_t due) override { return due; }

    void Write(const float* samples, size_t count) override {
        buffer_.resize(count * 2);
        for (size_t i = 0; i < count; ++i) {
            // Clamping before scaling keeps the cast in range: 1.5 becomes 1.0 and then 32767
            // instead of wrapping to a negative sample.
            const float clamped = std::clamp(samples[i], -1.0f, 1.0f);
            const auto value = static_cast<int16_t>(std::lrint(clamped * 32767.0f));
            buffer_[2 * i] = static_cast<uint8_t>(value & 0xff);
            buffer_[2 * i + 1] = static_cast<uint8_t>((value >> 8) & 0xff);
        }
        if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) failed_ = true;
        samples_ += static_cast<uint32_t>(count);
    }

    std::string description() const override { return "WAV file " + path_; }

private:
    std::FILE* file_;
    std::string path_;
    std::vector<uint8_t> buffer_;
    uint32_t samples_ = 0;
    bool failed_ = false;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenWavFileOutput(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        Log::Error("Audio: cannot create {0}; the run is not recorded", path);
        return nullptr;
    }
    // From here on the object owns the file and closes it.
    return std::make_unique<WavFileOutput>(file, path);
}

}  // namespace sc
