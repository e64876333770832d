/*
 * Reads and writes the text form of the list of game pages that a site holds. Reading is strict: a
 * wrong first line, a malformed page line or a last line without its line feed makes ParseManifest
 * return none, not a partial list. An empty digest in memory and the word pending in the text
 * stand for each other in both directions.
 */
#include "export/site/manifest.h"

namespace zarnel::exporter::site {

namespace {

constexpr std::string_view kPage = "page ";
constexpr std::string_view kPending = "pending";
constexpr std::size_t kDigestLength = 40;

// The next line of text, without its line feed; false when there is none, or the last one has
// no line feed (a manifest cut short).
bool NextLine(std::string_view& text, std::string_view& line) {
  const std::size_t end = text.find('\n');
  if (end == std::string_view::npos) return false;
  line = text.substr(0, end);
  text.remove_prefix(end + 1);
  return true;
}

std::optional<ManifestPage> ParsePage(std::string_view line) {
  if (!line.starts_with(kPage)) return std::nullopt;
  line.remove_prefix(kPage.size());
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  // The line is cut at its first blank and the digest takes all the rest, so trailing text makes
  // it fail the check below.
  ManifestPage page{std::string(line.substr(0, blank)), std::string(line.substr(blank + 1))};
  // The fingerprint becomes part of a path; hexadecimal digits alone cannot form a slash or "..".
  if (!IsHexDigest(page.fingerprint)) return std::nullopt;
  if (page.digest == kPending) {
    page.digest.clear();
  } else if (!IsHexDigest(page.digest)) {
    return std::nullopt;
  }
  return page;
}

}  // namespace

bool IsHexDigest(std::string_view text) {
  if (text.size() != kDigestLength) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string GamePagePath(std::string_view fingerprint) {
  return "games/" + std::string(fingerprint) + ".html";
}

std::optional<Manifest> ParseManifest(std::string_view text) {
  std::string_view line;
  if (!NextLine(text, line) || line != kManifestMark) return std::nullopt;
  Manifest manifest;
  // A mark with no lines after it is a valid manifest without pages.
  while (!text.empty()) {
    if (!NextLine(text, line)) return std::nullopt;
    std::optional<ManifestPage> page = ParsePage(line);
    if (!page) return std::nullopt;
    manifest.pages.push_back(std::move(*page));
  }
  return manifest;
}

std::string ManifestText(const Manifest& manifest) {
  std::string text(kManifestMark);
  text += '\n';
  for (const ManifestPage& page : manifest.pages) {
    text.append(kPage).append(page.fingerprint).append(" ");
    text.append(page.digest.empty() ? kPending : std::string_view(page.digest)).append("\n");
  }
  return text;
}

}  // namespace zarnel::exporter::site
