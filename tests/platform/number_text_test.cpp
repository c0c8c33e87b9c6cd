// The C-library readings and writings of reals that the web build uses must give exactly what
// std::from_chars and std::to_chars give here.
#include "platform/core/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

namespace c_library = pc::portable::c_library;

// Reads the same text with both functions and compares all three results: the error code, the
// number of characters used and the value.
template <typename Real>
void ExpectSameReading(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  // Both values start at the same number, so a reading that fails must also treat its output as
  // std::from_chars does: for "abc" that leaves the 7 in place.
  Real want = 7, got = 7;
  const auto w = std::from_chars(first, last, want);
  const auto g = c_library::ReadReal(first, last, got);
  EXPECT_EQ(g.ec, w.ec) << '"' << text << '"';
  // The length used matters as much as the value: "1e" is the number 1 with one character used,
  // since an exponent without digits is not part of the number.
  EXPECT_EQ(g.ptr - first, w.ptr - first) << '"' << text << '"';
  using Bits = std::conditional_t<sizeof(Real) == 8, uint64_t, uint32_t>;
  // Comparing bits tells -0 from 0 and lets a NaN match itself, which == would not do.
  EXPECT_EQ(std::bit_cast<Bits>(got), std::bit_cast<Bits>(want)) << '"' << text << '"';
}

TEST(PortableTest, ReadsRealsAsFromChars) {
  // The texts include what std::from_chars refuses though strtod takes it, such as a leading space
  // or plus sign, and "0x10", which reads as 0 and stops at the x. Others lie at the ends of the
  // ranges: 3.4028235e38 is the largest float, and 3.4028236e38 already rounds beyond it.
  const std::vector<std::string> texts = {"0",
                                          "-0",
                                          "1",
                                          "12.5",
                                          ".5",
                                          "5.",
                                          ".",
                                          "-",
                                          "",
                                          "-.",
                                          "1e5",
                                          "1E+5",
                                          "1e-5",
                                          "1e",
                                          "1e+",
                                          "2.5e3x",
                                          "3,5",
                                          " 1",
                                          "+1",
                                          "0x10",
                                          "-0x1p3",
                                          "inf",
                                          "-Infinity",
                                          "infx",
                                          "nan",
                                          "NaN(12)",
                                          "nan(",
                                          "1e400",
                                          "-1e400",
                                          "1e-400",
                                          "4.9e-324",
                                          "2e-310",
                                          "1e39",
                                          "1e-46",
                                          "3.4028235e38",
                                          "3.4028236e38",
                                          "0.1",
                                          "123456789012345678901234567890",
                                          "1.5e-45",
                                          "00012",
                                          "1..2",
                                          "1e5.5",
                                          "abc"};
  for (const std::string& t : texts) {
    // Each text is read at both precisions because the outcome can differ: 1e39 is an ordinary
    // double but too large for a float.
    ExpectSameReading<double>(t);
    ExpectSameReading<float>(t);
  }
}

// With plain set, the format is ignored and the overload without one is called. That overload
// takes the shorter of the fixed and scientific forms, so 100000 becomes "1e+05"; passing general
// explicitly follows other rules for the exponent.
std::string StdText(float v, std::chars_format format, bool plain) {
  char text[128];
  const auto r = plain ? std::to_chars(text, text + sizeof text, v)
                       : std::to_chars(text, text + sizeof text, v, format);
  // std::to_chars writes no terminating zero, so the string is built from the returned end
  // pointer.
  return std::string(text, r.ptr);
}

std::string CText(float v, std::chars_format format) {
  char text[128];
  const auto r = c_library::WriteShortest(text, text + sizeof text, v, format);
  return std::string(text, r.ptr);
}

// Special values, ends of the range, powers of ten and two, and many bit patterns at random.
TEST(PortableTest, WritesShortestFloatsAsToChars) {
  std::vector<float> values = {0.0f,
                               -0.0f,
                               1.0f,
                               -1.5f,
                               0.1f,
                               100.0f,
                               1e7f,
                               1e10f,
                               1.5e-5f,
                               123456.0f,
                               1234567.0f,
                               12345678.0f,
                               3.4028235e38f,
                               1.17549435e-38f,
                               1.4e-45f,
                               16777216.0f,
                               0.3f,
                               2.0f / 3.0f,
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity()};
  // 1e-45 reads as the smallest subnormal float and 1e38 is the last power of ten below the
  // largest float.
  for (int e = -45; e <= 38; ++e)
    values.push_back(std::strtof(("1e" + std::to_string(e)).c_str(), nullptr));
  // The exponents run from the smallest subnormal, 2^-149, to the largest power of two a float
  // holds, 2^127.
  for (int e = -149; e <= 127; ++e) values.push_back(std::ldexp(1.0f, e));
  // The fixed seed gives the same bit patterns on each run, so a failure can be repeated.
  std::mt19937 random(16);
  for (int i = 0; i < 20000; ++i) {
    const float v = std::bit_cast<float>(static_cast<uint32_t>(random()));
    // NaNs are left out, while infinities among the random patterns stay in.
    if (!std::isnan(v)) values.push_back(v);
  }
  for (float v : values) {
    // General in WriteShortest is held against the std::to_chars overload without a format, hence
    // the true here and the false for fixed.
    EXPECT_EQ(CText(v, std::chars_format::general), StdText(v, std::chars_format::general, true))
        << std::bit_cast<uint32_t>(v);
    EXPECT_EQ(CText(v, std::chars_format::fixed), StdText(v, std::chars_format::fixed, false))
        << std::bit_cast<uint32_t>(v);
  }
}

TEST(PortableTest, WriteReportsTooSmallABuffer) {
  // "12.5" needs four characters, one more than there is room for; the result must then point at
  // the end of the buffer, as with std::to_chars.
  char text[3];
  const auto r =
      c_library::WriteShortest(text, text + sizeof text, 12.5f, std::chars_format::general);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
  EXPECT_EQ(r.ptr, text + sizeof text);
}

}  // namespace
