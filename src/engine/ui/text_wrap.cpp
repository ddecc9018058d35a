// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/text_wrap.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

namespace engine {

namespace {

float width_of(Fonts& fonts, std::string_view line, int pixel_size) {
    float widest = 0.0f;
    for (float w : fonts.layout(line, pixel_size).line_widths) widest = std::max(widest, w);
    return widest;
}

// A sign standing alone between words ("/", "·", "•", "+"): kept on the line of its neighbours, so
// "2 / 3" never breaks.
bool lone_sign(std::string_view word) {
    if (word.size() == 1) return std::ispunct(static_cast<unsigned char>(word[0])) != 0;
    constexpr std::string_view SIGNS[] = {"·", "•", "−", "–", "—", "×"};
    return std::find(std::begin(SIGNS), std::end(SIGNS), word) != std::end(SIGNS);
}

struct Word {
    std::string text;
    std::string space_before;  // the run of spaces before it, dropped where the line breaks
};

}  // namespace

std::string wrap_text(Fonts& fonts, std::string_view text, int pixel_size, float width) {
    std::string out;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph = text.substr(start, end - start);
        // The words with the spaces before them; a lone sign and the word after it join the word before.
        std::vector<Word> words;
        size_t at = 0;
        std::string spaces;
        while (at < paragraph.size()) {
            const size_t space_end = std::min(paragraph.find_first_not_of(' ', at), paragraph.size());
            spaces = std::string(paragraph.substr(at, space_end - at));
            if (space_end >= paragraph.size()) break;
            const size_t word_end = std::min(paragraph.find(' ', space_end), paragraph.size());
            const std::string word(paragraph.substr(space_end, word_end - space_end));
            const bool glue = !words.empty() && (lone_sign(word) || lone_sign(words.back().text));
            if (glue) {
                words.back().text += spaces + word;
            } else {
                words.push_back({word, spaces});
            }
            spaces.clear();
            at = word_end;
        }
        std::string line = words.empty() ? std::string(paragraph) : words.front().space_before;
        bool first = true;
        for (const Word& word : words) {
            const std::string longer = line + (first ? "" : word.space_before) + word.text;
            if (!first && width_of(fonts, longer, pixel_size) > width) {
                out += line + "\n";
                line = word.text;
            } else {
                line = longer;
            }
            first = false;
        }
        if (!words.empty()) line += spaces;  // spaces at the paragraph's end stay as written
        out += line;
        if (end < text.size()) out += "\n";
        start = end + 1;
    }
    return out;
}

}  // namespace engine
