// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/scene_paint.hpp"

#include "engine/app/frame_pixels.hpp"
#include "engine/render/gl_api.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/environment.hpp"

namespace engine {

std::vector<ScreenRect> paint_scene(Renderer& renderer, Node3D* root, OrthographicCamera* camera,
                                    Environment* environment, glm::ivec2 size,
                                    const std::vector<ScreenRect>& also, Picture* photo) {
    // Framebuffer 0 is the window's own, and both the scene and the plain clear below draw into
    // it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    if (root && camera && environment) {
        renderer.render(*root, *camera, *environment, size, 0, also);
        // Read straight after the render, while the back buffer holds only the 3D view.
        if (photo) *photo = read_back_buffer(size);
        return renderer.written_rects();
    }
    // Reached when any of the three pointers is null; `photo` is then left as it was.
    const Environment plain;
    glClearColor(plain.background.r, plain.background.g, plain.background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    renderer.invalidate_target();  // the renderer's last picture is gone from the window
    // The clear replaces the whole picture, so the full window is reported, whatever `also` holds.
    return {ScreenRect{0, 0, size.x, size.y}};
}

}  // namespace engine
