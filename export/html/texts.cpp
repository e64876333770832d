// The messages, the system messages, the flags and the compression tokens.
#include "export/html/page.h"

namespace zarnel::exporter::html {

namespace {

// A flag is named by a parameter byte, so 0 to 255 covers every flag a condact can name.
constexpr int kFlags = 256;

}  // namespace

// Each text with the entries whose condacts name it.
void Page::WriteTexts(MarkupView id, MarkupView title, MarkupView item, MarkupView prefix,
                      ParameterKind kind, const TextTable& table) {
  html_.Markup("<section id=\"").Markup(id).Markup("\">\n<h2>").Markup(title).Markup("</h2>\n");
  // A failed write ends the loop early, but the section is still closed; an empty table leaves
  // only the heading. An article's id is the prefix with the number straight after it, so prefix x
  // and text 5 give x5, and each table needs a prefix of its own to keep ids unique on the page.
  for (std::int32_t k = 0; k < table.count() && !html_.Failed(); ++k) {
    html_.Markup("<article id=\"").Markup(prefix).Number(k).Markup("\">\n<h3>");
    html_.Markup(item).Markup(" ").Number(k).Markup("</h3>\n<p class=\"text\">");
    shown_.Write(html_, table.At(k));
    html_.Markup("</p>\n<h4>Used by</h4>\n");
    WriteUsedBy(kind, k);
    html_.Markup("</article>\n");
  }
  html_.Markup("</section>\n");
}

// Every flag that some condact names, with the entries that name it.
void Page::WriteFlags() {
  html_.Markup("<section id=\"flags\">\n<h2>Flags</h2>\n");
  bool any = false;
  for (int flag = 0; flag < kFlags && !html_.Failed(); ++flag) {
    // A flag that no condact names gets no article, and so no id to link to.
    if (!references_.Used(ParameterKind::kFlag, flag)) continue;
    any = true;
    html_.Markup("<article id=\"f").Number(flag).Markup("\">\n<h3>Flag ").Number(flag);
    html_.Markup("</h3>\n<h4>Set or changed by (actions)</h4>\n");
    WriteUsedBy(ParameterKind::kFlag, flag, CondactClass::kAction);
    html_.Markup("<h4>Tested by (conditions)</h4>\n");
    WriteUsedBy(ParameterKind::kFlag, flag, CondactClass::kCondition);
    html_.Markup("</article>\n");
  }
  if (!any) html_.Markup("<p class=\"none\">No condact names a flag.</p>\n");
  html_.Markup("</section>\n");
}

// Gives every code from kFirstToken to kLastToken, both included, a row of its own, even when its
// token is empty. Token() returns markup, so its characters go in as they are, with no escaping
// here.
void Page::WriteTokens() {
  html_.Markup("<section id=\"tokens\">\n<h2>Tokens</h2>\n<table>\n");
  html_.Markup("<tr><th class=\"number\">Code</th><th>Characters</th></tr>\n");
  for (int code = kFirstToken; code <= kLastToken; ++code) {
    html_.Markup("<tr><td class=\"number\">").Number(code).Markup("</td>");
    if (shown_.Token(code).view().empty()) {
      html_.Markup("<td class=\"none\">none</td></tr>\n");
    } else {
      html_.Markup("<td class=\"token\">").Markup(shown_.Token(code)).Markup("</td></tr>\n");
    }
  }
  html_.Markup("</table>\n</section>\n");
}

}  // namespace zarnel::exporter::html
