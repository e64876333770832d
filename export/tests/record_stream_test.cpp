#include "export/archive/record_stream.h"

#include <gtest/gtest.h>
#include <rapidjson/writer.h>

#include <string>

namespace zarnel::exporter::archive {
namespace {

// Raw values of every size around the stream's first capacity and its doublings go in whole,
// after what came before them, and the stream is empty once taken.
TEST(RecordStream, HoldsEveryValueWhateverItsLength) {
  RecordStream stream;
  for (const std::size_t length : {0u, 1u, 4093u, 4094u, 4095u, 4096u, 4097u, 65536u, 1000001u}) {
    SCOPED_TRACE(length);
    std::string raw(length + 2, 'x');  // a string of length characters, quoted
    raw.front() = raw.back() = '"';
    rapidjson::Writer<RecordStream> json(stream);
    ASSERT_TRUE(json.StartArray() && json.Int(7) &&
                json.RawValue(raw.data(), raw.size(), rapidjson::kStringType) && json.EndArray());
    std::string expected = "[7,";
    expected.append(raw).append("]");
    EXPECT_EQ(stream.Take(), expected);
    EXPECT_EQ(stream.Take(), "");
  }
}

}  // namespace
}  // namespace zarnel::exporter::archive
