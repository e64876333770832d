// Who names what: every use of a location, object, flag, message, system message, process or
// word by a condact parameter, gathered in one walk of the process tables, and the moves the
// game makes by its logic (an entry with an AT condition and a GOTO action).
//
//   const References references = GatherReferences(database);
//   for (const Use& use : references.UsesOf(ParameterKind::kMessage, 12)) ...
//
// Entries may share condact lists, and lists may run into one another: a crafted image can
// name one message billions of times. What is kept is bounded by the image, not by the uses:
// a few numbers for each condact the entries reach and for each entry. The uses of a number are
// found again, entry by entry, when they are asked for, so that a reader may stop at any point.
#pragma once

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

#include "database/condact_kinds.h"
#include "database/database.h"
#include "database/reached_condacts.h"

namespace zarnel {

// One parameter of one condact that names a number.
struct Use {
  int process;
  int entry;    // the entry's index in its process table, 0 first
  int condact;  // the condact's index in the entry's list, 0 first
  int opcode;
  int parameter;  // 0 or 1
  CondactClass condact_class;

  friend bool operator==(const Use&, const Use&) = default;
};

// An entry with an AT from condition and, after it, a GOTO to action: a way from one location
// to another that the connections do not show.
struct Move {
  int from;
  int to;
  int verb;  // the entry's verb and noun bytes
  int noun;

  friend auto operator<=>(const Move&, const Move&) = default;
};

class References {
 public:
  class Uses;

  // Whether some condact of some entry names number as a parameter of this kind.
  bool Used(ParameterKind kind, int number) const;
  // Every use of number as a parameter of this kind, by process, entry and condact ascending
  // (a condact that names it twice, as SWAP 3 3, gives parameter 0 and then 1).
  Uses UsesOf(ParameterKind kind, int number) const;

  // The moves, each (from, to, verb, noun) once, ascending.
  const std::vector<Move>& moves() const { return moves_; }
  // Whether a GOTO leads to location without an AT before it in its entry, so from wherever
  // its entry runs.
  bool GoneToFromAnywhere(int location) const;

 private:
  friend References GatherReferences(const Database& database);
  explicit References(const Database& database) : database_(&database) {}

  // A condact that some entry reaches and that has a parameter naming something.
  struct Node {
    std::int32_t address;
    int opcode;
    std::int32_t depth;      // condacts from this one to the end of its list
    std::int32_t next = -1;  // the next node along the list, or -1
  };
  // An entry whose list holds a node.
  struct Start {
    int process;
    int entry;
    std::int32_t first;  // its list's first node
    std::int32_t depth;  // the condacts of its list
  };
  // Lists of numbers, one for each index, kept one after the other.
  struct Lists {
    std::vector<std::int32_t> begin;  // where the list of each index begins; one more at the end
    std::vector<std::int32_t> items;
    std::span<const std::int32_t> Of(std::size_t index) const {
      return std::span<const std::int32_t>(items).subspan(
          static_cast<std::size_t>(begin[index]),
          static_cast<std::size_t>(begin[index + 1] - begin[index]));
    }
    // From (index, item) pairs, each list in the order of the pairs.
    static Lists Made(std::size_t indexes,
                      const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs);
  };
  static constexpr int kNoNode = -1;
  static constexpr std::size_t kKinds = static_cast<std::size_t>(ParameterKind::kValue) + 1;
  static std::size_t SubjectOf(ParameterKind kind, int number) {
    return static_cast<std::size_t>(kind) * 256 + static_cast<std::size_t>(number);
  }

  // For each condact reached, by place: the first node at or after it, and the count of
  // condacts from it to the end of its list.
  struct ListsAfter {
    std::vector<std::int32_t> first_node;
    std::vector<std::int32_t> depth;
  };

  bool Names(const Node& node, int position, ParameterKind kind, int number) const;
  std::vector<std::int32_t> GatherNodes(const ReachedCondacts& reached);
  ListsAfter LinkNodes(const ReachedCondacts& reached, const std::vector<std::int32_t>& node_at);
  void IndexNodes();
  void GatherStartsAndMoves(const ReachedCondacts& reached, const ListsAfter& after);

  const Database* database_;
  std::vector<Node> nodes_;    // ascending by address, so each node's next is after it
  std::vector<Start> starts_;  // in the order of the process tables
  Lists starts_by_first_;      // for each node, the starts whose first node it is
  Lists nodes_before_;         // for each node, the nodes whose next it is
  Lists naming_;               // for each subject (kind and number), the nodes that name it
  std::array<std::bitset<256>, kKinds> used_{};
  std::vector<Move> moves_;
  std::bitset<256> gone_to_from_anywhere_;
};

References GatherReferences(const Database& database);

// The uses of one number, found entry by entry as they are read. Only the nodes from which a
// list comes to a node that names the number are looked at, and only the entries whose lists
// start there: the cost is that of the uses, not of the whole game.
class References::Uses {
 public:
  class iterator {
   public:
    explicit iterator(const Uses& uses) : uses_(&uses) { NextStart(); }
    const Use& operator*() const { return use_; }
    iterator& operator++() {
      NextUse();
      return *this;
    }
    bool operator!=(std::default_sentinel_t) const { return !ended_; }

   private:
    void NextUse();
    void NextStart();

    const Uses* uses_;
    std::size_t start_ = 0;  // the next of the uses' starts
    std::int32_t list_depth_ = 0;
    int node_ = kNoNode;
    int position_ = -1;
    Use use_{};
    bool ended_ = false;
  };

  iterator begin() const { return iterator(*this); }
  std::default_sentinel_t end() const { return {}; }

 private:
  friend class References;
  Uses(const References& references, ParameterKind kind, int number);
  // The first node at or after node, along its list, that names the number; kNoNode if none.
  int HitFrom(int node) const {
    const auto hit = std::lower_bound(hits_.begin(), hits_.end(), std::pair(node, kNoNode));
    return hit == hits_.end() || hit->first != node ? kNoNode : hit->second;
  }

  const References* references_;
  ParameterKind kind_;
  int number_;
  // For each node from which a list comes to one, by node: the first it comes to.
  std::vector<std::pair<int, int>> hits_;
  std::vector<std::int32_t> starts_;  // the starts whose lists come to one, ascending
};

}  // namespace zarnel
