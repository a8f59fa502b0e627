#pragma once
// Reading and writing PNG pictures: screenshots, sprites and textures made by the project.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// 8-bit RGBA pixels, rows from the top down.
struct PixelImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;   // width * height * 4 bytes

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    // The pixel at column x, row y counted from the top. Precondition: inside the picture.
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Largest side a picture file may have; bigger ones are refused rather than allocated.
inline constexpr int MaxPictureSide = 8192;

// Reads any PNG (palette, grey, 16-bit and interlaced ones are converted to 8-bit RGBA).
// Nothing, with `error` naming the file, when it can't be read or is not a PNG.
std::optional<PixelImage> ReadPng(const std::filesystem::path& file, std::string& error);

// Writes through a temporary file renamed over the target, so a failed write leaves no half
// file. False, with `error` naming the file, when it can't be written.
bool WritePng(const std::filesystem::path& file, const PixelImage& image, std::string& error);

} // namespace engine
