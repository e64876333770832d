#include "database/references.h"

#include <algorithm>
#include <set>

namespace zarnel {

namespace {

constexpr int kAt = 0;
constexpr int kGoto = 37;

// Whether a parameter of this kind names something that has uses.
bool NamesSomething(ParameterKind kind) {
  return kind != ParameterKind::kNone && kind != ParameterKind::kValue;
}

bool NamesSomething(int opcode) {
  if (CondactOf(opcode) == nullptr) return false;
  const CondactKind& kind = CondactKinds[static_cast<std::size_t>(opcode)];
  return NamesSomething(kind.parameters[0]) || NamesSomething(kind.parameters[1]);
}

}  // namespace

References::Lists References::Lists::Made(
    std::size_t indexes, const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs) {
  Lists lists;
  lists.begin.assign(indexes + 1, 0);
  for (const auto& [index, item] : pairs) ++lists.begin[static_cast<std::size_t>(index) + 1];
  for (std::size_t i = 0; i < indexes; ++i) lists.begin[i + 1] += lists.begin[i];
  std::vector<std::int32_t> next(lists.begin.begin(), lists.begin.end() - 1);
  lists.items.resize(pairs.size());
  for (const auto& [index, item] : pairs) {
    lists.items[static_cast<std::size_t>(next[static_cast<std::size_t>(index)]++)] = item;
  }
  return lists;
}

bool References::Names(const Node& node, int position, ParameterKind kind, int number) const {
  return CondactKinds[static_cast<std::size_t>(node.opcode)]
                 .parameters[static_cast<std::size_t>(position)] == kind &&
         database_->image().Peek(node.address + 1 + position) == number;
}

bool References::Used(ParameterKind kind, int number) const {
  return number >= 0 && number < 256 &&
         used_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(number)];
}

bool References::GoneToFromAnywhere(int location) const {
  return location >= 0 && location < 256 &&
         gone_to_from_anywhere_[static_cast<std::size_t>(location)];
}

References::Uses References::UsesOf(ParameterKind kind, int number) const {
  return Uses(*this, kind, number);
}

// The lists are followed from every entry, each condact once however many lists hold it; what a
// list holds after a condact is then known once for that condact: how many condacts follow, and
// which of them name something.
References GatherReferences(const Database& database) {
  References references(database);
  const ReachedCondacts reached = ReachCondacts(database);
  const std::vector<std::int32_t> node_at = references.GatherNodes(reached);
  const References::ListsAfter after = references.LinkNodes(reached, node_at);
  references.IndexNodes();
  references.GatherStartsAndMoves(reached, after);
  return references;
}

// The nodes, ascending by address; for each condact reached, by place, its node or kNoNode.
std::vector<std::int32_t> References::GatherNodes(const ReachedCondacts& reached) {
  const Spectrum& image = database_->image();
  std::vector<std::int32_t> node_at(reached.addresses.size(), kNoNode);
  for (std::size_t k = 0; k < reached.addresses.size(); ++k) {
    const std::int32_t address = reached.addresses[k];
    if (reached.next[k] == 0 || !NamesSomething(image.Peek(address))) continue;
    node_at[k] = static_cast<std::int32_t>(nodes_.size());
    nodes_.push_back({address, image.Peek(address), 0});
  }
  return node_at;
}

// From the top down, so that what follows a condact is known before the condact: the first
// node at or after each, the count of condacts from it to the end of its list, and each node's
// next.
References::ListsAfter References::LinkNodes(const ReachedCondacts& reached,
                                             const std::vector<std::int32_t>& node_at) {
  ListsAfter after{std::vector<std::int32_t>(reached.addresses.size(), kNoNode),
                   std::vector<std::int32_t>(reached.addresses.size(), 0)};
  // A condact's next is reached too, when it is in the image.
  const auto at = [&](const std::vector<std::int32_t>& of, std::int32_t address, int otherwise) {
    return InImage(address) ? of[reached.PlaceOf(address)] : otherwise;
  };
  for (std::size_t i = reached.addresses.size(); i-- > 0;) {
    const std::int32_t next = reached.next[i];
    if (next == 0) continue;
    const int first_after = at(after.first_node, next, kNoNode);
    after.depth[i] = 1 + at(after.depth, next, 0);
    after.first_node[i] = node_at[i] != kNoNode ? node_at[i] : first_after;
    if (node_at[i] == kNoNode) continue;
    Node& node = nodes_[static_cast<std::size_t>(node_at[i])];
    node.depth = after.depth[i];
    node.next = first_after;
  }
  return after;
}

// The numbers each node names, the nodes that name each number, and the nodes before each.
void References::IndexNodes() {
  std::vector<std::pair<std::int32_t, std::int32_t>> naming;
  std::vector<std::pair<std::int32_t, std::int32_t>> before;
  for (std::size_t n = 0; n < nodes_.size(); ++n) {
    const Node& node = nodes_[n];
    const auto index = static_cast<std::int32_t>(n);
    if (node.next != kNoNode) before.push_back({node.next, index});
    const CondactKind& kind = CondactKinds[static_cast<std::size_t>(node.opcode)];
    for (std::size_t k = 0; k < 2; ++k) {
      if (!NamesSomething(kind.parameters[k])) continue;
      const int number = database_->image().Peek(node.address + 1 + static_cast<std::int32_t>(k));
      used_[static_cast<std::size_t>(kind.parameters[k])].set(static_cast<std::size_t>(number));
      const auto subject = static_cast<std::int32_t>(SubjectOf(kind.parameters[k], number));
      // A node that names the number twice is in its list once.
      if (naming.empty() || naming.back() != std::pair(subject, index)) {
        naming.push_back({subject, index});
      }
    }
  }
  naming_ = Lists::Made(kKinds * 256, naming);
  nodes_before_ = Lists::Made(nodes_.size(), before);
}

// One walk of every entry: the entries whose lists hold a node, and the moves. An entry's move
// goes from its first AT to the first GOTO after that AT; a GOTO before any AT leads there from
// anywhere.
void References::GatherStartsAndMoves(const ReachedCondacts& reached, const ListsAfter& after) {
  std::vector<int> at_from(nodes_.size(), kNoNode);
  std::vector<int> goto_from(nodes_.size(), kNoNode);
  for (std::size_t i = nodes_.size(); i-- > 0;) {
    const Node& node = nodes_[i];
    const std::size_t next = static_cast<std::size_t>(node.next);
    at_from[i] = node.opcode == kAt     ? static_cast<int>(i)
                 : node.next == kNoNode ? kNoNode
                                        : at_from[next];
    goto_from[i] = node.opcode == kGoto   ? static_cast<int>(i)
                   : node.next == kNoNode ? kNoNode
                                          : goto_from[next];
  }
  const Spectrum& image = database_->image();
  const auto parameter = [&](int node) {
    return image.Peek(nodes_[static_cast<std::size_t>(node)].address + 1);
  };
  std::set<Move> moves;
  std::vector<std::pair<std::int32_t, std::int32_t>> by_first;
  for (std::int32_t p = 0; p < database_->header().Numpro; ++p) {
    int index = 0;
    for (const ProcessEntry entry : database_->Process(p)) {
      const std::int32_t list = entry.condacts.address();
      const int first = InImage(list) ? after.first_node[reached.PlaceOf(list)] : kNoNode;
      if (first == kNoNode) {
        ++index;
        continue;
      }
      by_first.push_back({first, static_cast<std::int32_t>(starts_.size())});
      starts_.push_back({p, index++, first, after.depth[reached.PlaceOf(list)]});
      const int at = at_from[static_cast<std::size_t>(first)];
      const int go = goto_from[static_cast<std::size_t>(first)];
      if (go != kNoNode && (at == kNoNode || go < at)) {
        gone_to_from_anywhere_.set(static_cast<std::size_t>(parameter(go)));
      }
      if (at == kNoNode) continue;
      const int go_after = goto_from[static_cast<std::size_t>(at)];
      if (go_after != kNoNode) {
        moves.insert({parameter(at), parameter(go_after), entry.verb, entry.noun});
      }
    }
  }
  starts_by_first_ = Lists::Made(nodes_.size(), by_first);
  moves_.assign(moves.begin(), moves.end());
}

// The nodes from which a list comes to one that names the number, each with the first such
// node it comes to: from each naming node back along the lists, nearest first, so that a node
// already reached from a nearer one is not passed again.
References::Uses::Uses(const References& references, ParameterKind kind, int number)
    : references_(&references), kind_(kind), number_(number) {
  if (number < 0 || number >= 256) return;
  // hits_ is also the list of the nodes still to look back from.
  std::vector<bool> reached(references.nodes_.size());
  for (const std::int32_t naming : references.naming_.Of(SubjectOf(kind, number))) {
    reached[static_cast<std::size_t>(naming)] = true;
    std::size_t next = hits_.size();
    hits_.push_back({naming, naming});
    for (; next < hits_.size(); ++next) {
      const auto node = static_cast<std::size_t>(hits_[next].first);
      for (const std::int32_t before : references.nodes_before_.Of(node)) {
        if (reached[static_cast<std::size_t>(before)]) continue;
        reached[static_cast<std::size_t>(before)] = true;
        hits_.push_back({before, naming});
      }
    }
  }
  std::sort(hits_.begin(), hits_.end());
  for (const auto& [node, hit] : hits_) {
    const std::span<const std::int32_t> starts =
        references.starts_by_first_.Of(static_cast<std::size_t>(node));
    starts_.insert(starts_.end(), starts.begin(), starts.end());
  }
  std::sort(starts_.begin(), starts_.end());
}

// On to the next parameter that names the number: at the same node, at a later node of the
// entry's list, or in a later entry.
void References::Uses::iterator::NextUse() {
  const References& references = *uses_->references_;
  while (node_ != kNoNode) {
    const Node& node = references.nodes_[static_cast<std::size_t>(node_)];
    while (++position_ < 2) {
      if (!references.Names(node, position_, uses_->kind_, uses_->number_)) continue;
      use_.condact = list_depth_ - node.depth;
      use_.opcode = node.opcode;
      use_.parameter = position_;
      use_.condact_class = CondactKinds[static_cast<std::size_t>(node.opcode)].condact_class;
      return;
    }
    node_ = node.next == kNoNode ? kNoNode : uses_->HitFrom(node.next);
    position_ = -1;
  }
  NextStart();
}

// The first use in the next entry; every entry of the uses has one.
void References::Uses::iterator::NextStart() {
  if (start_ == uses_->starts_.size()) {
    ended_ = true;
    return;
  }
  const Start& start =
      uses_->references_->starts_[static_cast<std::size_t>(uses_->starts_[start_++])];
  use_.process = start.process;
  use_.entry = start.entry;
  list_depth_ = start.depth;
  node_ = uses_->HitFrom(start.first);
  position_ = -1;
  NextUse();
}

}  // namespace zarnel
