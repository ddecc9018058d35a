// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A compiled catalog written in the test, in either byte order, so the reader meets exactly the
// bytes a case needs (and damaged ones).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Lays out a catalog as seven header words, a table of lengths and offsets for the sources,
// another for the translations, and then the texts, each closed by a NUL that its length leaves
// out. Entries keep the order given, and nothing is checked.
inline std::string mo_bytes(std::vector<std::pair<std::string, std::string>> entries, bool big_endian = false,
                            uint32_t revision = 0) {
    std::string out;
    const auto word = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            const int shift = big_endian ? 24 - 8 * i : 8 * i;
            out += static_cast<char>((v >> shift) & 0xff);
        }
    };
    const uint32_t n = static_cast<uint32_t>(entries.size());
    // Seven words take 28 bytes and a table row takes 8, so four entries put the translations'
    // table at 60 and the texts at 92.
    const uint32_t sources = 28, translations = sources + 8 * n;
    uint32_t text_at = translations + 8 * n;
    std::string texts;
    std::vector<uint32_t> table;
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& [source, translation] : entries) {
            const std::string& s = pass == 0 ? source : translation;
            table.push_back(static_cast<uint32_t>(s.size()));
            table.push_back(text_at + static_cast<uint32_t>(texts.size()));
            texts += s;
            texts += '\0';
        }
    word(0x950412de);
    word(revision);
    word(n);
    word(sources);
    word(translations);
    word(0);
    word(0);
    for (uint32_t v : table) word(v);
    return out + texts;
}

// Belongs under the empty source text, where a catalog keeps its header.
inline const std::string MO_HEADER_EN =
    "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=2; plural=(n != 1);\n";
