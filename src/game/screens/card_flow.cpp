// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/screens/card_flow.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/ui/image_box.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/text_wrap.hpp"
#include "engine/ui/ui_root.hpp"

using engine::Control;
using engine::Rect;
using glm::vec2;

namespace {

constexpr float EDGE = 12.0f;       // between a reflowed card and the canvas's sides
constexpr float SPANS = 0.6f;       // of the card's width: a piece that narrows with it
constexpr float FILLS = 0.8f;       // of a piece's width: a part of it that narrows with it
constexpr float LEAST_CELL = 0.66f;  // of a grid cell's width: as narrow as a cell may get
constexpr float SAME = 1.5f;        // canvas pixels: cells of one size
constexpr float LEAST_HEIGHT = 0.55f;
constexpr float TALL_PIECE = 60.0f;  // canvas pixels: a piece that may be lowered  // of a grid cell's height: as low as a cell may get

float right_of(const Rect& r) { return r.position.x + r.size.x; }
float bottom_of(const Rect& r) { return r.position.y + r.size.y; }

bool overlaps(const Rect& a, const Rect& b) {
    return a.position.x < right_of(b) - 0.5f && b.position.x < right_of(a) - 0.5f &&
           a.position.y < bottom_of(b) - 0.5f && b.position.y < bottom_of(a) - 0.5f;
}

Rect unite(const Rect& a, const Rect& b) {
    const vec2 low = glm::min(a.position, b.position);
    const vec2 high = glm::max(a.position + a.size, b.position + b.size);
    return {low, high - low};
}

Rect rect_of(const Control& c) { return {c.position(), c.size()}; }

// Pieces that overlap move as one: a quest's card with its icon and texts, a photo and its frame.
struct Piece {
    std::vector<Control*> members;
    Rect box;
};

float line_height(engine::Fonts& fonts, int font_size) {
    return fonts.layout("Ág", font_size).line_height;
}

float text_width(engine::Fonts& fonts, const std::string& text, int font_size) {
    float widest = 0.0f;
    for (float w : fonts.layout(text, font_size).line_widths) widest = std::max(widest, w);
    return widest;
}

// A label given less width wraps between words; returns the height its lines now need (0 when they
// fit as they are).
// How a reflow may change texts: the fonts that measure them, and how small a text that would wrap
// may become first (0: it keeps its size).
struct Texts {
    engine::Fonts* fonts = nullptr;
    int least_font = 0;
};

float wrap_to_width(engine::Label& label, const Texts& texts) {
    engine::Fonts* fonts = texts.fonts;
    if (!fonts || label.text().empty() || text_width(*fonts, label.text(), label.font_size()) <= label.size().x)
        return 0.0f;
    while (label.font_size() > texts.least_font && texts.least_font > 0 &&
           text_width(*fonts, label.text(), label.font_size()) > label.size().x)
        label.set_font_size(label.font_size() - 1);
    label.set_wrap(true);
    const std::string lines = engine::wrap_text(*fonts, label.text(), label.font_size(), label.size().x);
    const auto count = static_cast<float>(std::count(lines.begin(), lines.end(), '\n') + 1);
    return count * line_height(*fonts, label.font_size());
}

// Moves `control` (within a box going from [old_left, old_left + old_width] to [new_left,
// new_left + new_width] across): a part filling the box narrows with it, its own children following;
// a smaller one keeps its centre's place across the box. Returns how much taller a label became.
float refit(Control& control, float old_left, float old_width, float new_left, float new_width,
            const Texts& fonts) {
    const vec2 pos = control.position();
    const vec2 size = control.size();
    if (size.x >= FILLS * old_width && new_width != old_width) {
        const float width = std::max(1.0f, size.x - (old_width - new_width));
        control.set_rect({new_left + (pos.x - old_left), pos.y}, {width, size.y});
        for (const auto& child : control.children())
            if (!child->cover_canvas()) refit(*child, 0.0f, size.x, 0.0f, width, fonts);
        if (auto* label = dynamic_cast<engine::Label*>(&control)) {
            const float needed = wrap_to_width(*label, fonts);
            if (needed > size.y && control.parent() && !dynamic_cast<engine::Label*>(control.parent())) {
                control.set_size({width, needed});
                return needed - size.y;
            }
        }
        return 0.0f;
    }
    const float centre = pos.x + size.x * 0.5f;
    const float moved = new_left + (centre - old_left) * (new_width / std::max(old_width, 1.0f));
    control.set_position({moved - size.x * 0.5f, pos.y});
    return 0.0f;
}

// Moves a piece to `left` across (narrowed to `width`) and down by `down`; returns its growth.
float place(const Piece& piece, float left, float width, float down, const Texts& fonts) {
    float grown = 0.0f;
    for (Control* member : piece.members) {
        grown = std::max(grown, refit(*member, piece.box.position.x, piece.box.size.x, left, width, fonts));
        member->set_position(member->position() + vec2(0.0f, down));
    }
    return grown;
}

// Makes `control` (within a box going from `old_height` to `new_height` down, its top at `top`)
// fit the lower box: a part filling it shrinks with it, its children following; a picture shrinks
// by the same ratio; a part in the lower half keeps its place from the bottom, another its share.
void squeeze(Control& control, float top, float old_height, float new_height) {
    const vec2 pos = control.position();
    const vec2 size = control.size();
    const float ratio = new_height / std::max(old_height, 1.0f);
    const float from_top = pos.y - top;
    if (size.y >= FILLS * old_height) {
        const float height = std::max(1.0f, size.y - (old_height - new_height));
        control.set_size({size.x, height});
        for (const auto& child : control.children())
            if (!child->cover_canvas()) squeeze(*child, 0.0f, size.y, height);
    } else if (dynamic_cast<engine::ImageBox*>(&control)) {
        const vec2 smaller = size * ratio;
        control.set_rect({pos.x + (size.x - smaller.x) * 0.5f, top + from_top * ratio}, smaller);
    } else if (from_top + size.y * 0.5f > old_height * 0.5f) {
        control.set_position({pos.x, pos.y + (new_height - old_height)});
    } else {
        control.set_position({pos.x, top + from_top * ratio});
    }
}

}  // namespace

void CardFlow::take(Control& control) {
    for (const auto& child : control.children()) {
        if (child->cover_canvas()) continue;  // a layer of the screen's own pieces, placed by the screen
        const auto* label = dynamic_cast<const engine::Label*>(child.get());
        built_.push_back({child.get(), child->position(), child->size(), label && label->wrap(),
                          label ? label->font_size() : 0});
        take(*child);
    }
}

void CardFlow::restore() const {
    for (const Built& b : built_) {
        b.control->set_rect(b.position, b.size);
        if (auto* label = dynamic_cast<engine::Label*>(b.control)) {
            label->set_wrap(b.wrap);
            label->set_font_size(b.font_size);
        }
    }
}

void CardFlow::lay_out(Control& layer, const Rect& free, bool portrait, bool centre) {
    if (&layer != layer_ || layer.child_count() != children_) {
        if (&layer == layer_) restore();
        built_.clear();
        layer_ = &layer;
        children_ = layer.child_count();
        take(layer);
    }
    restore();
    if (!portrait) return;
    engine::UiRoot* root = layer.ui_root();
    engine::Fonts* fonts = root ? &root->fonts() : nullptr;

    // The card: the layer's largest panel.
    engine::Panel* card = nullptr;
    for (const auto& child : layer.children()) {
        auto* panel = dynamic_cast<engine::Panel*>(child.get());
        if (!panel || panel->cover_canvas()) continue;
        if (!card || panel->size().x * panel->size().y > card->size().x * card->size().y) card = panel;
    }
    if (!card) return;
    const Rect box = rect_of(*card);
    std::vector<Piece> pieces;
    for (const auto& child : layer.children()) {
        if (child.get() == card || child->cover_canvas()) continue;
        const Rect r = rect_of(*child);
        if (!box.contains(r.position + r.size * 0.5f)) continue;
        Piece joined{{child.get()}, r};
        // Join every piece this one overlaps, until none is left to join.
        for (bool again = true; again;) {
            again = false;
            for (size_t i = 0; i < pieces.size(); ++i) {
                if (!overlaps(pieces[i].box, joined.box)) continue;
                joined.members.insert(joined.members.end(), pieces[i].members.begin(), pieces[i].members.end());
                joined.box = unite(joined.box, pieces[i].box);
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i));
                again = true;
                break;
            }
        }
        pieces.push_back(std::move(joined));
    }
    std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
        return a.box.position.y != b.box.position.y ? a.box.position.y < b.box.position.y
                                                    : a.box.position.x < b.box.position.x;
    });
    // Rows: pieces side by side.
    std::vector<std::vector<Piece>> rows;
    float row_bottom = -1e9f;
    for (Piece& piece : pieces) {
        if (rows.empty() || piece.box.position.y >= row_bottom - 2.0f) {
            rows.emplace_back();
            row_bottom = bottom_of(piece.box);
        } else {
            row_bottom = std::max(row_bottom, bottom_of(piece.box));
        }
        rows.back().push_back(std::move(piece));
    }
    for (auto& row : rows)
        std::sort(row.begin(), row.end(),
                  [](const Piece& a, const Piece& b) { return a.box.position.x < b.box.position.x; });
    const auto grid_cell = [](const std::vector<Piece>& row) -> std::optional<vec2> {
        if (row.size() < 2) return std::nullopt;
        for (const Piece& p : row)
            if (std::abs(p.box.size.x - row[0].box.size.x) > SAME || std::abs(p.box.size.y - row[0].box.size.y) > SAME)
                return std::nullopt;
        return row[0].box.size;
    };

    const float width = std::min(box.size.x, free.size.x - 2.0f * EDGE);
    const float left = free.position.x + (free.size.x - width) * 0.5f;
    const float narrower = box.size.x - width;
    // One pass of the rows; `squeezed` is how much lower each row of a grid's cells becomes.
    size_t grid_rows = 0;  // the rows of grids' cells the last pass made
    const auto flow = [&](const Texts& texts, float squeezed) {
        grid_rows = 0;
        float down = 0.0f;  // how far the rows so far grew
        for (size_t r = 0; r < rows.size();) {
            const std::optional<vec2> cell = grid_cell(rows[r]);
            const bool spans = std::any_of(rows[r].begin(), rows[r].end(),
                                           [&](const Piece& p) { return p.box.size.x >= SPANS * box.size.x; });
            float side_by_side = 0.0f;
            for (const Piece& p : rows[r]) side_by_side += p.box.size.x + EDGE;
            if (!cell && !spans && rows[r].size() > 1 && side_by_side > width) {
                // Too wide side by side: one under the other, each centred.
                float y = rows[r][0].box.position.y;
                for (const Piece& p : rows[r]) y = std::min(y, p.box.position.y);
                const float row_top = y;
                float row_height = 0.0f;
                for (const Piece& p : rows[r]) row_height = std::max(row_height, bottom_of(p.box) - row_top);
                const float between = squeezed > 0.0f ? 2.0f : 8.0f;
                for (const Piece& p : rows[r]) {
                    const float w = std::min(p.box.size.x, width - 2.0f * EDGE);
                    place(p, left + (width - w) * 0.5f, w, down + (y - p.box.position.y), texts);
                    // A tall piece (a button) is lowered like a grid's cell.
                    float h = p.box.size.y;
                    if (h >= TALL_PIECE) {
                        ++grid_rows;
                        h = std::max(h - squeezed, std::max(h * LEAST_HEIGHT, least_control_));
                        h = std::min(h, p.box.size.y);
                        if (h < p.box.size.y)
                            for (Control* member : p.members) squeeze(*member, y + down, p.box.size.y, h);
                    }
                    y += h + between;
                }
                down += (y - between - row_top) - row_height;
                ++r;
                continue;
            }
            if (!cell) {
                float grown = 0.0f;
                for (const Piece& piece : rows[r]) {
                    const Rect& p = piece.box;
                    const float centre = p.position.x + p.size.x * 0.5f - (box.position.x + box.size.x * 0.5f);
                    float to = left + width * 0.5f + centre - p.size.x * 0.5f;  // keeps its place from the middle
                    float w = p.size.x;
                    if (p.size.x >= SPANS * box.size.x) {
                        to = left + (p.position.x - box.position.x);
                        w = p.size.x - narrower;
                    } else if (centre < -box.size.x * 0.2f) {
                        to = left + (p.position.x - box.position.x);
                    } else if (centre > box.size.x * 0.2f) {
                        to = left + width - (right_of(box) - right_of(p)) - p.size.x;
                    }
                    grown = std::max(grown, place(piece, to, w, down, texts));
                }
                down += grown;
                ++r;
                continue;
            }
            // A grid: this row and the rows below it of the same cells.
            size_t end = r + 1;
            while (end < rows.size() && grid_cell(rows[end]) &&
                   glm::all(glm::lessThan(glm::abs(*grid_cell(rows[end]) - *cell), vec2(SAME))))
                ++end;
            std::vector<const Piece*> cells;
            for (size_t i = r; i < end; ++i)
                for (const Piece& piece : rows[i]) cells.push_back(&piece);
            const size_t columns = rows[r].size();
            const float gap_x = rows[r][1].box.position.x - right_of(rows[r][0].box);
            const float gap_y =
                end - r > 1 ? rows[r + 1][0].box.position.y - bottom_of(rows[r][0].box) : gap_x;
            const float inset = std::min(rows[r][0].box.position.x - box.position.x, 16.0f);
            const float inner = width - 2.0f * inset;
            // The columns: as many as fit with cells narrowed by at most a third; of those, the ones
            // that leave no row short, and of those the grid shaped most like the free canvas.
            const float shape = free.size.x / std::max(free.size.y, 1.0f);
            size_t fit = 1;
            float cell_w = std::min(cell->x, inner);
            float best = -1.0f;
            for (size_t n = columns; n >= 1; --n) {
                const float w = std::min(cell->x, (inner - gap_x * static_cast<float>(n - 1)) / static_cast<float>(n));
                if (w < LEAST_CELL * cell->x && n > 1) continue;
                const auto lines = static_cast<float>((cells.size() + n - 1) / n);
                const float grid_shape = (static_cast<float>(n) * (w + gap_x) - gap_x) / (lines * (cell->y + gap_y) - gap_y);
                // A grid that cannot fit down the canvas even with its cells at their lowest comes last.
                const float lowest = lines * (std::max(cell->y * LEAST_HEIGHT, least_control_) + gap_y);
                const float score = (lowest > free.size.y - 2.0f * EDGE ? 100.0f : 0.0f) +
                                    (cells.size() % n == 0 ? 0.0f : 10.0f) + std::abs(std::log(grid_shape / shape));
                if (best < 0.0f || score < best) {
                    best = score;
                    fit = n;
                    cell_w = w;
                }
            }
            const float top = rows[r][0].box.position.y;
            const size_t new_rows = (cells.size() + fit - 1) / fit;
            for (size_t k = 0; k < cells.size(); ++k) {
                const size_t in_row = std::min(fit, cells.size() - (k / fit) * fit);
                const float row_w = static_cast<float>(in_row) * cell_w + static_cast<float>(in_row - 1) * gap_x;
                const float x = left + (width - row_w) * 0.5f + static_cast<float>(k % fit) * (cell_w + gap_x);
                const float cell_h = cell->y - squeezed;
                const float y = top + down + static_cast<float>(k / fit) * (cell_h + gap_y);
                place(*cells[k], x, cell_w, y - cells[k]->box.position.y, texts);
                if (squeezed > 0.0f)
                    for (Control* member : cells[k]->members) squeeze(*member, y, cell->y, cell_h);
            }
            grid_rows += new_rows;
            const float old_height = static_cast<float>(end - r) * (cell->y + gap_y) - gap_y;
            const float new_height = static_cast<float>(new_rows) * (cell->y - squeezed + gap_y) - gap_y;
            down += new_height - old_height;
            r = end;
        }
    return down;
    };
    float down = flow({fonts, 0}, 0.0f);
    const float room = free.size.y - 2.0f * EDGE;
    if (box.size.y + down > room && least_font_ > 0) {
        // Too tall: texts that wrap become as small as they may, grids' cells lower.
        restore();
        down = flow({fonts, least_font_}, 0.0f);
        if (box.size.y + down > room && grid_rows > 0) {
            restore();
            // The grid rows made anew: lower by the share of the excess each takes, at most by half.
            float squeezed = (box.size.y + down - room) / static_cast<float>(grid_rows);
            for (size_t r = 0; r < rows.size(); ++r)
                if (const auto cell = grid_cell(rows[r]))
                    squeezed = std::min(squeezed, cell->y - std::max(cell->y * LEAST_HEIGHT, least_control_));
            squeezed = std::max(squeezed, 0.0f);
            down = flow({fonts, least_font_}, squeezed);
        }
    }
    // Down the free canvas: centred, or at its top; never above it.
    const float height = box.size.y + down;
    const float top = centre ? free.position.y + std::max(0.0f, (free.size.y - height) * 0.5f) : free.position.y;
    const vec2 lift{0.0f, top - box.position.y};
    card->set_rect(vec2(left, box.position.y) + lift, {width, height});
    for (const auto& row : rows)
        for (const Piece& piece : row)
            for (Control* member : piece.members) member->set_position(member->position() + lift);
}
