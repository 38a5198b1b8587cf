/*
 * Builds a PNG in file order: the constructor writes the signature and IHDR, addRows() writes IDAT
 * chunks as compressed bytes gather in packed_, and finish() writes the last IDAT and IEND. Each
 * row is copied into row_ behind its filter byte and compressed from there. The first failure
 * stays in error_ and turns later writes into no-ops, so the steps between need not check for it.
 */
#include "platform/core/png_rows.h"

#include <cerrno>
#include <cstring>

#include "platform/core/checksums.h"

namespace tc {
namespace {

constexpr std::size_t kChunkBytes = 65536;  // compressed bytes gathered into each IDAT chunk
constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// PNG stores its numbers high byte first: 800 (0x320) becomes 00 00 03 20.
void putBigEndian(std::uint8_t* at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

bool validSize(int width, int height, int channels) {
  return width > 0 && height > 0 && (channels == 3 || channels == 4);
}

// Gives 0 for a bad size, because the constructor's initialisers use the result before its body
// can refuse the picture.
std::size_t rowBytesOf(int width, int channels) {
  return validSize(width, 1, channels)
             ? static_cast<std::size_t>(width) * static_cast<std::size_t>(channels)
             : 0;
}

}  // namespace

// The compressor is given the pixel size and the full row length with the filter byte: 100 RGBA
// pixels make 4 and 401.
PngRowWriter::PngRowWriter(const std::string& path, int width, int height, int channels)
    : path_(path),
      height_(height),
      rowBytes_(rowBytesOf(width, channels)),
      deflate_(static_cast<std::size_t>(channels > 0 ? channels : 1), rowBytes_ + 1) {
  if (!validSize(width, height, channels)) {
    fail("not a picture of " + std::to_string(width) + "x" + std::to_string(height) + "x" +
         std::to_string(channels));
    return;
  }
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    fail(std::strerror(errno));
    return;
  }
  row_.resize(rowBytes_ + 1);
  packed_.reserve(kChunkBytes + 1024);
  writeBytes(kSignature, sizeof kSignature);
  std::uint8_t header[13] = {};
  putBigEndian(header, static_cast<std::uint32_t>(width));
  putBigEndian(header + 4, static_cast<std::uint32_t>(height));
  header[8] = 8;                      // bits per sample
  header[9] = channels == 4 ? 6 : 2;  // colour type: RGBA or RGB
  // header[10..12]: deflate, adaptive filtering, not interlaced
  writeChunk("IHDR", header, sizeof header);
}

PngRowWriter::~PngRowWriter() {
  if (file_) std::fclose(file_);
}

void PngRowWriter::fail(const std::string& why) {
  if (error_.empty()) error_ = "cannot write " + path_ + ": " + why;
}

void PngRowWriter::writeBytes(const void* data, std::size_t size) {
  if (!ok() || size == 0) return;
  if (std::fwrite(data, 1, size, file_) != size) fail(std::strerror(errno));
}

// The length counts the data alone, while the CRC covers type and data but not the length.
void PngRowWriter::writeChunk(const char* type, const std::uint8_t* data, std::size_t size) {
  std::uint8_t head[8];
  putBigEndian(head, static_cast<std::uint32_t>(size));
  std::memcpy(head + 4, type, 4);
  std::uint32_t crc = crc32(0, head + 4, 4);
  crc = crc32(crc, data, size);
  std::uint8_t tail[4];
  putBigEndian(tail, crc);
  writeBytes(head, sizeof head);
  writeBytes(data, size);
  writeBytes(tail, sizeof tail);
}

void PngRowWriter::addRow(const std::uint8_t* row) {
  // Unfiltered: the compressor's one-pixel-back and one-row-back matches do on the raw
  // bytes what Sub and Up would, and the files came out smaller than with either.
  row_[0] = 0;
  std::memcpy(row_.data() + 1, row, rowBytes_);
  deflate_.add(row_.data(), row_.size(), packed_);
}

bool PngRowWriter::addRows(const std::uint8_t* rows, int count, std::size_t pitch) {
  if (!ok()) return false;
  // Subtracting keeps the sum from overflowing. With 8 of 10 rows done, a count of 3 exceeds the 2
  // left and none of them is added.
  if (count < 0 || count > height_ - rowsDone_) {
    fail("more rows than the picture's " + std::to_string(height_));
    return false;
  }
  for (int y = 0; y < count && ok(); ++y) {
    addRow(rows + static_cast<std::size_t>(y) * pitch);
    // Tested after a whole row, so a chunk can run somewhat past kChunkBytes.
    if (packed_.size() >= kChunkBytes) {
      writeChunk("IDAT", packed_.data(), packed_.size());
      packed_.clear();
    }
  }
  rowsDone_ += count;
  return ok();
}

bool PngRowWriter::finish() {
  if (ok() && rowsDone_ < height_) {
    fail(std::to_string(height_ - rowsDone_) + " rows missing");
  }
  if (ok()) {
    deflate_.finish(packed_);
    writeChunk("IDAT", packed_.data(), packed_.size());
    packed_.clear();
    writeChunk("IEND", nullptr, 0);
  }
  // Closes after a failure too. Buffered bytes may reach the disk only here, so a failed close
  // counts as a failed write; the null keeps the destructor from closing again.
  if (file_) {
    if (std::fclose(file_) != 0) fail(std::strerror(errno));
    file_ = nullptr;
  }
  return ok();
}

}  // namespace tc
