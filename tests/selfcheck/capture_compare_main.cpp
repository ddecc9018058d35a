// The capture run's fourteen images against the references kept in tests/reference/.
//
//   zuli-capture-compare check <captures folder> <references folder>
//       every capture present, 1280 × 800, not blank, and like its reference; a capture that is not
//       gets <name>_diferenca.png beside it. Exit status 1 when any fails.
//   zuli-capture-compare references <captures folder> <references folder>
//       the same first checks, then writes each capture shrunk as the new reference.
#include <cstdio>
#include <string>
#include <system_error>

#include "game/controller/self_check.hpp"
#include "image_compare.hpp"

namespace fs = std::filesystem;
using namespace image_compare;

namespace {

constexpr int CAPTURE_WIDTH = 1280;
constexpr int CAPTURE_HEIGHT = 800;
constexpr int REFERENCE_WIDTH = 160;
constexpr int REFERENCE_HEIGHT = 100;

// The capture `name`, or nothing with the reason printed.
std::optional<Image> sound_capture(const fs::path& folder, const std::string& name) {
    const fs::path file = folder / (name + ".png");
    std::optional<Image> shot = load_png(file);
    if (!shot) {
        std::printf("%s: missing or unreadable (%s)\n", name.c_str(), file.string().c_str());
    } else if (shot->width != CAPTURE_WIDTH || shot->height != CAPTURE_HEIGHT) {
        std::printf("%s: %d × %d instead of %d × %d\n", name.c_str(), shot->width, shot->height,
                    CAPTURE_WIDTH, CAPTURE_HEIGHT);
        shot.reset();
    } else if (is_blank(*shot)) {
        std::printf("%s: blank, nothing was drawn\n", name.c_str());
        shot.reset();
    }
    return shot;
}

int check(const fs::path& captures, const fs::path& references) {
    int failed = 0;
    for (const std::string& name : self_check::CAPTURE_NAMES) {
        const fs::path difference = captures / (name + "_diferenca.png");
        std::error_code ignored;
        fs::remove(difference, ignored);
        const std::optional<Image> shot = sound_capture(captures, name);
        if (!shot) {
            ++failed;
            continue;
        }
        const std::optional<Image> reference = load_png(references / (name + ".png"));
        if (!reference) {
            std::printf("%s: no reference in %s (make references writes them)\n", name.c_str(),
                        references.string().c_str());
            ++failed;
            continue;
        }
        const Image small = shrink(*shot, reference->width, reference->height);
        const Comparison result = compare(*reference, small);
        std::printf("%s: %d pixels differ strongly, %d visibly, mean difference %.2f: %s\n", name.c_str(),
                    result.strong_pixels, result.moderate_pixels, result.mean,
                    result.matches ? "like the reference" : "DIFFERENT");
        if (!result.matches) {
            ++failed;
            if (save_png(difference, difference_image(*reference, small))) {
                std::printf("    difference: %s\n", difference.string().c_str());
            }
        }
    }
    return failed == 0 ? 0 : 1;
}

int write_references(const fs::path& captures, const fs::path& references) {
    std::error_code ec;
    fs::create_directories(references, ec);
    int failed = 0;
    for (const std::string& name : self_check::CAPTURE_NAMES) {
        const std::optional<Image> shot = sound_capture(captures, name);
        if (!shot ||
            !save_png(references / (name + ".png"), shrink(*shot, REFERENCE_WIDTH, REFERENCE_HEIGHT))) {
            ++failed;
            continue;
        }
        std::printf("%s: reference written\n", name.c_str());
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s check|references <captures folder> <references folder>\n", argv[0]);
        return 2;
    }
    const std::string command = argv[1];
    if (command == "check") return check(argv[2], argv[3]);
    if (command == "references") return write_references(argv[2], argv[3]);
    std::fprintf(stderr, "unknown command %s\n", command.c_str());
    return 2;
}
