#pragma once
// The two checksums a PNG file carries: CRC-32 over each chunk, Adler-32 over the
// uncompressed bytes of its zlib stream. Both run on from a previous value, so a stream
// written in pieces is summed piece by piece.
#include <cstddef>
#include <cstdint>

namespace tc {

// CRC-32 (the polynomial of PNG, zlib and Ethernet); `crc` is the value so far, 0 to begin.
std::uint32_t crc32(std::uint32_t crc, const std::uint8_t* data, std::size_t size);

// Adler-32; `adler` is the value so far, 1 to begin.
std::uint32_t adler32(std::uint32_t adler, const std::uint8_t* data, std::size_t size);

}  // namespace tc
