#pragma once
// Where keyboard focus goes: the nearest place in the direction of an arrow key, and the order
// Tab walks. Used for the widgets of a screen (screen pixels) and for anything laid out on a
// plane, such as tiles on a board (world units): only the direction's sign convention differs,
// which the caller's `direction` carries.
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The candidate nearest to `from` that lies ahead in `direction` (a unit vector), or nullopt
// when none does. Distance across the direction counts twice as much as distance along it, so
// the neighbour in line wins over a nearer one off to the side; equal scores keep the earlier
// candidate. A candidate at `from` itself, or level with it, is never ahead.
std::optional<size_t> NearestInDirection(Vec2 from, const std::vector<Vec2>& candidates,
                                         Vec2 direction);

// Reading order of rectangles on a screen (y downwards): rows from the top, each left to right.
// A rectangle joins the row of the topmost one not yet placed when its centre lies above that
// one's bottom edge. Returns indexes into `rects`.
std::vector<size_t> ReadingOrder(const std::vector<Rect>& rects);

}  // namespace engine
