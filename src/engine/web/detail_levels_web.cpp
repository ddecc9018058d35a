// SPDX-License-Identifier: GPL-3.0-or-later
// The browser has no mesh simplifier (Debian's meshoptimizer is built for the desktop alone): a model
// keeps only its whole form there, and the renderer, finding no coarser level, always draws it.
#include "engine/model/detail_levels.hpp"

namespace engine {

void add_detail_levels(Mesh&, std::span<const float>) {}

}  // namespace engine
