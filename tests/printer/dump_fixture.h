// A fixture for the printer dumps: a 640 x 480 256-colour screen reached either way (banked
// video memory or the video BIOS), pictures painted from ASCII art, and the printed bytes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/machine_fixture.h"

namespace printer_tests {

enum class PixelWay { kDirect, kBios };
std::string PixelWayName(const ::testing::TestParamInfo<PixelWay>& info);

class DumpTest : public testing_support::MachineTest,
                 public ::testing::WithParamInterface<PixelWay> {
 protected:
  void SetUp() override;
  // Paints rows of art with the top-left character at absolute pixel (x, y): '.' is colour 0,
  // '#' colour 15, a digit that colour.
  void paint(int x, int y, const std::vector<std::string>& art);
  void paintColor(int x, int y, int color);
  // Everything printed so far (the job is ended first).
  std::string printed();
};

// ESC followed by the text.
std::string Esc(const std::string& text);
// The bytes as one string.
std::string Chr(std::initializer_list<int> bytes);

}  // namespace printer_tests
