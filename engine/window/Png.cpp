/*
 * Moves pictures between files and memory through libpng's png_image, as 8-bit RGBA with the top
 * row first. Reading takes the header before the pixels, so the size can be refused before memory
 * is reserved. Writing fills a neighbouring file and renames it over the target.
 */
#include "engine/window/Png.h"

#include <png.h>

#include <cstring>
#include <system_error>

namespace engine {

// libpng's simplified interface does the conversions and keeps its error jumps to itself.
std::optional<PixelImage> ReadPng(const std::filesystem::path& file, std::string& error)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    // libpng expects a zeroed structure with its version set before the first call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
    {
        error = "cannot read picture " + file.string() + ": " + image.message;
        return std::nullopt;
    }
    // The limit caps the pixel buffer at 8192 * 8192 * 4 bytes, which is 256 MiB.
    if (image.width == 0 || image.height == 0 || image.width > MaxPictureSide || image.height > MaxPictureSide)
    {
        error = "cannot read picture " + file.string() + ": " + std::to_string(image.width) + "x" +
                std::to_string(image.height) + " is not a size from 1 to " + std::to_string(MaxPictureSide);
        // A successful begin leaves read state inside the structure, so giving up before the
        // finish has to release it.
        png_image_free(&image);
        return std::nullopt;
    }
    // Must be set before PNG_IMAGE_SIZE, which works out the bytes per pixel from it.
    image.format = PNG_FORMAT_RGBA;
    PixelImage result;
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    result.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, result.rgba.data(), 0, nullptr))
    {
        error = "cannot read picture " + file.string() + ": " + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return result;
}

bool WritePng(const std::filesystem::path& file, const PixelImage& picture, std::string& error)
{
    // libpng gets a bare pointer, so a buffer shorter than the stated size would be read past its
    // end.
    if (picture.IsEmpty() || picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4)
    {
        error = "cannot write picture " + file.string() + ": no pixels";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;

    std::filesystem::path temporary = file;
    // Staying in the target's directory keeps the rename within one file system.
    temporary += ".part";
    if (!png_image_write_to_file(&image, temporary.c_str(), 0, picture.rgba.data(), 0, nullptr))
    {
        error = "cannot write picture " + file.string() + ": " + image.message;
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    std::error_code code;
    std::filesystem::rename(temporary, file, code);
    if (code)
    {
        error = "cannot write picture " + file.string() + ": " + code.message();
        // The message is built first because this call overwrites the code.
        std::filesystem::remove(temporary, code);
        return false;
    }
    return true;
}

} // namespace engine
