// SPDX-License-Identifier: GPL-3.0-or-later
// The check of a capture folder against a reference folder, and the writing of new references.
#include "capture_check.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "game/controller/self_check.hpp"
#include "image_compare.hpp"
#include "support/temp_dir.hpp"

namespace fs = std::filesystem;
using namespace image_compare;

namespace {

// A drawn-looking capture, different for each index: a light picture with a darker floor and a
// block where the index says (flat areas, so the files are quick to write).
Image capture(int index, int width = CAPTURE_WIDTH, int height = CAPTURE_HEIGHT) {
    // The flat 230 alone would count as blank; the floor's green of 150 over the lower half gives
    // the spread of brightness that is_blank looks for.
    Image image(width, height, 230);
    for (int y = height / 2; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.at(x, y)[1] = 150;
    }
    // Rows 300 to 359 lie above the floor for heights of 720 and more. Index 3 fills columns 300
    // to 349 and index 4 columns 380 to 429, so neighbouring blocks never overlap. The test
    // against `width` cuts a block at the picture's edge: index 15 would run to 1309 but stops at
    // 1279.
    for (int y = 300; y < 360; ++y) {
        for (int x = 60 + 80 * index; x < 110 + 80 * index && x < width; ++x) image.at(x, y)[2] = 20;
    }
    return image;
}

// Capture `index` at the size the run takes it.
Image capture_at(size_t index) {
    const glm::ivec2 size = self_check::capture_size(self_check::CAPTURE_NAMES[index]);
    return capture(static_cast<int>(index), size.x, size.y);
}

// A folder of sound captures, one for each name. `dir` must stay the first member, since the paths
// after it are built from it. The reference folder is only named, not created, so a test begins
// without references.
struct Folders {
    TempDir dir;
    fs::path captures = dir.path / "verificacao";
    fs::path references = dir.path / "reference";
    std::ostringstream report;

    Folders() {
        fs::create_directories(captures);
        for (size_t i = 0; i < self_check::CAPTURE_NAMES.size(); ++i) put(i, capture_at(i));
    }
    // Overwrites the capture at `index`. ASSERT_TRUE needs a function returning void, so it sits
    // here and not in the constructor; a failure leaves only this call, and the constructor's loop
    // goes on.
    void put(size_t index, const Image& image) {
        ASSERT_TRUE(save_png(captures / (self_check::CAPTURE_NAMES[index] + ".png"), image));
    }
    fs::path difference(size_t index) const {
        return captures / (self_check::CAPTURE_NAMES[index] + "_diferenca.png");
    }
};

TEST(CaptureCheck, NewReferencesAreSmallAndTheCapturesMatchThem) {
    Folders f;
    ASSERT_TRUE(write_references(f.captures, f.references, f.report)) << f.report.str();
    for (const std::string& name : self_check::CAPTURE_NAMES) {
        const auto reference = load_png(f.references / (name + ".png"));
        ASSERT_TRUE(reference) << name;
        const glm::ivec2 size = self_check::capture_size(name);
        EXPECT_EQ(reference->width, size.x / REFERENCE_SHRINK);
        EXPECT_EQ(reference->height, size.y / REFERENCE_SHRINK);
        // The fixed reference size holds only for captures of the standard window; those taken at
        // another size are covered by the division above.
        if (size == glm::ivec2(CAPTURE_WIDTH, CAPTURE_HEIGHT)) {
            EXPECT_EQ(reference->width, REFERENCE_WIDTH);
            EXPECT_EQ(reference->height, REFERENCE_HEIGHT);
        }
    }
    // PNG keeps pixels exactly, and the check shrinks to the same size as the writing did, so
    // these pictures compare as equal.
    EXPECT_TRUE(check_captures(f.captures, f.references, f.report)) << f.report.str();
}

TEST(CaptureCheck, AChangedCaptureFailsAndGetsItsDifferenceImage) {
    Folders f;
    ASSERT_TRUE(write_references(f.captures, f.references, f.report));
    // Shrunk by 8, each block still fills at least 5 × 7 whole pixels whose blue differs by 210.
    // That is far beyond the 3 strongly different pixels allowed, so the failure does not hang on
    // a borderline value.
    f.put(3, capture(4));  // the block stands where another capture has it
    // A stream of its own, as f.report already holds the lines from writing the references.
    std::ostringstream report;
    EXPECT_FALSE(check_captures(f.captures, f.references, report));
    EXPECT_NE(report.str().find(self_check::CAPTURE_NAMES[3] + ": "), std::string::npos);
    EXPECT_NE(report.str().find("DIFFERENT"), std::string::npos) << report.str();
    const auto difference = load_png(f.difference(3));
    ASSERT_TRUE(difference);
    // The difference image is made from the shrunk capture at the default zoom of 4, so it is 640
    // wide, not 1280.
    EXPECT_EQ(difference->width, REFERENCE_WIDTH * 4);
    for (size_t i = 0; i < self_check::CAPTURE_NAMES.size(); ++i) {
        if (i != 3) {
            EXPECT_FALSE(fs::exists(f.difference(i))) << self_check::CAPTURE_NAMES[i];
        }
    }

    // Put right again, the check passes and the old difference image is gone.
    f.put(3, capture(3));
    EXPECT_TRUE(check_captures(f.captures, f.references, f.report)) << f.report.str();
    // check_captures removes the old difference image before it looks at the capture, and a match
    // writes no new one.
    EXPECT_FALSE(fs::exists(f.difference(3)));
}

// Each case spoils capture 5, runs both functions on the folder and then puts the capture back, so
// the cases do not build on each other.
TEST(CaptureCheck, MissingWrongSizedOrBlankCapturesFailAndMakeNoReference) {
    struct Case {
        const char* reason;
        std::function<void(Folders&)> spoil;
    };
    // `reason` is searched for in the report, so it must be worded as sound_capture writes it. The
    // second case has the right width and only a wrong height; the third is flat, with no spread
    // of brightness at all.
    const std::vector<Case> cases{
        {"missing", [](Folders& f) { fs::remove(f.captures / (self_check::CAPTURE_NAMES[5] + ".png")); }},
        {"instead of 1280 × 800", [](Folders& f) { f.put(5, capture(5, 1280, 720)); }},
        {"blank", [](Folders& f) { f.put(5, Image(CAPTURE_WIDTH, CAPTURE_HEIGHT, 240)); }},
    };
    Folders f;
    ASSERT_TRUE(write_references(f.captures, f.references, f.report));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        c.spoil(f);
        std::ostringstream checked, written;
        EXPECT_FALSE(check_captures(f.captures, f.references, checked));
        EXPECT_NE(checked.str().find(c.reason), std::string::npos) << checked.str();
        // f.references already holds a good reference for capture 5, so only an empty folder can
        // show that none was written. Capture 6 being there shows that the loop went on past the
        // failure.
        const fs::path fresh = f.dir.path / "fresh";
        EXPECT_FALSE(write_references(f.captures, fresh, written));
        EXPECT_FALSE(fs::exists(fresh / (self_check::CAPTURE_NAMES[5] + ".png")));
        EXPECT_TRUE(fs::exists(fresh / (self_check::CAPTURE_NAMES[6] + ".png")));
        fs::remove_all(fresh);
        f.put(5, capture(5));
    }
}

// The captures are all sound here, so the missing references are the only cause of failure.
TEST(CaptureCheck, NoReferencesFail) {
    Folders f;
    EXPECT_FALSE(check_captures(f.captures, f.references, f.report));
    EXPECT_NE(f.report.str().find("make references"), std::string::npos);
}

}  // namespace
