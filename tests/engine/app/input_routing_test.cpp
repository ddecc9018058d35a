// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/input_routing.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace engine;

// Writes down which stage saw the event, in order: "F" first stage, "I" interface, "U" unhandled.
struct Trail {
    // Handler and interface append to the same string, so it shows the order of calls across both
    // objects, which two separate counters could not.
    std::string seen;
};

// Stands in for the game at both ends of the route. Its first stage answers with the flag given to
// the constructor, while the unhandled stage returns nothing, as no stage follows it.
class RecordingHandler : public AppHandler {
  public:
    RecordingHandler(Trail& trail, bool takes_touch) : trail_(trail), takes_touch_(takes_touch) {}
    bool handle_input(const InputEvent&) override {
        trail_.seen += 'F';
        return takes_touch_;
    }
    void handle_unhandled_input(const InputEvent&) override { trail_.seen += 'U'; }

  private:
    // Held by reference, so the Trail has to outlive the handler; the tests declare it first.
    Trail& trail_;
    bool takes_touch_;
};

// Stands in for the interface. Only route_input records and answers; the other overrides do
// nothing of note and are there so that the class can be instantiated.
class RecordingInterface : public InterfaceLayer {
  public:
    RecordingInterface(Trail& trail, bool takes) : trail_(trail), takes_(takes) {}
    bool route_input(const InputEvent&) override {
        trail_.seen += 'I';
        return takes_;
    }
    void update(double) override {}
    void set_canvas(const CanvasMapping&) override {}
    void draw(const CanvasMapping&) override {}
    void release_queued() override {}
    CursorShape cursor() const override { return CursorShape::Arrow; }

  private:
    Trail& trail_;
    bool takes_;
};

// Sets the type and leaves every other field at its default, so the cases differ in no other part
// of the event.
InputEvent of_type(InputType type) {
    InputEvent e;
    e.type = type;
    return e;
}

TEST(InputRouting, EachStageSeesOnlyWhatTheEarlierOnesLeft) {
    struct Case {
        const char* name;
        InputType type;
        bool first_stage_takes, interface_takes;
        // The stage is what the router reports and the string is what it really called. Checking
        // both catches a right answer reached by asking a stage that should have been passed over.
        InputStage stage;
        const char* seen;
    };
    const Case cases[] = {
        {"touch taken by the first stage", InputType::TouchPress, true, true, InputStage::FirstStage, "F"},
        {"drag taken by the first stage", InputType::TouchDrag, true, false, InputStage::FirstStage, "F"},
        {"touch left to the interface", InputType::TouchPress, false, true, InputStage::Interface, "FI"},
        {"touch nobody takes", InputType::TouchDrag, false, false, InputStage::Unhandled, "FIU"},
        // The first stage is for touches only, whatever it would answer.
        {"click on a control", InputType::MouseButton, true, true, InputStage::Interface, "I"},
        {"click on the world", InputType::MouseButton, true, false, InputStage::Unhandled, "IU"},
        {"motion", InputType::MouseMotion, true, false, InputStage::Unhandled, "IU"},
        {"magnify", InputType::Magnify, true, false, InputStage::Unhandled, "IU"},
        {"key to a focused button", InputType::Key, true, true, InputStage::Interface, "I"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new trail for each case keeps letters from an earlier one out of the comparison.
        Trail trail;
        RecordingHandler handler(trail, c.first_stage_takes);
        RecordingInterface interface(trail, c.interface_takes);
        EXPECT_EQ(route_input(of_type(c.type), &handler, &interface), c.stage);
        EXPECT_EQ(trail.seen, c.seen);
    }
}

TEST(InputRouting, MissingStagesAreSkipped) {
    Trail trail;
    RecordingHandler handler(trail, false);
    // A null interface counts as one that declined, so the touch goes on from F straight to U.
    EXPECT_EQ(route_input(of_type(InputType::TouchPress), &handler, nullptr), InputStage::Unhandled);
    EXPECT_EQ(trail.seen, "FU");
    RecordingInterface interface(trail, true);
    EXPECT_EQ(route_input(of_type(InputType::MouseButton), nullptr, &interface), InputStage::Interface);
    EXPECT_EQ(trail.seen, "FUI");
}

}  // namespace
