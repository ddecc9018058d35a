// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An SVG icon by id, scaled to fit the box with its aspect kept and centred in it; the image's own
// size never changes the box. Rasterised at the device size it is drawn, through the icon cache.
#include <string>

#include "engine/ui/control.hpp"

namespace engine {

class IconCache;

class ImageBox : public Control {
  public:
    explicit ImageBox(std::string icon = {});
    void set_icon(std::string icon) { icon_ = std::move(icon); }
    const std::string& icon() const { return icon_; }
    // Where the image lands inside `box` (canvas pixels) for an image of `natural` size.
    static Rect fit(const Rect& box, glm::vec2 natural);
    void draw(DrawContext& context, Color modulate) const override;

  private:
    std::string icon_;
};

}  // namespace engine
