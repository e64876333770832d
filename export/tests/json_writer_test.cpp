// The JSON writer's one limit: RapidJSON counts the characters of a string in 32 bits.
#include "export/json_writer.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstddef>
#include <limits>
#include <string_view>

#include "output/memory_out.h"

namespace zarnel::exporter::test {
namespace {

// A string one character longer than RapidJSON can count is refused, rather than written cut to
// its length modulo 2^32 in a document reported whole. Its bytes are pages never touched.
TEST(JsonWriterTest, RefusesAStringLongerThanRapidJsonCounts) {
  const std::size_t size = std::size_t{std::numeric_limits<rapidjson::SizeType>::max()} + 1;
  void* const bytes =
      mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ASSERT_NE(bytes, MAP_FAILED);
  MemoryOut out;
  JsonWriter json(out);
  json.StartArray();
  json.String(std::string_view(static_cast<const char*>(bytes), size));
  json.EndArray();
  munmap(bytes, size);
  EXPECT_FALSE(json.Finish());
  EXPECT_EQ(out.Contents(), "[]");
}

}  // namespace
}  // namespace zarnel::exporter::test
