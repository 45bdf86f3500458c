// Writes 16-bit mono PCM WAV files, so that what the speaker played in a
// headless run can be listened to.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>

namespace platform {

class WavWriter {
public:
    // Opens (creates or truncates) the file; ok() tells whether that worked.
    WavWriter(const std::string& path, std::uint32_t sample_rate);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    bool ok() const { return file_ != nullptr && !failed_; }
    // Samples in -1..1 (clipped).
    void write(std::span<const float> samples);
    // Completes the header; false if any write failed.  Also done by the
    // destructor.
    bool close();

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::uint32_t rate_;
    std::uint64_t samples_ = 0;
    bool failed_ = false;
};

}  // namespace platform
