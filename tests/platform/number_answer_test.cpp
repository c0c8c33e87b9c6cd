/*
 * Feeds typed answers, with the kinds of number asked for, to pc::ParseNumberAnswer and compares
 * the result with tables of expected values. Both tests walk their table the same way: the first
 * covers syntax, the number of fields and the range of reals, the second the rounding and range of
 * integers.
 */
#include <gtest/gtest.h>

#include "machine/console/number_answer.h"

namespace {

using pc::NumberKind;
constexpr NumberKind R = NumberKind::kReal;
constexpr NumberKind I = NumberKind::kInteger;

struct Case {
  const char* answer;
  std::vector<NumberKind> kinds;
  std::optional<std::vector<double>> want;  // nothing: the answer does not read
};

TEST(NumberAnswerTest, ReadsExactlyTheNumbersAsked) {
  const std::optional<std::vector<double>> no;
  // An empty field reads as 0, so ",5" gives 0 and 5, but a lone "1" for two integers or a
  // trailing comma gives the wrong number of fields. Reals are expected at float precision: 0.1
  // comes back as the nearest float, widened to double.
  const std::vector<Case> cases = {
      {"1", {R}, std::vector<double>{1}},
      {"2.5", {R}, std::vector<double>{2.5}},
      {" -0.125 ", {R}, std::vector<double>{-0.125}},
      {"1e2", {R}, std::vector<double>{100}},
      {"1D2", {R}, std::vector<double>{100}},
      {"+5", {R}, std::vector<double>{5}},
      {".5", {R}, std::vector<double>{0.5}},
      {"5.", {R}, std::vector<double>{5}},
      {"0.1", {R}, std::vector<double>{static_cast<float>(0.1)}},
      {"3e38", {R}, std::vector<double>{static_cast<float>(3e38)}},
      {"1e39", {R}, no},
      {"abc", {R}, no},
      {"1e", {R}, no},
      {"--1", {R}, no},
      {"1 2", {R}, no},
      {".", {R}, no},
      {"1,2", {R}, no},
      {"1", {I, I}, no},
      {"1,2,", {I, I}, no},
      {" 7 , 8 ", {I, I}, std::vector<double>{7, 8}},
      {",5", {I, I}, std::vector<double>{0, 5}},
      {"", {I, I}, std::vector<double>{0, 0}},
      {"   ", {R}, std::vector<double>{0}},
      {"1.5,2.5", {R, I}, std::vector<double>{1.5, 2}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pc::ParseNumberAnswer(c.answer, c.kinds), c.want) << c.answer;
}

TEST(NumberAnswerTest, IntegersRoundHalfToEvenAndMustFitSixteenBits) {
  const std::optional<std::vector<double>> no;
  // Rounding comes before the range check: -32768.4 becomes -32768 and reads, while 32767.5 is a
  // tie that goes to the even 32768 and no longer fits.
  const std::vector<Case> cases = {
      {"2.5", {I}, std::vector<double>{2}},
      {"3.5", {I}, std::vector<double>{4}},
      {"-2.5", {I}, std::vector<double>{-2}},
      {"2.51", {I}, std::vector<double>{3}},
      {"32767", {I}, std::vector<double>{32767}},
      {"-32768", {I}, std::vector<double>{-32768}},
      {"-32768.4", {I}, std::vector<double>{-32768}},
      {"32767.5", {I}, no},
      {"40000", {I}, no},
      {"-32769", {I}, no},
      {"1e10", {I}, no},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pc::ParseNumberAnswer(c.answer, c.kinds), c.want) << c.answer;
}

}  // namespace
