#pragma once
// A zlib stream made to be quick rather than small, for pictures written while the game
// plays: one block of deflate's fixed codes, its matches looked for only one pixel back,
// one row back and where a small hash of the next four bytes last was. Flat cartoon art
// still shrinks several times over; noise comes out barely larger than it went in.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tc {

class FastDeflate {
 public:
  // `pixelBytes` and `rowBytes` are the distances at which a picture's bytes most often
  // repeat (rowBytes counts the row's filter byte).
  FastDeflate(std::size_t pixelBytes, std::size_t rowBytes);

  // The stream's next bytes, compressed onto the end of `out` (the zlib header first).
  // Matches stop at the end of `data`: it is best given a row or more at a time.
  void add(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& out);
  // Ends the stream (the end of the block and the checksum) onto the end of `out`.
  void finish(std::vector<std::uint8_t>& out);

 private:
  void put(std::uint32_t bits, int count, std::vector<std::uint8_t>& out);
  void literal(std::uint8_t byte, std::vector<std::uint8_t>& out);
  void match(std::size_t length, std::size_t distance, std::vector<std::uint8_t>& out);
  [[nodiscard]] std::size_t matchLength(std::size_t at, std::size_t distance,
                                        std::size_t end) const;
  void keepWindowOnly();

  std::size_t pixelBytes_;
  std::size_t rowBytes_;
  std::vector<std::uint8_t> history_;  // the last window of bytes, then those being added
  std::vector<std::int32_t> heads_;    // by hash of four bytes: where in history_ they were
  std::uint64_t bits_ = 0;
  int bitCount_ = 0;
  std::uint32_t adler_ = 1;
  bool started_ = false;
};

}  // namespace tc
