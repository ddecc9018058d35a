// SPDX-License-Identifier: GPL-3.0-or-later
#include "image_compare.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace image_compare {

std::optional<Image> load_png(const std::filesystem::path& path) {
    int w = 0, h = 0, channels = 0;
    // The last argument asks for three channels whatever the file holds, so grey or transparent
    // PNGs also arrive as RGB. `channels` receives the file's own count and is not used.
    unsigned char* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 3);
    if (!pixels) return std::nullopt;
    Image image(w, h);
    // The buffer holds w × h × 3 bytes, exactly the size the constructor gave `rgb`. It belongs to
    // stb and is released once copied.
    std::copy(pixels, pixels + image.rgb.size(), image.rgb.begin());
    stbi_image_free(pixels);
    return image;
}

bool save_png(const std::filesystem::path& path, const Image& image) {
    stbi_write_png_compression_level = 2;  // quick; the pictures written are small or throwaway
    // Rows are packed with no padding, so the stride is the width times 3. The library returns 0
    // on failure.
    return stbi_write_png(path.string().c_str(), image.width, image.height, 3, image.rgb.data(),
                          image.width * 3) != 0;
}

Image shrink(const Image& image, int width, int height) {
    Image small(width, height);
    for (int y = 0; y < height; ++y) {
        // A block ends where the next begins, so no input row is skipped or counted twice when
        // shrinking. From 820 to 102 columns, x = 50 covers 401 to 409, nine columns where x = 0
        // covers eight. The max keeps at least one row or column when the output is larger than
        // the input, which also keeps `count` from being 0.
        const int y0 = y * image.height / height, y1 = std::max(y0 + 1, (y + 1) * image.height / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * image.width / width, x1 = std::max(x0 + 1, (x + 1) * image.width / width);
            unsigned sum[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    for (int c = 0; c < 3; ++c) sum[c] += image.at(sx, sy)[c];
                }
            }
            const unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            // Adding half the count rounds to nearest: a sum of 100 over 64 pixels gives 2, where
            // plain division would give 1.
            for (int c = 0; c < 3; ++c)
                small.at(x, y)[c] = static_cast<uint8_t>((sum[c] + count / 2) / count);
        }
    }
    return small;
}

bool is_blank(const Image& image) {
    if (image.rgb.empty()) return true;
    // The spread of brightness: a drawn scene has light and dark parts.
    double sum = 0.0, squares = 0.0;
    const size_t pixels = image.rgb.size() / 3;
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* p = &image.rgb[i * 3];
        // The Rec. 709 weights add up to 1, so the brightness stays within 0 to 255.
        const double luma = 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
        sum += luma;
        squares += luma * luma;
    }
    const double mean = sum / static_cast<double>(pixels);
    const double variance = squares / static_cast<double>(pixels) - mean * mean;
    // Rounding can leave a flat picture's variance just below zero; its square root would be NaN,
    // which is not less than 4, and the picture would pass as drawn. Half the pixels at 100 and
    // half at 106 spread by 3 and are blank; 100 and 110 spread by 5 and are not.
    return std::sqrt(std::max(0.0, variance)) < 4.0;
}

namespace {

// The largest difference in one channel: (200, 100, 50) against (190, 130, 50) gives 30.
int pixel_difference(const uint8_t* a, const uint8_t* b) {
    int largest = 0;
    for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(int(a[c]) - int(b[c])));
    return largest;
}

}  // namespace

Comparison compare(const Image& reference, const Image& shot, const Tolerance& tolerance) {
    Comparison result;
    // Unequal or empty pictures return the default result, whose `matches` is false.
    if (reference.width != shot.width || reference.height != shot.height || reference.rgb.empty())
        return result;
    long total = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const int d = pixel_difference(reference.at(x, y), shot.at(x, y));
            total += d;
            // With the default tolerance a strongly different pixel also counts as a moderate one:
            // a difference of 60 raises both.
            if (d > tolerance.strong) ++result.strong_pixels;
            if (d > tolerance.moderate) ++result.moderate_pixels;
        }
    }
    result.mean = static_cast<double>(total) / (static_cast<double>(shot.width) * shot.height);
    // All three limits must hold, and each includes its bound: 3 strong pixels still match, 4 do
    // not.
    result.matches = result.strong_pixels <= tolerance.strong_pixels &&
                     result.moderate_pixels <= tolerance.moderate_pixels && result.mean <= tolerance.mean;
    return result;
}

Image difference_image(const Image& reference, const Image& shot, int zoom) {
    Image out(shot.width * zoom, shot.height * zoom);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // Integer division repeats each source pixel as a square of `zoom` × `zoom`.
            const uint8_t* s = shot.at(x / zoom, y / zoom);
            const int d = pixel_difference(reference.at(x / zoom, y / zoom), s);
            // Half the average brightness plus 64 lies between 64 and 191, which leaves room for
            // the red to rise and the other channels to fall. A grey of 100 with a difference of
            // 20 becomes (180, 60, 60); equal pixels stay grey.
            const int grey = (s[0] + s[1] + s[2]) / 6 + 64;
            uint8_t* o = out.at(x, y);
            o[0] = static_cast<uint8_t>(std::min(255, grey + d * 4));
            o[1] = static_cast<uint8_t>(std::max(0, grey - d * 2));
            o[2] = static_cast<uint8_t>(std::max(0, grey - d * 2));
        }
    }
    return out;
}

}  // namespace image_compare
