#pragma once
// Turns interface texts into pictures with the DejaVu font (SDL2_ttf): colour tags, line
// breaks, wrapping at a width, lines aligned left, centred or right.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/window/FrameDraw.h"
#include "engine/window/Png.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The font files looked for, in order: the game's data folder first, then the system's.
std::vector<std::filesystem::path> FontCandidates();

class TextRaster
{
public:
    // Opens the font library and finds the font. Null, with `error` saying where it looked,
    // when either fails.
    static std::unique_ptr<TextRaster> Open(std::string& error);
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    // The text as white-on-clear pixels tinted by each run's colour, as tall as its lines and
    // as wide as its widest line; lines are aligned by the request's alignment. An empty
    // picture for a text of no visible characters.
    PixelImage Render(const TextRequest& request);

    const std::filesystem::path& FontFile() const { return fontFile; }

private:
    explicit TextRaster(std::filesystem::path fontFile) : fontFile(std::move(fontFile)) {}
    // The font at a whole pixel size (1..512); null when it can't be opened.
    TTF_Font* FontOf(int pixels);

    std::filesystem::path fontFile;
    std::map<int, TTF_Font*> fonts;   // by pixel size
};

} // namespace engine
