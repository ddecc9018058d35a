// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What Nuvi is doing, as its body shows it: each mood is one of the model's clips (walking is the
// separate `moving`, which wins over any mood).
#include <optional>
#include <ostream>
#include <string_view>

enum class Mood { Idle, Sleep, Eat, Happy, Groom, Stretch };

// The clip's name in the model: "idle", "sleep", "eat", "happy", "groom", "stretch".
constexpr std::string_view mood_text(Mood mood) {
    switch (mood) {
        case Mood::Idle:
            return "idle";
        case Mood::Sleep:
            return "sleep";
        case Mood::Eat:
            return "eat";
        case Mood::Happy:
            return "happy";
        case Mood::Groom:
            return "groom";
        case Mood::Stretch:
            return "stretch";
    }
    return "idle";
}

// The mood of a clip's name; none for a name that is no mood ("walk" among them).
constexpr std::optional<Mood> mood_named(std::string_view name) {
    for (const Mood mood : {Mood::Idle, Mood::Sleep, Mood::Eat, Mood::Happy, Mood::Groom, Mood::Stretch})
        if (mood_text(mood) == name) return mood;
    return std::nullopt;
}

inline std::ostream& operator<<(std::ostream& out, Mood mood) {
    return out << mood_text(mood);
}
