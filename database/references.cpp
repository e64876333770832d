#include "database/references.h"

#include <set>

namespace zarnel {

namespace {

constexpr int kEndOfList = 255;  // in the place of an opcode
constexpr int kAt = 0;
constexpr int kGoto = 37;

std::size_t IndexOf(std::int32_t address) {
  return static_cast<std::size_t>(address - kImageFirst);
}

// The address of the condact after the one at address; 0 when the one at address ends its
// list, being the byte 255 or a condact that does not lie wholly inside the image. The address
// after the last condact of the image is 0x10000, outside it.
std::int32_t NextCondact(const Spectrum& image, std::int32_t address) {
  const int opcode = image.Peek(address);
  if (opcode == kEndOfList) return 0;
  const Condact* record = CondactOf(opcode);
  const int count = record != nullptr ? record->parameters : 0;
  if (!InImage(address, address + count)) return 0;
  return address + 1 + count;
}

// Whether a parameter of this kind names something that has uses.
bool Names(ParameterKind kind) {
  return kind != ParameterKind::kNone && kind != ParameterKind::kValue;
}

bool NamesSomething(int opcode) {
  if (CondactOf(opcode) == nullptr) return false;
  const CondactKind& kind = CondactKinds[static_cast<std::size_t>(opcode)];
  return Names(kind.parameters[0]) || Names(kind.parameters[1]);
}

}  // namespace

int References::FirstNodeOfList(std::int32_t address) const {
  return InImage(address) ? first_node_[IndexOf(address)] : kNoNode;
}

std::int32_t References::DepthOfList(std::int32_t address) const {
  return InImage(address) ? depth_[IndexOf(address)] : 0;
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

// Every address of the image is taken as a condact, and the lists are followed from every
// entry; what any list holds after an address is then known once for that address: how many
// condacts follow, and which of them name something.
References GatherReferences(const Database& database) {
  References references(database);
  const Spectrum& image = database.image();
  const std::int32_t numpro = database.header().Numpro;

  std::vector<std::int32_t> next(kImageSize);
  for (std::int32_t address = kImageFirst; address <= kImageLast; ++address) {
    next[IndexOf(address)] = NextCondact(image, address);
  }
  // The condacts some entry reaches: a walk stops where an earlier one went on.
  std::vector<bool> reached(kImageSize);
  for (std::int32_t p = 0; p < numpro; ++p) {
    for (const ProcessEntry entry : database.Process(p)) {
      for (std::int32_t at = entry.condacts.address(); InImage(at) && !reached[IndexOf(at)];
           at = next[IndexOf(at)]) {
        reached[IndexOf(at)] = true;
      }
    }
  }

  std::vector<References::Node>& nodes = references.nodes_;
  std::vector<std::int32_t> node_at(kImageSize, References::kNoNode);
  for (std::int32_t address = kImageFirst; address <= kImageLast; ++address) {
    const std::size_t i = IndexOf(address);
    if (!reached[i] || next[i] == 0 || !NamesSomething(image.Peek(address))) continue;
    node_at[i] = static_cast<std::int32_t>(nodes.size());
    nodes.push_back({address, image.Peek(address), 0});
  }

  // From the top down, so that what follows an address is known before the address.
  references.first_node_.assign(kImageSize, References::kNoNode);
  references.depth_.assign(kImageSize, 0);
  for (std::int32_t address = kImageLast; address >= kImageFirst; --address) {
    const std::size_t i = IndexOf(address);
    if (next[i] == 0) continue;
    const int first_after = references.FirstNodeOfList(next[i]);
    references.depth_[i] = 1 + references.DepthOfList(next[i]);
    references.first_node_[i] = node_at[i] != References::kNoNode ? node_at[i] : first_after;
    if (node_at[i] != References::kNoNode) {
      References::Node& node = nodes[static_cast<std::size_t>(node_at[i])];
      node.depth = references.depth_[i];
      node.next = first_after;
    }
  }

  for (const References::Node& node : nodes) {
    const CondactKind& kind = CondactKinds[static_cast<std::size_t>(node.opcode)];
    for (std::size_t k = 0; k < 2; ++k) {
      if (!Names(kind.parameters[k])) continue;
      const int number = image.Peek(node.address + 1 + static_cast<std::int32_t>(k));
      references.used_[static_cast<std::size_t>(kind.parameters[k])].set(
          static_cast<std::size_t>(number));
    }
  }
  references.GatherMoves();
  return references;
}

// An entry's move goes from its first AT to the first GOTO after that AT; a GOTO before any
// AT leads there from anywhere.
void References::GatherMoves() {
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
  for (std::int32_t p = 0; p < database_->header().Numpro; ++p) {
    for (const ProcessEntry entry : database_->Process(p)) {
      const int first = FirstNodeOfList(entry.condacts.address());
      if (first == kNoNode) continue;
      const int at = at_from[static_cast<std::size_t>(first)];
      const int go = goto_from[static_cast<std::size_t>(first)];
      if (go != kNoNode && (at == kNoNode || go < at)) {
        gone_to_from_anywhere_.set(static_cast<std::size_t>(parameter(go)));
      }
      if (at == kNoNode) continue;
      const int go_after = goto_from[static_cast<std::size_t>(at)];
      if (go_after != kNoNode)
        moves.insert({parameter(at), parameter(go_after), entry.verb, entry.noun});
    }
  }
  moves_.assign(moves.begin(), moves.end());
}

References::Uses::Uses(const References& references, ParameterKind kind, int number)
    : references_(&references), kind_(kind), number_(number), hits_(references.nodes_.size()) {
  for (std::size_t i = hits_.size(); i-- > 0;) {
    const Node& node = references.nodes_[i];
    const bool hit =
        references.Names(node, 0, kind, number) || references.Names(node, 1, kind, number);
    hits_[i] = hit ? static_cast<int>(i) : HitFrom(node.next);
  }
}

References::Uses::iterator::iterator(const Uses& uses)
    : uses_(&uses), entry_(uses.references_->database_->Process(0).begin()) {
  ended_ = uses.references_->database_->header().Numpro == 0;
  if (!ended_) Advance();
}

// On to the next parameter that names the number: at the same node, at a later node of the
// entry's list, or in a later entry.
void References::Uses::iterator::Advance() {
  const References& references = *uses_->references_;
  for (;;) {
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
      node_ = uses_->HitFrom(node.next);
      position_ = -1;
    }
    if (!NextEntry()) {
      ended_ = true;
      return;
    }
  }
}

// Moves to the next entry, in this process table or a later one; false after the last.
bool References::Uses::iterator::NextEntry() {
  const Database& database = *uses_->references_->database_;
  for (;;) {
    if (entry_ != std::default_sentinel) {
      const ProcessEntry entry = *entry_;
      ++entry_;
      use_.process = process_;
      use_.entry = entry_index_++;
      const std::int32_t list = entry.condacts.address();
      list_depth_ = uses_->references_->DepthOfList(list);
      node_ = uses_->HitFrom(uses_->references_->FirstNodeOfList(list));
      position_ = -1;
      return true;
    }
    if (++process_ >= database.header().Numpro) return false;
    entry_ = database.Process(process_).begin();
    entry_index_ = 0;
  }
}

}  // namespace zarnel
