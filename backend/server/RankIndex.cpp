/*
 * Answers how many keys stand ahead of a given one by searching sorted blocks, and keeps one such
 * index per board name behind a single mutex. Insert, Erase and Ahead start from BlockOf, so they
 * rely on blocks that are non-empty and in board order. Assign cuts blocks of kBlock keys, Insert
 * splits one that reaches twice that, and Erase drops one it has emptied.
 */
#include "backend/server/RankIndex.h"

#include <algorithm>

namespace backend {

void RankIndex::Assign(const std::vector<RankKey>& keys) {
  blocks_.clear();
  for (size_t i = 0; i < keys.size(); i += kBlock) {
    auto end = keys.begin() + static_cast<std::ptrdiff_t>(std::min(keys.size(), i + kBlock));
    blocks_.emplace_back(keys.begin() + static_cast<std::ptrdiff_t>(i), end);
  }
  size_ = static_cast<int64_t>(keys.size());
}

size_t RankIndex::BlockOf(RankKey key) const {
  auto it = std::partition_point(blocks_.begin(), blocks_.end(),
                                 [&](const std::vector<RankKey>& block) { return block.back() < key; });
  return static_cast<size_t>(it - blocks_.begin());
}

void RankIndex::Insert(RankKey key) {
  ++size_;
  if (blocks_.empty()) {
    blocks_.push_back({key});
    return;
  }
  // A key behind all others gets the block count from BlockOf; the clamp puts it at the end of the
  // last block.
  size_t b = std::min(BlockOf(key), blocks_.size() - 1);
  auto& block = blocks_[b];
  block.insert(std::upper_bound(block.begin(), block.end(), key), key);
  if (block.size() >= 2 * kBlock) {
    // Halves, so that an insert or erase moves at most a block's worth of keys.
    std::vector<RankKey> upper(block.begin() + kBlock, block.end());
    block.resize(kBlock);
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(upper));
  }
}

bool RankIndex::Erase(RankKey key) {
  size_t b = BlockOf(key);
  if (b == blocks_.size()) return false;
  auto& block = blocks_[b];
  auto it = std::lower_bound(block.begin(), block.end(), key);
  if (it == block.end() || !(*it == key)) return false;
  block.erase(it);
  --size_;
  // BlockOf reads back() of the blocks it probes, which an empty block does not have.
  if (block.empty()) blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
  return true;
}

int64_t RankIndex::Ahead(RankKey key) const {
  size_t b = BlockOf(key);
  int64_t ahead = 0;
  for (size_t i = 0; i < b; ++i) ahead += static_cast<int64_t>(blocks_[i].size());
  if (b < blocks_.size()) {
    const auto& block = blocks_[b];
    // Among (30,1), (20,5), (10,2), key (20,5) has 1 ahead.
    ahead += std::lower_bound(block.begin(), block.end(), key) - block.begin();
  }
  return ahead;
}

}  // namespace backend

namespace backend {

void RankBoards::Assign(std::map<std::string, std::vector<RankKey>> boards) {
  std::map<std::string, RankIndex, std::less<>> built;
  // Built before the lock is taken, so readers wait only for the swap.
  for (const auto& [name, keys] : boards) built[name].Assign(keys);
  std::lock_guard lock(mutex_);
  boards_ = std::move(built);
}

void RankBoards::Move(const std::string& name, std::optional<RankKey> from, RankKey to) {
  std::lock_guard lock(mutex_);
  RankIndex& board = boards_[name];
  // Erase matches value and seq together, so `from` must be the exact key inserted earlier.
  if (from) board.Erase(*from);
  board.Insert(to);
}

int64_t RankBoards::Ahead(const std::string& name, RankKey key) const {
  std::lock_guard lock(mutex_);
  auto it = boards_.find(name);
  return it == boards_.end() ? 0 : it->second.Ahead(key);
}

int64_t RankBoards::Size(const std::string& name) const {
  std::lock_guard lock(mutex_);
  auto it = boards_.find(name);
  return it == boards_.end() ? 0 : it->second.Size();
}

}  // namespace backend
