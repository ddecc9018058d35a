// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The path every input event takes, whether it came from the platform or was pushed in.
#include "engine/app/app_handler.hpp"
#include "engine/input/interface_layer.hpp"

namespace engine {

enum class InputStage {
    FirstStage,  // the handler's touch stage marked it handled
    Interface,   // a control took it
    Unhandled,   // it went on to the handler's last stage
};

// Touch events go first to `handler->handle_input`; what it does not mark handled is offered to the
// interface; what no control takes goes to `handler->handle_unhandled_input`. Either may be null.
InputStage route_input(const InputEvent& event, AppHandler* handler, InterfaceLayer* interface);

inline bool is_touch(const InputEvent& event) {
    return event.type == InputType::TouchPress || event.type == InputType::TouchDrag;
}

}  // namespace engine
