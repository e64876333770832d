// The JSON writer's limits: the room its stream's buffer (the Out's) has for a value, and
// RapidJSON's count of the characters of a string in 32 bits.
#include "export/json/json_writer.h"

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/mman.h>

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "output/memory_out.h"

namespace zarnel::exporter::test {
namespace {

// An array of numbers, then a string of control characters, each of which RapidJSON writes in
// six bytes (\u0001): as many as it reserves, so that the string fills exactly the room it asked
// for. The numbers put the string where a case wants it in the stream's buffer.
struct Values {
  int first;         // 0 or 10: one or two digits
  std::size_t more;  // numbers 0 after it, two bytes each with their commas
  std::size_t controls;
};

template <class Writer>
void Write(Writer& writer, const Values& values) {
  writer.StartArray();
  writer.Int(values.first);
  for (std::size_t k = 0; k < values.more; ++k) writer.Int(0);
  const std::string controls(values.controls, '\x01');
  writer.String(std::string_view(controls));
  writer.EndArray();
}

// What RapidJSON itself writes of the values, into its own growing buffer.
std::string AsRapidJsonWrites(const Values& values) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  struct Adapter {
    rapidjson::Writer<rapidjson::StringBuffer>& writer;
    void StartArray() { writer.StartArray(); }
    void EndArray() { writer.EndArray(); }
    void Int(int value) { writer.Int(value); }
    void String(std::string_view text) {
      writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    }
  } adapter{writer};
  Write(adapter, values);
  return {buffer.GetString(), buffer.GetSize()};
}

// The string against the room left in the buffer of the stream's Out (64 KB) when it is written:
// all of it, one byte more, and more than the whole buffer. Under the sanitizers a stream that
// took one byte more than it has fails here.
TEST(JsonWriterTest, AValueFillsTheStreamsBufferToItsLastByteAndNoFurther) {
  constexpr std::size_t kRoom = std::size_t{1} << 16;
  constexpr std::size_t kControls = 100;  // 602 bytes with the quotes
  // Before the string: "[10" or "[0", the numbers and the comma before the string.
  const auto more_for = [](int first, std::size_t before) {
    return (before - 2 - (first == 10 ? 2 : 1)) / 2;
  };
  const struct {
    const char* name;
    Values values;
  } cases[] = {
      {"the last byte", {10, more_for(10, kRoom - 602), kControls}},
      {"one byte past the end", {0, more_for(0, kRoom - 601), kControls}},
      {"longer than the buffer", {0, 3, kRoom / 6 + 1}},
  };
  for (const auto& [name, values] : cases) {
    SCOPED_TRACE(name);
    MemoryOut out;
    JsonWriter json(out);
    Write(json, values);
    EXPECT_TRUE(json.Finish());
    const std::string expected = AsRapidJsonWrites(values);
    EXPECT_EQ(out.Contents(), expected);
  }
  // The cases are where they say: the string starts 602 and 601 bytes before the end.
  EXPECT_EQ(AsRapidJsonWrites(cases[0].values).find('"'), kRoom - 602);
  EXPECT_EQ(AsRapidJsonWrites(cases[1].values).find('"'), kRoom - 601);
}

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
