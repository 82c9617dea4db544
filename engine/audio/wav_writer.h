#pragma once
// Writes 16-bit stereo PCM at kMixRate to a WAV file block by block; the header's sizes are
// filled in when the file is closed. The same blocks give the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

class WavWriter {
public:
    ~WavWriter() { Close(); }
    bool Open(const std::string& path);
    bool isOpen() const { return file_ != nullptr; }
    // Interleaved left/right samples.
    void Write(const std::int16_t* samples, std::size_t count);
    // Finishes the header; false when any write failed.
    bool Close();

private:
    std::FILE* file_ = nullptr;
    std::uint32_t dataBytes_ = 0;
    bool failed_ = false;
};

}  // namespace engine
