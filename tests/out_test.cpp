#include "listing/out.h"

#include <gtest/gtest.h>

#include <string>

namespace zarnel {
namespace {

TEST(Out, NumbersAreRightAlignedAndNeverCut) {
  Out out = Out::ToMemory();
  out.Number(7, 3).Char('|').Number(255, 3).Char('|').Number(1234, 3).Char('|');
  out.Number(0).Char('|').Number(-5, 4).Char('|').Number(42, 0).Line();
  EXPECT_EQ(out.Contents(), "  7|255|1234|0|  -5|42\n");
}

TEST(Out, DiscardingCountsEveryByteAndStopsPastItsLimit) {
  Out counted = Out::Discarding();
  const std::string line(1000, 'x');
  for (int i = 0; i < 1000; ++i) counted.Line(line);
  EXPECT_TRUE(counted.Flush());
  EXPECT_EQ(counted.Bytes(), 1001u * 1000u);

  Out limited = Out::Discarding(200000);
  EXPECT_THROW(for (int i = 0; i < 1000; ++i) limited.Line(line), OutputLimitReached);
  EXPECT_GT(limited.Bytes(), 200000u);
  EXPECT_LT(limited.Bytes(), 400000u);
}

}  // namespace
}  // namespace zarnel
