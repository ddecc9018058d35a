// SPDX-License-Identifier: GPL-3.0-or-later
// The capture run's eighteen images against the references kept in tests/reference/.
//
//   zuli-capture-compare check <captures folder> <references folder>
//       every capture present, 1280 × 800, not blank, and like its reference; a capture that is not
//       gets <name>_diferenca.png beside it. Exit status 1 when any fails.
//   zuli-capture-compare references <captures folder> <references folder>
//       the same first checks, then writes each capture shrunk as the new reference.
#include <iostream>
#include <string>

#include "capture_check.hpp"

int main(int argc, char** argv) {
    const std::string command = argc == 4 ? argv[1] : "";
    if (command == "check") return image_compare::check_captures(argv[2], argv[3], std::cout) ? 0 : 1;
    if (command == "references") return image_compare::write_references(argv[2], argv[3], std::cout) ? 0 : 1;
    std::cerr << "usage: " << argv[0] << " check|references <captures folder> <references folder>\n";
    return 2;
}
