#pragma once
// Writes a PNG file a few rows at a time, so a picture need never be held whole while it
// is compressed: screenshots of the window are handed over band by band, each freed once
// written. The rows go to FastDeflate as they are: quick, and on the game's flat art about
// as small as a PNG library makes them at its default level.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/fast_deflate.h"

namespace tc {

class PngRowWriter {
 public:
  // Creates `path` for a picture of width x height pixels of `channels` bytes each:
  // 3 for red, green, blue; 4 with alpha after them. ok() tells whether it could be.
  PngRowWriter(const std::string& path, int width, int height, int channels);
  ~PngRowWriter();
  PngRowWriter(const PngRowWriter&) = delete;
  PngRowWriter& operator=(const PngRowWriter&) = delete;

  // The next `count` rows from the top, `pitch` bytes apart. False once anything has
  // failed, or with more rows than the picture has.
  bool addRows(const std::uint8_t* rows, int count, std::size_t pitch);
  // Ends and closes the file once the last row is in; false (with error()) if any step
  // failed, a row is missing or the file could not be closed.
  bool finish();

  [[nodiscard]] bool ok() const { return error_.empty(); }
  // "cannot write PATH: why", once something failed.
  [[nodiscard]] const std::string& error() const { return error_; }

 private:
  void fail(const std::string& why);
  void addRow(const std::uint8_t* row);
  void writeChunk(const char* type, const std::uint8_t* data, std::size_t size);
  void writeBytes(const void* data, std::size_t size);

  std::string path_;
  std::FILE* file_ = nullptr;
  int height_;
  int rowsDone_ = 0;
  std::size_t rowBytes_ = 0;          // of pixels, without the filter byte
  std::vector<std::uint8_t> row_;     // the row being added, after its filter byte (none)
  std::vector<std::uint8_t> packed_;  // compressed bytes not yet written as a chunk
  FastDeflate deflate_;
  std::string error_;
};

}  // namespace tc
