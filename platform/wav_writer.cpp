/*
 * Writes a 44-byte header with zero length at opening, appends samples as little-endian 16-bit
 * values, and at closing seeks back and writes the header again with the real count. The count
 * stops at kMaxSamples so that both RIFF size fields fit in 32 bits; later samples are dropped.
 */
#include "platform/wav_writer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace platform {
namespace {

// Low byte first, as RIFF stores numbers.
void put16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::uint8_t* p, std::uint32_t v) {
    put16(p, static_cast<std::uint16_t>(v));
    put16(p + 2, static_cast<std::uint16_t>(v >> 16));
}

// The largest data chunk a RIFF file can describe.
constexpr std::uint64_t kMaxSamples = (0xFFFFFFFFull - 36) / 2;

std::array<std::uint8_t, 44> header(std::uint32_t rate, std::uint64_t samples) {
    // For example, 1000 samples give 2000 data bytes and a RIFF size of 2036.
    const auto data_bytes = static_cast<std::uint32_t>(std::min(samples, kMaxSamples) * 2);
    std::array<std::uint8_t, 44> h{};
    std::copy_n("RIFF", 4, h.begin());
    put32(&h[4], 36 + data_bytes);
    std::copy_n("WAVEfmt ", 8, h.begin() + 8);
    put32(&h[16], 16);        // format chunk size
    put16(&h[20], 1);         // PCM
    put16(&h[22], 1);         // mono
    put32(&h[24], rate);
    put32(&h[28], rate * 2);  // bytes per second
    put16(&h[32], 2);         // bytes per frame
    put16(&h[34], 16);        // bits per sample
    std::copy_n("data", 4, h.begin() + 36);
    put32(&h[40], data_bytes);
    return h;
}

}  // namespace

WavWriter::WavWriter(const std::string& path, std::uint32_t sample_rate)
    : file_(std::fopen(path.c_str(), "wb")), rate_(sample_rate) {
    if (file_) {
        const auto h = header(rate_, 0);
        failed_ = std::fwrite(h.data(), 1, h.size(), file_.get()) != h.size();
    }
}

WavWriter::~WavWriter() { close(); }

void WavWriter::write(std::span<const float> samples) {
    if (!ok()) {
        return;
    }
    const std::uint64_t room = kMaxSamples - samples_;
    // Past the cap, the samples that do not fit are dropped, and the count still matches the bytes
    // written.
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(samples.size(), room));
    std::vector<std::uint8_t> bytes(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        const float s = std::clamp(samples[i], -1.0f, 1.0f);
        // 1.0 becomes 32767, -1.0 becomes -32767 and 0.5 becomes 16384; the signed value's bits go
        // into the two bytes unchanged.
        put16(&bytes[i * 2], static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767.0f))));
    }
    // Once a write fails, failed_ stays set and later writes are skipped.
    failed_ = failed_ || std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size();
    samples_ += n;
}

bool WavWriter::close() {
    // After a first close the file is released, so a second close, such as the destructor's,
    // answers false.
    if (!file_) {
        return false;
    }
    const auto h = header(rate_, samples_);
    // The header is written again only when every earlier write succeeded.
    bool good = !failed_ && std::fseek(file_.get(), 0, SEEK_SET) == 0 &&
                std::fwrite(h.data(), 1, h.size(), file_.get()) == h.size();
    // release() hands the file to fclose so that the deleter does not close it again; a failed
    // fclose also counts as failure.
    good = std::fclose(file_.release()) == 0 && good;
    failed_ = !good;
    return good;
}

}  // namespace platform
