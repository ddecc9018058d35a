// What the three unattended runs share: the dispatch from the switch, the failure list and the
// result line, the verification folder.
#include "game/controller/self_check.hpp"

#include <fstream>
#include <iostream>
#include <system_error>

#include "engine/app/platform.hpp"
#include "engine/ui/control.hpp"
#include "game/controller/zuli_main.hpp"
#include "game/setup/game_setup.hpp"

namespace fs = std::filesystem;

void ZuliMain::start_self_check(const std::string& which) {
    // Each run waits for the first frame before it acts, so start-up finishes first; the Task
    // frees itself when the run ends.
    if (which == "--smoke-test") {
        self_check::run_smoke_tests(*this);
    } else if (which == "--ui-test") {
        self_check::run_ui_tests(*this);
    } else if (which == "--screenshots") {
        self_check::take_screenshots(*this);
    }
}

namespace self_check {

Output::Output() : out(&std::cout), err(&std::cerr) {}

void FailureList::expect(bool holds, std::string label) {
    if (!holds) labels_.push_back(std::move(label));
}

std::string FailureList::joined() const {
    std::string text;
    for (const std::string& label : labels_) {
        if (!text.empty()) text += ", ";
        text += label;
    }
    return text;
}

void finish(engine::Platform& platform, const FailureList& failures, std::string_view pass_line,
            std::string_view fail_prefix, const Output& output) {
    if (failures.empty()) {
        *output.out << pass_line << std::endl;
        platform.quit(0);
    } else {
        *output.err << fail_prefix << failures.joined() << std::endl;
        platform.quit(1);
    }
}

namespace {

// Whether files can be made in `dir`, which is made first when missing.
bool writable_dir(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) return false;
    const fs::path probe = dir / ".gravavel";
    bool ok = static_cast<bool>(std::ofstream(probe));
    fs::remove(probe, ec);
    return ok;
}

}  // namespace

fs::path verification_dir(engine::Platform& platform, const Output& output) {
    const fs::path own = platform.resource_dir() / FOLDER;
    if (writable_dir(own)) return own;
    const fs::path data = platform.data_dir(zuli_setup::DATA_FOLDER);
    if (!data.empty() && writable_dir(data / FOLDER)) {
        *output.out << "Pasta " << own.string() << " não pode ser gravada; arquivos de verificação em "
                    << (data / FOLDER).string() << std::endl;
        return data / FOLDER;
    }
    // Neither can be written: the checks that write say so with their own labels.
    return own;
}

glm::vec2 centre_of(const engine::Control& control) {
    const engine::Rect rect = control.global_rect();
    return rect.position + rect.size * 0.5f;
}

}  // namespace self_check
