// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/text_wrap.hpp"

#include <algorithm>

namespace engine {

namespace {

float width_of(Fonts& fonts, std::string_view line, int pixel_size) {
    float widest = 0.0f;
    for (float w : fonts.layout(line, pixel_size).line_widths) widest = std::max(widest, w);
    return widest;
}

}  // namespace

std::string wrap_text(Fonts& fonts, std::string_view text, int pixel_size, float width) {
    std::string out;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph = text.substr(start, end - start);
        std::string line;
        size_t word_start = 0;
        while (word_start <= paragraph.size()) {
            const size_t word_end = std::min(paragraph.find(' ', word_start), paragraph.size());
            const std::string_view word = paragraph.substr(word_start, word_end - word_start);
            const std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
            if (!line.empty() && width_of(fonts, longer, pixel_size) > width) {
                out += line + "\n";
                line = std::string(word);
            } else {
                line = longer;
            }
            word_start = word_end + 1;
        }
        out += line;
        if (end < text.size()) out += "\n";
        start = end + 1;
    }
    return out;
}

}  // namespace engine
