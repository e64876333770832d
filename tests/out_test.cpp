#include "output/out.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <limits>
#include <string>

#include "output/memory_out.h"

namespace zarnel {
namespace {

TEST(Out, NumbersAreRightAlignedAndNeverCut) {
  MemoryOut out;
  out.Number(7, 3).Char('|').Number(255, 3).Char('|').Number(1234, 3).Char('|');
  out.Number(0).Char('|').Number(-5, 4).Char('|').Number(42, 0).Line();
  EXPECT_EQ(out.Contents(), "  7|255|1234|0|  -5|42\n");
}

// The longest numbers there are, the digits of a number being made in a place of their own.
TEST(Out, TheLongestNumbersComeOutWhole) {
  MemoryOut out;
  out.Number(std::numeric_limits<std::int64_t>::min()).Char('|');
  out.Number(std::numeric_limits<std::int64_t>::max(), 21).Char('|');
  out.Number(std::numeric_limits<std::int64_t>::min(), 3).Line();
  EXPECT_EQ(out.Contents(), "-9223372036854775808|  9223372036854775807|-9223372036854775808\n");
}

TEST(Out, TextsArePaddedWithBlanksAndNeverCut) {
  MemoryOut out;
  out.Padded("DONE", 12).Char('|').Padded("ABCDEFGHIJKLM", 12).Char('|').Padded("", 3).Char('|');
  out.Padded("AB", 2).Char('|').Padded("AB", 0).Char('|').Padded("AB", -1).Line();
  EXPECT_EQ(out.Contents(), "DONE        |ABCDEFGHIJKLM|   |AB|AB|AB\n");
}

// The buffer holds 64 KB: texts that fill it exactly, cross its end or are longer than it.
TEST(Out, TextsAcrossTheBufferEndAndLongerThanItComeOutWholeAndInOrder) {
  const std::string pieces[] = {std::string(65535, 'a'), "bc", std::string(200000, 'd'),
                                std::string(65536, 'e')};
  MemoryOut out;
  std::string expected;
  for (const std::string& piece : pieces) {
    out.Text(piece).Char('|');
    expected += piece + "|";
  }
  EXPECT_EQ(out.Bytes(), expected.size());
  EXPECT_TRUE(out.Contents() == expected);
  EXPECT_TRUE(out.Flush());
}

TEST(Out, DiscardingCountsEveryByte) {
  DiscardOut counted;
  const std::string line(1000, 'x');
  for (int i = 0; i < 1000; ++i) counted.Line(line);
  EXPECT_TRUE(counted.Flush());
  EXPECT_EQ(counted.Bytes(), 1001u * 1000u);
}

// A destination whose second write fails with ENOSPC.
class FullAtSecondDrain final : public Out {
 public:
  int drains = 0;

 private:
  int Drain(std::string_view) override { return ++drains == 2 ? ENOSPC : 0; }
};

TEST(Out, AFailedWriteIsKeptAndNothingMoreReachesTheDestination) {
  FullAtSecondDrain out;
  const std::string block(65536, 'x');
  out.Text(block).Text(block);
  EXPECT_FALSE(out.Failed());
  out.Char('y');  // the second full buffer is drained, and fails
  EXPECT_TRUE(out.Failed());
  EXPECT_EQ(out.Error(), ENOSPC);
  out.Text(block).Text(block).Line();
  EXPECT_FALSE(out.Flush());
  EXPECT_EQ(out.drains, 2);
  EXPECT_EQ(out.Error(), ENOSPC);
  EXPECT_EQ(out.Bytes(), 4u * 65536 + 2);
}

}  // namespace
}  // namespace zarnel
