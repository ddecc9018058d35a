// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Captures against the small reference images kept in the repository. A capture is shrunk to the
// reference's size by averaging blocks, which smooths away the renderer's edge noise; then it
// matches when few pixels differ strongly and the picture as a whole has not changed colour.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace image_compare {

// 8-bit RGB, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    Image() = default;
    Image(int w, int h, uint8_t grey = 0) : width(w), height(h), rgb(static_cast<size_t>(w) * h * 3, grey) {}
    uint8_t* at(int x, int y) { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
    const uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

std::optional<Image> load_png(const std::filesystem::path& path);
bool save_png(const std::filesystem::path& path, const Image& image);

// Each output pixel the average of the block of input pixels it covers (sizes need not divide).
Image shrink(const Image& image, int width, int height);

// True when the picture is (nearly) one flat colour: nothing was drawn.
bool is_blank(const Image& image);

struct Tolerance {
    // Repeated runs of the game differ by nothing at this size; Nuvi's crown alone changes 5 pixels
    // strongly, Nuvi seen in the whole house about 10.
    int strong = 48;           // a pixel differs strongly beyond this in some channel (0–255)
    int strong_pixels = 3;     // at most this many strongly different pixels
    int moderate = 16;         // a pixel differs visibly beyond this
    int moderate_pixels = 12;  // at most this many visibly different pixels (a recoloured rug is hundreds)
    double mean = 1.5;         // and at most this mean difference over the picture (a tint)
};

struct Comparison {
    int strong_pixels = 0;
    int moderate_pixels = 0;
    double mean = 0.0;  // mean of the largest channel difference of each pixel
    bool matches = false;
};

// `reference` and `shot` of the same size.
Comparison compare(const Image& reference, const Image& shot, const Tolerance& tolerance = {});

// Where they differ: the capture greyed, with the difference over it in red, scaled up `zoom` times.
Image difference_image(const Image& reference, const Image& shot, int zoom = 4);

}  // namespace image_compare
