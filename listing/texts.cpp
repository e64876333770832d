#include "listing/texts.h"

namespace zarnel {

std::string Abreviatura(const Spectrum&, std::int32_t, int) { return {}; }
void Ver_string(Out&, std::string_view) {}
void Ver_mensajes(const Listing&, std::string_view, std::int32_t, std::int32_t) {}
void WriteMessages(Listing&) {}
void WriteSystemMessages(Listing&) {}
void WriteLocations(Listing&) {}
void WriteObjectNames(Listing&) {}
void WriteCompressionData(Listing&) {}

}  // namespace zarnel
