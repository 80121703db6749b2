#pragma once
// Independent pieces of one job (files to decode) spread over the machine's cores, the calling
// thread among them; returns once every piece has run.

#include <cstddef>
#include <functional>

namespace engine {

// Calls `piece(i)` once for each i in [0, count), on up to `threads` threads at once (0: one a
// core, at most 8). Pieces must not throw.
void ParallelFor(size_t count, const std::function<void(size_t)>& piece, unsigned threads = 0);

}  // namespace engine
