/*
 * Turns bytes into deflate symbols by comparing each position with a few earlier ones and writing
 * a back-reference or a literal. Code tables built at compile time hold the bits ready to write,
 * and put gathers them into bytes. The history, hash heads, pending bits and checksum carry over
 * between add calls, so a match can reach into data from an earlier call. Calls to add come first,
 * then one finish; the started flag stays set, so an object makes one stream.
 */
#include "platform/core/fast_deflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/core/checksums.h"

namespace tc {
namespace {

constexpr std::size_t kWindow = 32768;  // the farthest back deflate may point
constexpr std::size_t kPiece = 65536;   // added at most at a time, so the history stays small
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 258;
constexpr int kHashBits = 14;

struct Code {
  std::uint32_t bits = 0;  // ready to write: the code's bits reversed, then any extra bits
  int count = 0;
};

// Deflate sends Huffman codes from their top bit, but put fills bytes from the low bit, so codes
// are mirrored beforehand: 0000001 in 7 bits becomes 1000000. Extra bits go in unmirrored.
constexpr std::uint32_t reversed(std::uint32_t code, int count) {
  std::uint32_t out = 0;
  for (int i = 0; i < count; ++i) out |= ((code >> i) & 1u) << (count - 1 - i);
  return out;
}

// Deflate's fixed literal/length code of a symbol (0-287).
constexpr Code fixedCode(std::uint32_t symbol) {
  if (symbol < 144) return {reversed(0x30 + symbol, 8), 8};
  if (symbol < 256) return {reversed(0x190 + symbol - 144, 9), 9};
  if (symbol < 280) return {reversed(symbol - 256, 7), 7};
  return {reversed(0xC0 + symbol - 280, 8), 8};
}

constexpr std::array<Code, 256> makeLiterals() {
  std::array<Code, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) table[i] = fixedCode(i);
  return table;
}

// A match length's symbol with its extra bits, for lengths 3-258.
constexpr std::array<Code, kMaxMatch + 1> makeLengths() {
  std::array<Code, kMaxMatch + 1> table{};
  for (std::uint32_t length = kMinMatch; length <= kMaxMatch; ++length) {
    std::uint32_t symbol = 285, extraCount = 0, extra = 0;
    const std::uint32_t v = length - 3;
    // The longest match has a symbol of its own without extra bits; the general branch would give
    // 284 with five.
    if (length == kMaxMatch) {
      symbol = 285;
    } else if (v < 8) {
      symbol = 257 + v;
    } else {
      // Length 20 gives v = 17 and top = 4, so two extra bits, symbol 269 and extra value 1;
      // symbol 269 covers lengths 19 to 22.
      const auto top = static_cast<std::uint32_t>(std::bit_width(v)) - 1;  // 3 to 7
      extraCount = top - 2;
      symbol = 257 + 4 * (top - 1) + ((v >> extraCount) & 3);
      extra = v & ((1u << extraCount) - 1);
    }
    const Code code = fixedCode(symbol);
    table[length] = {code.bits | (extra << code.count), code.count + static_cast<int>(extraCount)};
  }
  return table;
}

constexpr std::array<Code, 256> kLiterals = makeLiterals();
constexpr std::array<Code, kMaxMatch + 1> kLengths = makeLengths();
constexpr Code kEndOfBlock = fixedCode(256);

// A distance's 5-bit code with its extra bits, for distances 1-32768.
Code distanceCode(std::size_t distance) {
  const auto v = static_cast<std::uint32_t>(distance - 1);
  if (v < 4) return {reversed(v, 5), 5};
  // Distance 100 gives v = 99 and top = 6, so five extra bits, code 13 and extra value 3: code 13
  // starts at distance 97.
  const auto top = static_cast<std::uint32_t>(std::bit_width(v)) - 1;  // 2 to 14
  const std::uint32_t extraCount = top - 1;
  const std::uint32_t code = 2 * top + ((v >> extraCount) & 1);
  const std::uint32_t extra = v & ((1u << extraCount) - 1);
  return {reversed(code, 5) | (extra << 5), 5 + static_cast<int>(extraCount)};
}

// Reads four bytes, so the caller checks that many remain. Collisions cost only a wasted
// comparison, since matchLength compares the real bytes.
std::uint32_t hashOf(const std::uint8_t* p) {
  std::uint32_t v = 0;
  std::memcpy(&v, p, 4);
  return (v * 2654435761u) >> (32 - kHashBits);
}

}  // namespace

FastDeflate::FastDeflate(std::size_t pixelBytes, std::size_t rowBytes)
    : pixelBytes_(pixelBytes), rowBytes_(rowBytes), heads_(std::size_t{1} << kHashBits, -1) {
  history_.reserve(kWindow + kPiece);
}

// Fewer than 32 bits are pending between calls and a code adds at most 18, so the 64-bit buffer
// can't overflow and one flush of four bytes is enough.
void FastDeflate::put(std::uint32_t bits, int count, std::vector<std::uint8_t>& out) {
  bits_ |= static_cast<std::uint64_t>(bits) << bitCount_;
  bitCount_ += count;
  if (bitCount_ >= 32) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(bits_ >> (8 * i)));
    bits_ >>= 32;
    bitCount_ -= 32;
  }
}

void FastDeflate::literal(std::uint8_t byte, std::vector<std::uint8_t>& out) {
  put(kLiterals[byte].bits, kLiterals[byte].count, out);
}

void FastDeflate::match(std::size_t length, std::size_t distance, std::vector<std::uint8_t>& out) {
  put(kLengths[length].bits, kLengths[length].count, out);
  const Code d = distanceCode(distance);
  put(d.bits, d.count, out);
}

std::size_t FastDeflate::matchLength(std::size_t at, std::size_t distance, std::size_t end) const {
  const std::uint8_t* a = history_.data() + at;
  const std::uint8_t* b = a - distance;
  const std::size_t most = end - at;
  std::size_t n = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Eight bytes at a time; overlapping is fine, every byte compared is already there.
    while (n + 8 <= most) {
      std::uint64_t x = 0, y = 0;
      std::memcpy(&x, a + n, 8);
      std::memcpy(&y, b + n, 8);
      // In little-endian order the lowest differing bit lies in the first differing byte: bit 19
      // means two bytes matched.
      if (x != y) return n + static_cast<std::size_t>(std::countr_zero(x ^ y)) / 8;
      n += 8;
    }
  }
  while (n < most && a[n] == b[n]) ++n;
  return n;
}

void FastDeflate::keepWindowOnly() {
  if (history_.size() <= kWindow) return;
  const std::size_t drop = history_.size() - kWindow;
  history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(drop));
  const auto shift = static_cast<std::int32_t>(drop);
  // Heads are indexes into history_, so they move down with it; those pointing at dropped bytes
  // become -1, meaning none.
  for (std::int32_t& at : heads_) at = at >= shift ? at - shift : -1;
}

void FastDeflate::add(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out) {
  if (!started_) {
    // zlib header: deflate with a 32 KiB window, "fastest"; then the one block: last, fixed codes.
    out.push_back(0x78);
    out.push_back(0x01);
    put(0b011, 3, out);
    started_ = true;
  }
  adler_ = adler32(adler_, data, size);
  while (size > 0) {
    const std::size_t piece = std::min(size, kPiece);
    // Trimming comes before the append and before any index is taken, as it shifts them all. With
    // 65536 bytes held and 65536 to add, the history is cut to 32768.
    if (history_.size() + piece > kWindow + kPiece) keepWindowOnly();
    std::size_t at = history_.size();
    history_.insert(history_.end(), data, data + piece);
    const std::size_t end = history_.size();
    while (at < end) {
      const std::size_t most = std::min(kMaxMatch, end - at);
      std::size_t best = 0, bestDistance = 0;
      auto consider = [&](std::size_t distance) {
        if (distance == 0 || distance > at || distance > kWindow || best == most) return;
        const std::size_t n = matchLength(at, distance, at + most);
        // On a tie the earlier candidate stays, so the pixel distance wins over the row and the
        // hash.
        if (n > best) {
          best = n;
          bestDistance = distance;
        }
      };
      consider(pixelBytes_);
      consider(rowBytes_);
      if (end - at >= 4) {
        std::int32_t& head = heads_[hashOf(history_.data() + at)];
        if (head >= 0) consider(at - static_cast<std::size_t>(head));
        // The old head is tried before being replaced, or the distance would be 0. Only positions
        // where a symbol starts are recorded, not those inside a match.
        head = static_cast<std::int32_t>(at);
      }
      if (best >= kMinMatch) {
        match(best, bestDistance, out);
        at += best;
      } else {
        literal(history_[at], out);
        ++at;
      }
    }
    data += piece;
    size -= piece;
  }
}

void FastDeflate::finish(std::vector<std::uint8_t>& out) {
  // An empty stream still needs its header and block start.
  if (!started_) add(nullptr, 0, out);
  put(kEndOfBlock.bits, kEndOfBlock.count, out);
  // The last partial byte is padded with zero bits, so the checksum starts on a byte boundary. Ten
  // pending bits take two bytes and leave the count at -6, hence the reset below.
  for (; bitCount_ > 0; bitCount_ -= 8) {
    out.push_back(static_cast<std::uint8_t>(bits_));
    bits_ >>= 8;
  }
  bitCount_ = 0;
  // zlib stores this checksum with its highest byte first, unlike the bit buffer's order.
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(adler_ >> shift));
}

}  // namespace tc
