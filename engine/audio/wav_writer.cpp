/*
 * Streams samples into a WAV file whose header is written twice. Open puts down a 44-byte header
 * with a data size of zero, Write appends samples and counts their bytes in dataBytes_, and Close
 * goes back to offset 0 to write the header again with the real count. failed_ collects errors
 * along the way, and once it is set Write does nothing until another Open clears it.
 */
#include "engine/audio/wav_writer.h"

#include <array>
#include <limits>

#include "engine/audio/pcm_clip.h"

namespace engine {
namespace {

// Shifts give little-endian bytes on any host: 0x01020304 is stored as 04 03 02 01.
void WavPut32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void WavPut16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

std::array<std::uint8_t, 44> WavHeader(std::uint32_t dataBytes) {
    std::array<std::uint8_t, 44> h{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    WavPut32(&h[4], 36 + dataBytes);
    WavPut32(&h[16], 16);
    WavPut16(&h[20], 1);  // PCM
    WavPut16(&h[22], 2);
    WavPut32(&h[24], kMixRate);
    // Two channels of two bytes make 4 bytes a frame, the same 4 as the block size below.
    WavPut32(&h[28], kMixRate * 4);
    WavPut16(&h[32], 4);
    WavPut16(&h[34], 16);
    h[36] = 'd';
    h[37] = 'a';
    h[38] = 't';
    h[39] = 'a';
    WavPut32(&h[40], dataBytes);
    return h;
}

}  // namespace

bool WavWriter::Open(const std::string& path) {
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return false;
    dataBytes_ = 0;
    failed_ = false;
    auto header = WavHeader(0);
    failed_ = std::fwrite(header.data(), 1, header.size(), file_) != header.size();
    return !failed_;
}

void WavWriter::Write(const std::int16_t* samples, std::size_t count) {
    if (!file_ || failed_) return;
    // A WAV file's sizes are 32 bits: past that the recording stops growing.
    if (count * 2 > std::numeric_limits<std::uint32_t>::max() - 36 - dataBytes_) return;
    std::array<std::uint8_t, 1024> bytes;
    std::size_t done = 0;
    while (done < count) {
        // The buffer holds 512 samples, so 1200 samples go out as 512, 512 and 176.
        const std::size_t n = std::min(count - done, bytes.size() / 2);
        for (std::size_t i = 0; i < n; ++i) WavPut16(&bytes[i * 2], static_cast<std::uint16_t>(samples[done + i]));
        if (std::fwrite(bytes.data(), 1, n * 2, file_) != n * 2) failed_ = true;
        done += n;
    }
    dataBytes_ += static_cast<std::uint32_t>(count * 2);
}

bool WavWriter::Close() {
    if (!file_) return !failed_;
    auto header = WavHeader(dataBytes_);
    if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(header.data(), 1, header.size(), file_) != header.size())
        failed_ = true;
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
}

}  // namespace engine
