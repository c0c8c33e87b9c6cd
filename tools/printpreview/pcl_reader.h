// PCL: escape sequences ESC c g [value] p ... P, where lower-case parameter characters chain
// further commands of the same group. The preview knows the raster commands the laser dump
// sends: orientation, raster resolution, start and end raster, compression 0, row transfer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/printpreview/byte_reader.h"
#include "tools/printpreview/dot_page.h"
#include "tools/printpreview/printer_stream.h"

namespace printpreview {

struct PclValue;

class PclReader {
 public:
  PclReader(ByteReader& in, const PageSink& sink) : in_(in), sink_(sink) {}

  // Reads the rest of the stream; returns the number of pages.
  std::size_t read();
  // A byte outside an escape sequence, taken at `start`.
  void plainByte(std::size_t start, uint8_t b);

 private:
  void escape(std::size_t start);
  PclValue readValue();
  void command(std::size_t at, const std::string& family, const PclValue& value, char name);
  void transferRow(std::size_t at, std::size_t count);
  void endPage();
  static std::string Shown(uint8_t c);

  static constexpr int kDefaultResolution = 75;

  ByteReader& in_;
  const PageSink& sink_;
  std::size_t pages_ = 0;
  DotPage page_;
  int32_t row_ = 0;
  int resolution_ = kDefaultResolution;
};

}  // namespace printpreview
