/*
 * Builds a PNG by hand and puts it on disk. EncodePng puts a filter byte before each row, wraps
 * the result in a zlib stream of stored blocks, and frames header, data and end through Chunk,
 * which adds length and checksum. WritePng saves the bytes under a temporary name beside the
 * target and then renames, so an existing target stays in place until the rename.
 */
#include "engine/render/png_writer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/math/crc32.h"

namespace engine {
namespace {

// Most significant byte first, as PNG wants: 640 becomes 00 00 02 80.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// Returns the running register; the caller does the final inversion.
std::uint32_t Crc(const std::uint8_t* data, size_t n, std::uint32_t c = 0xFFFFFFFFu) {
    for (size_t i = 0; i < n; ++i) c = detail::kCrc32Table[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
    return c;
}

void Chunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& body) {
    // The length counts the body alone, while the checksum covers type and body, hence start is
    // taken after the length.
    Put32(out, static_cast<std::uint32_t>(body.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    Put32(out, Crc(out.data() + start, out.size() - start) ^ 0xFFFFFFFFu);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width < 1 || height < 1) return {};
    const size_t row = static_cast<size_t>(width) * 4;
    if (rgba.size() < row * static_cast<size_t>(height)) return {};

    // Filter byte 0 (none) before every row.
    std::vector<std::uint8_t> raw;
    raw.reserve((row + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), rgba.begin() + y * row, rgba.begin() + (y + 1) * row);
    }

    std::vector<std::uint8_t> z{0x78, 0x01};  // zlib header: deflate, 32 KiB window
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        // Adler-32 over the unpacked bytes, filter bytes included, not over the block headers.
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    size_t pos = 0;
    do {
        // A stored block's length has 16 bits. A 200x100 picture has 801 * 100 = 80100 raw bytes,
        // so it takes blocks of 65535 and 14565.
        size_t n = std::min<size_t>(raw.size() - pos, 65535);
        bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);  // stored block, BFINAL on the last
        // Length, then its complement, low byte first unlike the PNG fields: 14565 is written E5
        // 38 1A C7.
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
        pos += n;
    } while (pos < raw.size());
    Put32(z, (b << 16) | a);

    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    Put32(ihdr, static_cast<std::uint32_t>(width));
    Put32(ihdr, static_cast<std::uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
    Chunk(out, "IHDR", ihdr);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    return out;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> png = EncodePng(width, height, rgba);
    if (png.empty()) {
        Log::Error(path + ": no picture to write (" + std::to_string(width) + "x" + std::to_string(height) + ")");
        return false;
    }
    std::string temp = path + ".tmp";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!f.good()) {
            Log::Error(path + ": cannot write the screenshot");
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // Logged before the cleanup, because remove overwrites ec.
        Log::Error(path + ": cannot write the screenshot: " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
