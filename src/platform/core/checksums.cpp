/*
 * Computes CRC-32 by table lookup and Adler-32 by two running sums; the caller carries the value
 * between calls.
 */
#include "platform/core/checksums.h"

#include <algorithm>
#include <array>

namespace tc {
namespace {

constexpr std::array<std::uint32_t, 256> makeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    // Bits leave lowest first, so the polynomial is bit-reversed: 128 reaches 1 after seven
    // shifts, and the eighth gives 0xEDB88320.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = makeCrcTable();

constexpr std::uint32_t kAdlerBase = 65521;
// The most bytes summed before the sums must be reduced, or the second overflows 32 bits.
constexpr std::size_t kAdlerRun = 5552;

}  // namespace

std::uint32_t crc32(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
  // Undoes the previous call's closing inversion, so pieces chain as one stream.
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = kCrcTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::uint32_t adler32(std::uint32_t adler, const std::uint8_t* data, std::size_t size) {
  std::uint32_t a = adler & 0xFFFF;
  std::uint32_t b = adler >> 16;
  while (size > 0) {
    const std::size_t run = std::min(size, kAdlerRun);
    for (std::size_t i = 0; i < run; ++i) {
      a += data[i];
      // Order matters: b adds the updated a. From 1, the byte 97 makes both 98, giving 0x00620062.
      b += a;
    }
    a %= kAdlerBase;
    b %= kAdlerBase;
    data += run;
    size -= run;
  }
  return (b << 16) | a;
}

}  // namespace tc
