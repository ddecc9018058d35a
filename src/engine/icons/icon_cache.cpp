// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/icons/icon_cache.hpp"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <fstream>
#include <glm/common.hpp>
#include <iterator>
#include <vector>

namespace engine {

// Owns one reference to the handle and releases it when destroyed, so it is held by unique_ptr and
// not copied. Without a handle the natural size stays 1x1.
struct IconCache::Source {
    RsvgHandle* handle = nullptr;  // null: missing or unreadable, drawn as a placeholder
    glm::vec2 natural{1.0f, 1.0f};

    ~Source() {
        if (handle) g_object_unref(handle);
    }
};

namespace {

// The SVG's own size: width and height when it states them, else its view box.
glm::vec2 natural_size_of(RsvgHandle* handle) {
    double w = 0.0, h = 0.0;
    // This fails when the size cannot be worked out in pixels, as with percentages, and the view
    // box then decides.
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) && w > 0.0 && h > 0.0)
        return {static_cast<float>(w), static_cast<float>(h)};
    gboolean has_width = FALSE, has_height = FALSE, has_viewbox = FALSE;
    RsvgLength width, height;
    RsvgRectangle viewbox;
    rsvg_handle_get_intrinsic_dimensions(handle, &has_width, &width, &has_height, &height, &has_viewbox,
                                         &viewbox);
    // A file with only the view box "0 0 24 24" gets 24x24.
    if (has_viewbox && viewbox.width > 0.0 && viewbox.height > 0.0)
        return {static_cast<float>(viewbox.width), static_cast<float>(viewbox.height)};
    // Still a positive size, so a caller can take a ratio from it without dividing by zero.
    return {1.0f, 1.0f};
}

// A soft pink square with a cross: plainly not an icon, so a missing file is noticed.
void draw_placeholder(cairo_t* cr, double w, double h) {
    // The square takes the shorter side and is centred: in 64x32, s is 32, x is 16 and y is 0.
    double s = std::min(w, h);
    double x = (w - s) / 2.0, y = (h - s) / 2.0;
    double r = s * 0.18, inset = std::max(1.0, s * 0.06);
    // A stroke straddles its path, so the inset keeps the outer half of the border inside the
    // square.
    double x0 = x + inset, y0 = y + inset, x1 = x + s - inset, y1 = y + s - inset;
    cairo_new_sub_path(cr);
    // Cairo's y axis points down, so growing angles run clockwise: top right, bottom right, bottom
    // left, top left. Each arc is joined to the one before by a straight line, which makes the
    // sides.
    cairo_arc(cr, x1 - r, y0 + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x1 - r, y1 - r, r, 0, M_PI / 2);
    cairo_arc(cr, x0 + r, y1 - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x0 + r, y0 + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.98, 0.86, 0.92, 1.0);
    // Keeps the path after filling, so the same outline can be stroked.
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.85, 0.35, 0.55, 1.0);
    cairo_set_line_width(cr, std::max(1.0, s * 0.06));
    cairo_stroke(cr);
    // The cross runs from 32% to 68% of the square along both diagonals.
    double m = s * 0.32;
    cairo_move_to(cr, x + m, y + m);
    cairo_line_to(cr, x + s - m, y + s - m);
    cairo_move_to(cr, x + s - m, y + m);
    cairo_line_to(cr, x + m, y + s - m);
    // The cap is read when the stroke is made, so setting it after the lines still rounds their
    // ends.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

}  // namespace

IconCache::IconCache(std::filesystem::path assets_dir) : assets_dir_(std::move(assets_dir)) {}
// Defined here, where Source is a complete type, as destroying the unique_ptrs in sources_ needs.
IconCache::~IconCache() = default;

// Loads an icon on its first request and answers later ones from sources_. Failures are kept too,
// so a missing file is looked for once and one that appears later is not noticed. Each Source
// lives on the heap, so the reference survives later insertions.
IconCache::Source& IconCache::source(std::string_view id) {
    auto it = sources_.find(std::string(id));
    if (it != sources_.end()) return *it->second;
    auto src = std::make_unique<Source>();
    // Counts attempts, so a file that is not there adds one as well.
    ++file_reads_;
    std::ifstream file(assets_dir_ / (std::string(id) + ".svg"), std::ios::binary);
    if (file) {
        std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        GError* error = nullptr;
        src->handle =
            rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), &error);
        if (error) g_error_free(error);
        if (src->handle) src->natural = natural_size_of(src->handle);
    }
    return *sources_.emplace(std::string(id), std::move(src)).first->second;
}

bool IconCache::available(std::string_view id) {
    // The first question about an id reads and parses its file; having a handle means it parsed,
    // not that it will render.
    return source(id).handle != nullptr;
}

glm::vec2 IconCache::natural_size(std::string_view id) {
    return source(id).natural;
}

std::unique_ptr<CanvasImage> IconCache::rasterise(Source& src, glm::ivec2 pixels) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.x, pixels.y);
    cairo_t* cr = cairo_create(surface);
    bool drawn = false;
    if (src.handle) {
        // The viewport is the whole image; librsvg scales the document to fit it.
        RsvgRectangle viewport{0.0, 0.0, static_cast<double>(pixels.x), static_cast<double>(pixels.y)};
        GError* error = nullptr;
        drawn = rsvg_handle_render_document(src.handle, cr, &viewport, &error);
        if (error) g_error_free(error);
    }
    // Covers both an icon with no handle and one whose rendering failed, so the caller gets an
    // image either way.
    if (!drawn) draw_placeholder(cr, pixels.x, pixels.y);
    cairo_destroy(cr);
    // Cairo must finish its pending drawing before the pixels are read directly.
    cairo_surface_flush(surface);

    // Cairo keeps premultiplied pixels as native-endian 0xAARRGGBB words; the canvas wants
    // premultiplied R, G, B, A bytes.
    auto image = std::make_unique<CanvasImage>(CanvasImage::Format::Rgba8Premultiplied, pixels);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < pixels.y; ++y) {
        // Cairo may pad its rows, so the source advances by stride, while the output rows are
        // packed at four bytes a pixel.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        uint8_t* out = image->pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(pixels.x) * 4;
        for (int x = 0; x < pixels.x; ++x) {
            // Shifting the word gives the same bytes on any endianness. Half-transparent red,
            // 0x80800000, becomes 80 00 00 80; the colour is already multiplied by alpha and is
            // copied as it is.
            uint32_t p = row[x];
            out[4 * x + 0] = static_cast<uint8_t>((p >> 16) & 0xFF);
            out[4 * x + 1] = static_cast<uint8_t>((p >> 8) & 0xFF);
            out[4 * x + 2] = static_cast<uint8_t>(p & 0xFF);
            out[4 * x + 3] = static_cast<uint8_t>(p >> 24);
        }
    }
    // The data pointer belongs to the surface, so this waits until the rows are copied.
    cairo_surface_destroy(surface);
    return image;
}

}  // namespace engine
