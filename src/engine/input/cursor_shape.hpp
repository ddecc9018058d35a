// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pointer's look over the interface: the window shows it, each control says which it wants.

namespace engine {

enum class CursorShape { Arrow, PointingHand };

}  // namespace engine
