// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The capture run's images against the references kept in tests/reference/.
#include <filesystem>
#include <iosfwd>

namespace image_compare {

inline constexpr int CAPTURE_WIDTH = 1280;
inline constexpr int CAPTURE_HEIGHT = 800;
inline constexpr int REFERENCE_WIDTH = 160;
inline constexpr int REFERENCE_HEIGHT = 100;
// A reference is its capture an eighth as wide and high: 160 × 100 for 1280 × 800.
inline constexpr int REFERENCE_SHRINK = 8;

// Every capture present at its size (self_check::capture_size), not blank and like its reference; one line
// each on `report`. A capture unlike its reference gets <name>_diferenca.png beside it. True when all pass.
bool check_captures(const std::filesystem::path& captures, const std::filesystem::path& references,
                    std::ostream& report);

// The same first checks, then each capture shrunk is written as its new reference. True when all
// were written.
bool write_references(const std::filesystem::path& captures, const std::filesystem::path& references,
                      std::ostream& report);

}  // namespace image_compare
