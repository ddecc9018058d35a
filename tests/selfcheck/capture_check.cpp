// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture_check.hpp"

#include <iomanip>
#include <ostream>
#include <string>
#include <system_error>

#include "game/controller/self_check.hpp"
#include "image_compare.hpp"

namespace fs = std::filesystem;

namespace image_compare {

namespace {

// The capture `name`, or nothing with the reason reported.
std::optional<Image> sound_capture(const fs::path& folder, const std::string& name, std::ostream& report) {
    const fs::path file = folder / (name + ".png");
    // A missing file and one that cannot be decoded both come back as nullopt, so one message
    // covers the two.
    std::optional<Image> shot = load_png(file);
    if (!shot) {
        report << name << ": missing or unreadable (" << file.string() << ")\n";
    } else if (const glm::ivec2 size = self_check::capture_size(name);
               shot->width != size.x || shot->height != size.y) {
        // The size is asked only of a picture that loaded and blankness only of one at its size,
        // so a capture gets one reason at most. The reset turns a loaded but unsound picture into
        // the same empty result as a missing one.
        report << name << ": " << shot->width << " × " << shot->height << " instead of " << size.x << " × "
               << size.y << "\n";
        shot.reset();
    } else if (is_blank(*shot)) {
        report << name << ": blank, nothing was drawn\n";
        shot.reset();
    }
    return shot;
}

}  // namespace

bool check_captures(const fs::path& captures, const fs::path& references, std::ostream& report) {
    int failed = 0;
    for (const std::string& name : self_check::CAPTURE_NAMES) {
        const fs::path difference = captures / (name + "_diferenca.png");
        // The overload with an error code does not throw. Having no old difference image is the
        // usual case and must not stop the check.
        std::error_code ignored;
        fs::remove(difference, ignored);  // a difference image only ever belongs to the last check
        const std::optional<Image> shot = sound_capture(captures, name, report);
        if (!shot) {
            ++failed;
            // The loop goes on after a failure, so a single run reports on every capture.
            continue;
        }
        const std::optional<Image> reference = load_png(references / (name + ".png"));
        if (!reference) {
            report << name << ": no reference in " << references.string()
                   << " (make references writes them)\n";
            ++failed;
            continue;
        }
        // The size comes from the reference file, so compare gets two pictures of equal size. A
        // 1280 × 800 capture against a 160 × 100 reference is averaged in blocks of 8 × 8 pixels.
        const Image small = shrink(*shot, reference->width, reference->height);
        const Comparison result = compare(*reference, small);
        report << name << ": " << result.strong_pixels << " pixels differ strongly, "
               << result.moderate_pixels << " visibly, mean difference " << std::fixed << std::setprecision(2)
               << result.mean << ": " << (result.matches ? "like the reference" : "DIFFERENT") << "\n";
        if (!result.matches) {
            ++failed;
            // The capture has already been counted as failed, so a difference image that cannot be
            // saved only loses its line in the report.
            if (save_png(difference, difference_image(*reference, small))) {
                report << "    difference: " << difference.string() << "\n";
            }
        }
    }
    return failed == 0;
}

bool write_references(const fs::path& captures, const fs::path& references, std::ostream& report) {
    std::error_code ec;
    // A folder that cannot be made does not throw here; it shows as save_png failing for each name
    // below, which makes the result false.
    fs::create_directories(references, ec);
    int failed = 0;
    for (const std::string& name : self_check::CAPTURE_NAMES) {
        const std::optional<Image> shot = sound_capture(captures, name, report);
        // The test of `shot` must come first, as the arguments of save_png dereference it. The
        // division drops any remainder: 820 × 1180 becomes 102 × 147, and shrink copes with the
        // uneven blocks. A capture that fails leaves an older reference of that name as it was.
        if (!shot || !save_png(references / (name + ".png"), shrink(*shot, shot->width / REFERENCE_SHRINK,
                                                                    shot->height / REFERENCE_SHRINK))) {
            ++failed;
            continue;
        }
        report << name << ": reference written\n";
    }
    return failed == 0;
}

}  // namespace image_compare
