// The site's own record of itself, in the file .zarnel-site at the top of the site's folder:
// its first line marks the folder as a site that zarnel-export wrote, and each line after it
// names a game page the site holds, with the digest of what the page was made from.
//
//   zarnel-export site 1
//   page 3f786850e387550fdab836ed7e6dc881de23001b 8c8e1a4b3a1f4c2e9d0b7f6e5d4c3b2a19081726
//   page 89e6c98d92887913cadf06b2adb97f26cde4849b pending
//
// A page marked pending may not yet hold what its game's files call for, and is made again.
// Only the pages named here are ever removed from the folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarnel::exporter::site {

inline constexpr std::string_view kManifestName = ".zarnel-site";
inline constexpr std::string_view kManifestMark = "zarnel-export site 1";

struct ManifestPage {
  std::string fingerprint;  // 40 lower-case hexadecimal digits: the page is games/FINGERPRINT.html
  std::string digest;       // of what the page was made from; empty while pending
};

struct Manifest {
  std::vector<ManifestPage> pages;
};

// The manifest that text holds; none when the text is not one, in part or whole.
std::optional<Manifest> ParseManifest(std::string_view text);

// The text of a manifest, as ParseManifest reads it back.
std::string ManifestText(const Manifest& manifest);

// Whether text is a fingerprint or digest: 40 lower-case hexadecimal digits.
bool IsHexDigest(std::string_view text);

// The page of a game, relative to the top of the site.
std::string GamePagePath(std::string_view fingerprint);

}  // namespace zarnel::exporter::site
