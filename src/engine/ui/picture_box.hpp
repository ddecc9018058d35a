// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture from memory (a photo's thumbnail), fitted into the box with its aspect kept and
// centred. Ignores the pointer.
#include <memory>
#include <vector>

#include "engine/render/canvas/canvas_list.hpp"
#include "engine/ui/control.hpp"

namespace engine {

class PictureBox : public Control {
  public:
    PictureBox();
    // 8-bit RGBA, rows from the top, straight alpha; nothing is shown for a picture of no size or
    // too few bytes.
    void set_picture(int width, int height, const std::vector<unsigned char>& rgba);
    bool has_picture() const { return image_ != nullptr; }
    glm::ivec2 picture_size() const { return image_ ? image_->size : glm::ivec2(0); }
    void draw(DrawContext& context, Color modulate) const override;

  private:
    std::unique_ptr<CanvasImage> image_;
};

}  // namespace engine
