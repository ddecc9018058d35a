// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/settings/play_settings.hpp"

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/app/settings_file.hpp"

namespace zuli_settings {

using engine::read_settings_text;
using engine::settings_object;
using engine::settings_text;
using engine::update_settings_text;
using nlohmann::json;

namespace {

// A whole number held by `value`, or nothing (a fraction, text, a boolean, a huge number).
std::optional<int> whole(const json& value) {
    // Unsigned comes first because is_number_integer() is also true for unsigned values. The range
    // is checked in 64 bits before narrowing to int: 4294967346 could otherwise wrap to 50 and
    // pass for a real volume.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v <= 1000) return static_cast<int>(v);
    } else if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v >= -1000 && v <= 1000) return static_cast<int>(v);
    }
    return std::nullopt;
}

}  // namespace

bool is_reminder_choice(int minutes) {
    return std::find(std::begin(REMINDER_CHOICES), std::end(REMINDER_CHOICES), minutes) !=
           std::end(REMINDER_CHOICES);
}

// Each member is judged alone, so a bad volume does not cost a good reminder, nor the other way
// round.
PlaySettings parse_play_settings(std::string_view text) {
    PlaySettings settings;
    const json doc = settings_object(text);
    if (const auto it = doc.find(VOLUME_KEY); it != doc.end()) {
        const std::optional<int> v = whole(*it);
        // An in-between value is refused, not rounded: 55 leaves 5 over a step, so the volume
        // stays at its default of 100.
        if (v && *v >= 0 && *v <= 100 && *v % VOLUME_STEP == 0) settings.volume = *v;
    }
    if (const auto it = doc.find(REMINDER_KEY); it != doc.end()) {
        const std::optional<int> v = whole(*it);
        if (v && is_reminder_choice(*v)) settings.reminder_minutes = *v;
    }
    return settings;
}

std::string format_play_settings(const PlaySettings& settings, std::string_view document) {
    json doc = settings_object(document);
    // Zero steps only clamps and rounds, so 55 is written as 60. Both members are brought to
    // offered values here, because parse_play_settings would ignore anything else on the next
    // read.
    doc[std::string(VOLUME_KEY)] = stepped_volume(settings.volume, 0);
    doc[std::string(REMINDER_KEY)] =
        is_reminder_choice(settings.reminder_minutes) ? settings.reminder_minutes : 0;
    return settings_text(doc);
}

PlaySettings read_play_settings(const std::filesystem::path& file) {
    const std::optional<std::string> text = read_settings_text(file);
    return text ? parse_play_settings(*text) : PlaySettings{};
}

// The new text is formed from the document handed to the callback, which is how the members this
// code does not know survive.
bool write_play_settings(const std::filesystem::path& file, const PlaySettings& settings) {
    return update_settings_text(
        file, [&settings](std::string_view doc) { return format_play_settings(settings, doc); });
}

int next_reminder_choice(int minutes) {
    const auto* it = std::find(std::begin(REMINDER_CHOICES), std::end(REMINDER_CHOICES), minutes);
    // The end is tested before stepping on, so both 60 (the last) and 30 (not offered) give 0,
    // while 20 gives 40.
    if (it == std::end(REMINDER_CHOICES) || std::next(it) == std::end(REMINDER_CHOICES))
        return REMINDER_CHOICES[0];
    return *std::next(it);
}

int stepped_volume(int volume, int steps) {
    // Adding half a step before the integer division rounds to the nearest step, halves upwards:
    // 74 gives 70 and 75 gives 80. Clamping first keeps the sum from going negative, where
    // division would round the other way.
    const int rounded = (std::clamp(volume, 0, 100) + VOLUME_STEP / 2) / VOLUME_STEP * VOLUME_STEP;
    // Clamped again because the move itself can leave the range: 100 and one step up is 110, kept
    // at 100.
    return std::clamp(rounded + steps * VOLUME_STEP, 0, 100);
}

}  // namespace zuli_settings
