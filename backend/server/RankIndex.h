#pragma once
// One statistic's board order kept in memory, so that a player's rank is found without counting
// the rows ahead of them: the higher value first, then the earlier update (seq). Keys may repeat.
// Kept in sorted blocks of a few hundred keys; a rank sums the block sizes before the key's block
// and searches inside it. Not locked: its owner guards it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace backend {

struct RankKey {
  int64_t value = 0;
  int64_t seq = 0;
  // Board order: before `other` when higher, or as high and earlier.
  bool operator<(const RankKey& other) const {
    return value != other.value ? value > other.value : seq < other.seq;
  }
  bool operator==(const RankKey& other) const = default;
};

class RankIndex {
 public:
  // Replaces the contents with `keys`, which must be in board order.
  void Assign(const std::vector<RankKey>& keys);
  void Insert(RankKey key);
  // Removes one copy of `key`; false when there is none.
  bool Erase(RankKey key);
  // Keys strictly ahead of `key`.
  int64_t Ahead(RankKey key) const;
  int64_t Size() const { return size_; }

 private:
  static constexpr size_t kBlock = 512;
  // The block that holds, or would hold, `key`: the first whose last key is not before it.
  size_t BlockOf(RankKey key) const;
  std::vector<std::vector<RankKey>> blocks_;  // each non-empty and sorted; block by block in order
  int64_t size_ = 0;
};

}  // namespace backend

#include <map>
#include <mutex>
#include <string>

namespace backend {

// The boards of every statistic, changed by the writer after each commit and read by everyone.
class RankBoards {
 public:
  // Replaces every board; each list in board order.
  void Assign(std::map<std::string, std::vector<RankKey>> boards);
  // A player's entry moved from `from` (none: new on the board) to `to`.
  void Move(const std::string& name, std::optional<RankKey> from, RankKey to);
  int64_t Ahead(const std::string& name, RankKey key) const;
  int64_t Size(const std::string& name) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, RankIndex, std::less<>> boards_;
};

}  // namespace backend
