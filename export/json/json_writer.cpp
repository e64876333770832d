/*
 * Tests and prepares names from outside the database before they go into the JSON document.
 */
#include "export/json/json_writer.h"

#include <rapidjson/stringbuffer.h>

#include "database/text_forms.h"

namespace zarnel::exporter {

bool JsonWriter::Takes(std::string_view text) {
  using ValidatingWriter =
      rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>,
                        rapidjson::CrtAllocator, rapidjson::kWriteValidateEncodingFlag>;
  // The trial goes into a buffer of its own, so a refused name neither leaves bytes in the
  // document nor makes Finish() false.
  rapidjson::StringBuffer buffer;
  ValidatingWriter writer(buffer);
  return writer.String(text.data(), Size(text));
}

std::string JsonWriter::NameText(std::string_view name) {
  return Takes(name) ? OpenBracesBraced(name) : Printable(name, Brace::kBraced);
}

}  // namespace zarnel::exporter
