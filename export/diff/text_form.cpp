#include "export/diff/text_form.h"

#include "database/text_forms.h"

namespace zarnel::exporter::diff {

namespace {

// Texts of more runs than this, together, are shown whole: aligning them would cost time that
// grows with the square of their length. The longest text of a real game has some hundreds.
constexpr std::size_t kMostAlignedRuns = 20000;

// The text cut into runs of blanks and runs of other characters.
std::vector<std::string_view> Runs(std::string_view text) {
  std::vector<std::string_view> runs;
  std::size_t start = 0;
  for (std::size_t i = 1; i <= text.size(); ++i) {
    if (i == text.size() || (text[i] == ' ') != (text[start] == ' ')) {
      runs.push_back(text.substr(start, i - start));
      start = i;
    }
  }
  return runs;
}

}  // namespace

std::string TextForm(const Text& text, const ExportPieces& pieces) {
  std::string form;
  for (const int value : text) form.append(pieces.Of(value));
  return form;
}

std::vector<Piece> AlignWords(std::string_view old_text, std::string_view new_text) {
  const std::vector<std::string_view> old_runs = Runs(old_text);
  const std::vector<std::string_view> new_runs = Runs(new_text);
  std::vector<Piece> pieces;
  if (old_runs.size() + new_runs.size() > kMostAlignedRuns) return pieces;
  bool shared = false;
  for (const Step& step : Align(old_runs, new_runs)) {
    pieces.push_back({step.edit, step.edit == Edit::kAdded ? new_runs[step.new_index]
                                                           : old_runs[step.old_index]});
    shared = shared || (step.edit == Edit::kSame && pieces.back().text.front() != ' ');
  }
  if (!shared) pieces.clear();  // texts with no word in common are shown whole
  return pieces;
}

}  // namespace zarnel::exporter::diff
