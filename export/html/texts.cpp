// The messages, the system messages and the compression tokens.
#include "export/html/page.h"

namespace zarnel::exporter::html {

void Page::WriteTexts(std::string_view id, std::string_view title, std::string_view item,
                      std::string_view prefix, const TextTable& table) {
  html_.Markup("<section id=\"").Markup(id).Markup("\">\n<h2>").Markup(title).Markup("</h2>\n");
  for (std::int32_t k = 0; k < table.count() && !html_.Failed(); ++k) {
    html_.Markup("<article id=\"").Markup(prefix).Number(k).Markup("\">\n<h3>").Markup(item);
    html_.Markup(" ").Number(k).Markup("</h3>\n<p class=\"text\">");
    shown_.Write(html_, table.At(k));
    html_.Markup("</p>\n</article>\n");
  }
  html_.Markup("</section>\n");
}

void Page::WriteTokens() {
  html_.Markup("<section id=\"tokens\">\n<h2>Tokens</h2>\n<table>\n");
  html_.Markup("<tr><th class=\"number\">Code</th><th>Characters</th></tr>\n");
  for (int code = kFirstToken; code <= kLastToken; ++code) {
    html_.Markup("<tr><td class=\"number\">").Number(code).Markup("</td>");
    if (shown_.Token(code).empty()) {
      html_.Markup("<td class=\"none\">none</td></tr>\n");
    } else {
      html_.Markup("<td class=\"token\">").Markup(shown_.Token(code)).Markup("</td></tr>\n");
    }
  }
  html_.Markup("</table>\n</section>\n");
}

}  // namespace zarnel::exporter::html
