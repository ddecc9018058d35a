// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/platform.hpp"

#include "engine/app/input_routing.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/node3d.hpp"

namespace engine {

void Platform::set_scene(Node3D* root, OrthographicCamera* camera, Environment* environment) {
    woken_ = true;
    root_ = root;
    camera_ = camera;
    environment_ = environment;
    follow_window();
}

void Platform::quit(int status) {
    if (quitting_) return;  // the first status wins
    quitting_ = true;
    status_ = status;
}

void Platform::push_event(const InputEvent& event) {
    route(event);
}

void Platform::route(const InputEvent& event) {
    woken_ = true;
    // A pointer passing over the window sets nothing going (what it hovers is drawn at once).
    if (event.type != InputType::MouseMotion) since_input_ = 0.0;
    route_input(event, handler_, interface_);
}

void Platform::deliver_app_event(AppEvent event) {
    woken_ = true;
    if (handler_) {
        handler_->handle_app_event(event);
    } else if (event == AppEvent::CloseRequest) {
        quit(0);
    }
}

void Platform::start_handler() {
    if (handler_started_) return;  // the game starts once, however often frames are run
    handler_started_ = true;
    follow_window();
    if (handler_) handler_->start(*this);
}

bool Platform::capture_frame(const std::filesystem::path& path) {
    if (!draws()) return write_capture(path);  // says why nothing was written
    if (frame_finished_) return write_capture(path);
    pending_captures_.push_back(path);
    return true;
}

void Platform::take_photo(std::function<void(Picture)> done) {
    if (done) pending_photos_.push_back(std::move(done));
}

void Platform::follow_window() {
    const CanvasMapping mapping = canvas();
    if (mapping.drawable != followed_size_) woken_ = true;
    followed_size_ = mapping.drawable;
    if (camera_) {
        camera_->aspect = mapping.aspect();
        camera_->canvas_height = mapping.canvas_height();
    }
    if (interface_) interface_->set_canvas(mapping);
}

void Platform::frame(double delta) {
    ++frame_count_;
    poll_events();
    if (quitting_) return;
    follow_window();
    resume_all(waiting_frame_);
    if (quitting_) return;
    if (handler_) handler_->update_frame(delta);
    if (interface_) interface_->update(delta);
    follow_text_focus();

    // What the screen needs from this frame: drawn, or only its events and updates run.
    FrameNeed need = handler_ ? handler_->frame_need() : FrameNeed{};
    if (interface_) need = need.with(interface_->frame_need());
    const bool wanted = !pending_captures_.empty() || !waiting_drawn_.empty() || !pending_photos_.empty();
    shown_last_ = schedule_.draw_now(need, woken_ || wanted, since_input_, delta);
    woken_ = false;
    since_input_ += delta;
    if (!shown_last_) {
        release_queued();
        return;
    }
    ++shown_count_;
    draw_scene(root_, camera_, environment_);
    if (wanted) finish_drawing();
    frame_finished_ = true;
    std::vector<std::filesystem::path> captures;
    captures.swap(pending_captures_);
    for (const auto& path : captures) write_capture(path);
    if (!pending_photos_.empty()) {
        std::vector<std::function<void(Picture)>> photos;
        photos.swap(pending_photos_);
        const Picture picture = take_scene_picture();
        for (auto& done : photos) done(picture);
    }
    resume_all(waiting_drawn_);
    frame_finished_ = false;

    present();
    release_queued();
}

void Platform::follow_text_focus() {
    const bool wanted = interface_ && interface_->wants_text();
    if (wanted != text_input_) {
        text_input_ = wanted;
        set_text_input(wanted);
    }
    const ScreenRect area = wanted ? interface_->text_area(canvas()) : ScreenRect{};
    if (wanted && (area.x0 != text_area_.x0 || area.y0 != text_area_.y0 || area.x1 != text_area_.x1 ||
                   area.y1 != text_area_.y1))
        set_text_input_area(area);
    text_area_ = area;
}

void Platform::release_queued() {
    if (root_) root_->release_queued();
    if (interface_) interface_->release_queued();
}

void Platform::wait(Waiting waiting, bool drawn) {
    (drawn ? waiting_drawn_ : waiting_frame_).push_back(waiting);
}

void Platform::resume_all(std::vector<Waiting>& waiting) {
    // A routine that waits again while being resumed waits for the next occasion, not this one.
    std::vector<Waiting> now;
    now.swap(waiting);
    for (Waiting routine : now) routine.handle.resume();
}

void Platform::destroy_waiting() {
    // Routines still waiting when the frames end never resume. A fire-and-forget Task waiting by
    // itself is freed here; one awaited by another routine belongs to that one's frame, and a frame
    // of another kind belongs to whoever made it, so those are left alone.
    for (auto* list : {&waiting_frame_, &waiting_drawn_}) {
        std::vector<Waiting> routines;
        routines.swap(*list);
        for (Waiting routine : routines) {
            if (routine.task && routine.task->detached && !routine.task->continuation)
                routine.handle.destroy();
        }
    }
}

}  // namespace engine
