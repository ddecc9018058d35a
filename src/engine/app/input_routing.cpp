// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/input_routing.hpp"

namespace engine {

// Offers the event to each stage in turn and stops at the first that takes it; with both pointers
// null the result is still Unhandled.
InputStage route_input(const InputEvent& event, AppHandler* handler, InterfaceLayer* interface) {
    if (handler && is_touch(event) && handler->handle_input(event)) return InputStage::FirstStage;
    if (interface && interface->route_input(event)) return InputStage::Interface;
    if (handler) handler->handle_unhandled_input(event);
    return InputStage::Unhandled;
}

}  // namespace engine
