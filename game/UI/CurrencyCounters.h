#pragma once
// The coins and pearls counters of the persistent bar, as the player state writes them: the bar's
// coins or pearls text and the colour-and-scale flash that marks a change. Nothing happens while
// the bar does not exist.
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace CurrencyCounters {

// `counter` is "coins" or "pearls". With a flash colour the counter flashes it and ends on `end`
// (or on its present colour when unset).
void Write(const std::string& counter, const std::string& text, std::optional<engine::Color> flash,
           std::optional<engine::Color> end);

}  // namespace CurrencyCounters
