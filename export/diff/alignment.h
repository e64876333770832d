// The alignment of two sequences, old and new: which items they share, which were removed and
// which added, as the shortest edit script of the Diff Template Library (Myers' algorithm) finds
// it. Every diff of the export is aligned here.
#pragma once

#include <cstddef>
#include <dtl/dtl.hpp>
#include <vector>

namespace zarnel::exporter::diff {

enum class Edit { kSame, kRemoved, kAdded };

// One step of an alignment: an item both sequences share, one of old removed, or one of new
// added. The index of the side a step does not touch is that of the next item there.
struct Step {
  Edit edit;
  std::size_t old_index;
  std::size_t new_index;
};

// The steps from old to new, in order: every item of old and of new is in one step. Items are
// compared with ==.
template <class Item>
std::vector<Step> Align(const std::vector<Item>& old_items, const std::vector<Item>& new_items) {
  std::vector<Step> steps;
  if (old_items == new_items) {
    for (std::size_t i = 0; i < old_items.size(); ++i) steps.push_back({Edit::kSame, i, i});
    return steps;
  }
  dtl::Diff<Item> diff(old_items, new_items);
  diff.compose();
  std::size_t old_index = 0;
  std::size_t new_index = 0;
  for (const auto& [item, info] : diff.getSes().getSequence()) {
    if (info.type == dtl::SES_COMMON) {
      steps.push_back({Edit::kSame, old_index++, new_index++});
    } else if (info.type == dtl::SES_DELETE) {
      steps.push_back({Edit::kRemoved, old_index++, new_index});
    } else {
      steps.push_back({Edit::kAdded, old_index, new_index++});
    }
  }
  return steps;
}

}  // namespace zarnel::exporter::diff
