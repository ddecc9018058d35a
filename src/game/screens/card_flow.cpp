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

constexpr float EDGE = 12.0f;        // between a reflowed card and the canvas's sides
constexpr float SPANS = 0.6f;        // of the card's width: a piece that narrows with it
constexpr float FILLS = 0.8f;        // of a piece's width: a part of it that narrows with it
constexpr float LEAST_CELL = 0.66f;  // of a grid cell's width: as narrow as a cell may get
constexpr float SAME = 1.5f;         // canvas pixels: cells of one size
constexpr float LEAST_HEIGHT = 0.55f;  // of a grid cell's height: as low as a cell may get
constexpr float TALL_PIECE = 60.0f;    // canvas pixels: a piece that may be lowered
constexpr float SPAN_INSET = 14.0f;    // canvas pixels: a spanning piece's least margin

float right_of(const Rect& r) {
    return r.position.x + r.size.x;
}
float bottom_of(const Rect& r) {
    return r.position.y + r.size.y;
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.position.x < right_of(b) - 0.5f && b.position.x < right_of(a) - 0.5f &&
           a.position.y < bottom_of(b) - 0.5f && b.position.y < bottom_of(a) - 0.5f;
}

Rect unite(const Rect& a, const Rect& b) {
    const vec2 low = glm::min(a.position, b.position);
    const vec2 high = glm::max(a.position + a.size, b.position + b.size);
    return {low, high - low};
}

Rect rect_of(const Control& c) {
    return {c.position(), c.size()};
}

// The mark a layer laid out by its own screen carries: drawn as nothing, hit by nothing.
class OwnLayout final : public Control {
  public:
    OwnLayout() {
        set_visible(false);
        set_pointer_filter(engine::PointerFilter::Ignore);
    }
};

// Pieces that overlap move as one: a quest's card with its icon and texts, a photo and its frame.
struct Piece {
    std::vector<Control*> members;
    Rect box;
};

bool lone_label(const Piece& piece) {
    return piece.members.size() == 1 && dynamic_cast<const engine::Label*>(piece.members[0]);
}

// Overlapping pieces join; but a text alone joins a piece only when its middle lies on it (a text on
// a panel), since a text's box is often drawn wider than its words (a title across its card, under
// the close button).
bool joins(const Piece& a, const Piece& b) {
    if (!overlaps(a.box, b.box)) return false;
    const auto middle = [](const Rect& r) { return r.position + r.size * 0.5f; };
    if (lone_label(a) && !b.box.contains(middle(a.box))) return false;
    if (lone_label(b) && !a.box.contains(middle(b.box))) return false;
    return true;
}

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
    if (!fonts || label.text().empty() ||
        text_width(*fonts, label.text(), label.font_size()) <= label.size().x)
        return 0.0f;
    // Smaller first, by at most a quarter and never under the least that reads; then wrapped.
    const int floor = std::max(texts.least_font, static_cast<int>(std::lround(label.font_size() * 0.75)));
    while (texts.least_font > 0 && label.font_size() > floor &&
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
        // A picture ends above the text under it (a button's icon above its caption).
        for (const auto& child : control.children()) {
            if (!dynamic_cast<engine::ImageBox*>(child.get())) continue;
            const Rect picture = rect_of(*child);
            float limit = height;
            for (const auto& other : control.children()) {
                const Rect r = rect_of(*other);
                if (other != child && dynamic_cast<engine::Label*>(other.get()) &&
                    r.position.y > picture.position.y && r.position.x < right_of(picture) &&
                    picture.position.x < right_of(r))
                    limit = std::min(limit, r.position.y - 1.0f);
            }
            const float side = std::min(picture.size.y, limit - picture.position.y);
            if (side < picture.size.y && side > 0.0f) {
                const float width = picture.size.x * side / picture.size.y;
                child->set_rect({picture.position.x + (picture.size.x - width) * 0.5f, picture.position.y},
                                {width, side});
            }
        }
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

void CardFlow::take(Control& control, std::unordered_map<Control*, Built>& now) {
    for (const auto& child : control.children()) {
        if (child->cover_canvas()) continue;  // a layer of the screen's own pieces, placed by the screen
        Control* c = child.get();
        const auto kept = built_.find(c);
        if (kept != built_.end() && kept->second.left_position == c->position() && kept->second.left_size == c->size()) {
            now[c] = kept->second;
        } else {
            const auto* label = dynamic_cast<const engine::Label*>(c);
            now[c] = {c->position(), c->size(), label && label->wrap(), label ? label->font_size() : 0};
        }
        take(*c, now);
    }
}

void CardFlow::restore() const {
    for (const auto& [control, b] : built_) {
        control->set_rect(b.position, b.size);
        if (auto* label = dynamic_cast<engine::Label*>(control)) {
            label->set_wrap(b.wrap);
            label->set_font_size(b.font_size);
        }
    }
}

void CardFlow::remember_left() {
    for (auto& [control, b] : built_) {
        b.left_position = control->position();
        b.left_size = control->size();
    }
}

void CardFlow::leave_alone(Control& layer) {
    if (!left_alone(layer)) layer.add<OwnLayout>();
}

bool CardFlow::left_alone(const Control& layer) {
    return layer.find_child<OwnLayout>() != nullptr;
}

void CardFlow::lay_out(Control& layer, const Rect& free, bool portrait, bool centre) {
    if (left_alone(layer)) {
        built_.clear();
        return;
    }
    std::unordered_map<Control*, Built> now;
    take(layer, now);
    built_ = std::move(now);
    restore();
    struct Remember {
        CardFlow& flow;
        ~Remember() { flow.remember_left(); }
    } remember{*this};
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
                if (!joins(pieces[i], joined)) continue;
                joined.members.insert(joined.members.end(), pieces[i].members.begin(),
                                      pieces[i].members.end());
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
    // A piece starts a new row unless its top is above the middle of the row's first piece.
    std::vector<std::vector<Piece>> rows;
    float row_middle = -1e9f;
    for (Piece& piece : pieces) {
        if (rows.empty() || piece.box.position.y >= row_middle) {
            rows.emplace_back();
            row_middle = piece.box.position.y + piece.box.size.y * 0.5f;
        }
        rows.back().push_back(std::move(piece));
    }
    // The lowest edge of what a row's pieces became.
    const auto bottom_now = [](const std::vector<Piece>& row) {
        float bottom = -1e9f;
        for (const Piece& piece : row)
            for (const Control* member : piece.members)
                bottom = std::max(bottom, member->position().y + member->size().y);
        return bottom;
    };
    for (auto& row : rows)
        std::sort(row.begin(), row.end(),
                  [](const Piece& a, const Piece& b) { return a.box.position.x < b.box.position.x; });
    const auto grid_cell = [](const std::vector<Piece>& row) -> std::optional<vec2> {
        if (row.size() < 2) return std::nullopt;
        for (const Piece& p : row)
            if (std::abs(p.box.size.x - row[0].box.size.x) > SAME ||
                std::abs(p.box.size.y - row[0].box.size.y) > SAME)
                return std::nullopt;
        return row[0].box.size;
    };

    const float width = std::min(box.size.x, free.size.x - 2.0f * EDGE);
    const float left = free.position.x + (free.size.x - width) * 0.5f;
    // One pass of the rows; `squeezed` is how much lower each row of a grid's cells becomes.
    size_t grid_rows = 0;  // the rows of grids' cells the last pass made
    const auto flow = [&](const Texts& texts, float squeezed) {
        grid_rows = 0;
        float down = 0.0f;    // how far the rows so far grew
        float above = -1e9f;  // the bottom of the rows above as they now stand
        size_t placed = 0;
        for (size_t r = 0; r < rows.size();) {
            // A row that grew pushes the next one down, so none runs into the ones above it.
            for (; placed < r; ++placed) above = std::max(above, bottom_now(rows[placed]));
            float row_top = 1e9f;
            for (const Piece& p : rows[r]) row_top = std::min(row_top, p.box.position.y);
            if (row_top + down < above + 2.0f) down = above + 2.0f - row_top;
            const std::optional<vec2> cell = grid_cell(rows[r]);
            const bool spans = std::any_of(rows[r].begin(), rows[r].end(), [&](const Piece& p) {
                return p.box.size.x >= SPANS * box.size.x;
            });
            float side_by_side = 0.0f;
            for (const Piece& p : rows[r]) side_by_side += p.box.size.x + EDGE;
            // Where a row's pieces go across: the left ones keep their left inset, the right ones
            // their right inset, the others their place from the middle.
            const auto across = [&](const Rect& p) {
                const float centre = p.position.x + p.size.x * 0.5f - (box.position.x + box.size.x * 0.5f);
                if (centre < -box.size.x * 0.2f) return left + (p.position.x - box.position.x);
                if (centre > box.size.x * 0.2f)
                    return left + width - (right_of(box) - right_of(p)) - p.size.x;
                return left + width * 0.5f + centre - p.size.x * 0.5f;
            };
            bool crowded = side_by_side > width;
            for (size_t i = 0; i + 1 < rows[r].size() && !spans; ++i)
                crowded = crowded ||
                          across(rows[r][i].box) + rows[r][i].box.size.x + 4.0f > across(rows[r][i + 1].box);
            if (!cell && !spans && rows[r].size() > 1 && crowded) {
                // Too wide side by side: one under the other, each centred.
                float y = row_top;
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
                // The pieces at the sides first; a spanning piece then narrows to the room they
                // leave, the same on both sides (so a title stays centred and off the close button),
                // and never nearer the card's edges than SPAN_INSET.
                float grown = 0.0f;
                float inset = SPAN_INSET;
                for (const Piece& piece : rows[r]) {
                    const Rect& p = piece.box;
                    if (p.size.x >= SPANS * box.size.x) continue;
                    const float centre =
                        p.position.x + p.size.x * 0.5f - (box.position.x + box.size.x * 0.5f);
                    const float to = across(p);
                    if (centre < -box.size.x * 0.2f) inset = std::max(inset, to + p.size.x + 4.0f - left);
                    if (centre > box.size.x * 0.2f) inset = std::max(inset, left + width - to + 4.0f);
                    grown = std::max(grown, place(piece, to, p.size.x, down, texts));
                }
                for (const Piece& piece : rows[r]) {
                    const Rect& p = piece.box;
                    if (p.size.x < SPANS * box.size.x) continue;
                    const float from =
                        std::max(p.position.x - box.position.x, std::min(inset, width * 0.5f - 20.0f));
                    const float to_right =
                        std::max(right_of(box) - right_of(p), std::min(inset, width * 0.5f - 20.0f));
                    const float keep = std::max(from, to_right);
                    grown = std::max(
                        grown, place(piece, left + keep, std::max(width - 2.0f * keep, 40.0f), down, texts));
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
                const float w =
                    std::min(cell->x, (inner - gap_x * static_cast<float>(n - 1)) / static_cast<float>(n));
                if (w < LEAST_CELL * cell->x && n > 1) continue;
                const auto lines = static_cast<float>((cells.size() + n - 1) / n);
                const float grid_shape =
                    (static_cast<float>(n) * (w + gap_x) - gap_x) / (lines * (cell->y + gap_y) - gap_y);
                // A grid that cannot fit down the canvas even with its cells at their lowest comes last,
                // then one whose cells would have to be lowered, then one that leaves a row short.
                const float room = free.size.y - 2.0f * EDGE;
                const float others = box.size.y + down - static_cast<float>(end - r) * (cell->y + gap_y);
                const float lowest = lines * (std::max(cell->y * LEAST_HEIGHT, least_control_) + gap_y);
                const float natural = lines * (cell->y + gap_y);
                const float score =
                    (others + lowest > room ? 100.0f : 0.0f) + (others + natural > room ? 20.0f : 0.0f) +
                    (cells.size() % n == 0 ? 0.0f : 3.0f) + std::abs(std::log(grid_shape / shape));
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
                const float row_w =
                    static_cast<float>(in_row) * cell_w + static_cast<float>(in_row - 1) * gap_x;
                const float x =
                    left + (width - row_w) * 0.5f + static_cast<float>(k % fit) * (cell_w + gap_x);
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
        // The grids' rows and tall buttons lower by a share of the excess each, as far as they may;
        // then the texts smaller too, if that is not enough.
        const auto squeeze_for = [&](float excess) {
            float squeezed = excess / static_cast<float>(std::max<size_t>(grid_rows, 1));
            for (size_t r = 0; r < rows.size(); ++r)
                if (const auto cell = grid_cell(rows[r]))
                    squeezed = std::min(squeezed, cell->y - std::max(cell->y * LEAST_HEIGHT, least_control_));
            return std::max(squeezed, 0.0f);
        };
        if (grid_rows > 0) {
            const float squeezed = squeeze_for(box.size.y + down - room);
            restore();
            down = flow({fonts, 0}, squeezed);
        }
        if (box.size.y + down > room) {
            restore();
            down = flow({fonts, least_font_}, 0.0f);
            if (box.size.y + down > room && grid_rows > 0) {
                const float squeezed = squeeze_for(box.size.y + down - room);
                restore();
                down = flow({fonts, least_font_}, squeezed);
            }
        }
    }
    // Down the free canvas: centred, or at its top; never above it.
    const float height = box.size.y + down;
    const float top =
        centre ? free.position.y + std::max(0.0f, (free.size.y - height) * 0.5f) : free.position.y;
    const vec2 lift{0.0f, top - box.position.y};
    card->set_rect(vec2(left, box.position.y) + lift, {width, height});
    for (const auto& row : rows)
        for (const Piece& piece : row)
            for (Control* member : piece.members) member->set_position(member->position() + lift);
}
