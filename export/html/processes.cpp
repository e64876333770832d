// The process tables, process 0 being the response table: each entry with its condacts, one
// to a line as the listing shows them.
#include "export/html/page.h"
#include "output/short_text.h"

namespace zarnel::exporter::html {

namespace {

constexpr int kNameWidth = 12;  // a condact's name and the blanks after it

}  // namespace

void Page::WriteProcesses() {
  html_.Markup("<section id=\"processes\">\n<h2>Processes</h2>\n");
  for (int p = 0; p < header_.Numpro && !html_.Failed(); ++p) WriteProcess(p);
  html_.Markup("</section>\n");
}

void Page::WriteProcess(int p) {
  html_.Markup("<article id=\"p").Number(p).Markup("\">\n<h3>");
  if (p == 0) {
    html_.Markup("Process 0: the response table");
  } else {
    html_.Markup("Process ").Number(p);
  }
  html_.Markup("</h3>\n<h4>Used by</h4>\n");
  WriteUsedBy(ParameterKind::kProcess, p);
  int e = 0;
  for (const ProcessEntry entry : database_.Process(p)) {
    if (html_.Failed()) break;
    WriteEntry(p, e++, entry);
  }
  if (e == 0) html_.Markup("<p class=\"none\">no entries</p>\n");
  html_.Markup("</article>\n");
}

void Page::WriteEntry(int p, int e, const ProcessEntry& entry) {
  html_.Markup("<div class=\"entry\" id=\"p").Number(p).Markup("e").Number(e);
  html_.Markup("\">\n<h4>Entry ").Number(e).Markup(": <span class=\"word\">");
  html_.Markup(VerbShown(entry.verb)).Markup(" ").Markup(NounShown(entry.noun));
  html_.Markup("</span></h4>\n");
  if (entry.condacts.empty()) {
    html_.Markup("<p class=\"none\">no condacts</p>\n</div>\n");
    return;
  }
  html_.Markup("<pre>");
  for (const CondactLine line : entry.condacts) {
    if (html_.Failed()) break;
    WriteCondact(line);
  }
  html_.Markup("</pre>\n</div>\n");
}

// NAME, blanks to 12 columns, and each parameter after a blank in 3 columns, linked to what it
// names.
void Page::WriteCondact(const CondactLine& line) {
  if (line.record == nullptr) {
    html_.Markup("<span class=\"none\">opcode ").Number(line.opcode);
    html_.Markup(": no such condact</span>\n");
    return;
  }
  html_.Escaped(Justify(line.record->name, kNameWidth));
  const CondactKind& kind = CondactKinds[static_cast<std::size_t>(line.opcode)];
  for (std::size_t k = 0; k < static_cast<std::size_t>(line.count); ++k) {
    WriteParameter(kind.parameters[k], line.parameters[k]);
  }
  html_.Markup("\n");
}

}  // namespace zarnel::exporter::html
