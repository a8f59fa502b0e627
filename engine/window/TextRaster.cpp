/*
 * Render turns a text request into an RGBA picture in stages: colour runs are split into pieces,
 * pieces are measured and placed on lines, the canvas is sized from the lines, and each word is
 * drawn in white and tinted onto it. Measuring and drawing must use the same font, since words are
 * positioned by measured widths. Opened fonts are kept per pixel size and belong to the raster,
 * which holds one start of the font library from Open to its destructor.
 */
#include "engine/window/TextRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/DataPaths.h"
#include "engine/window/RichText.h"

namespace engine {

namespace {

constexpr int MaxTextSide = 4096;   // pixels; a longer text is cut off rather than allocated

// A word, a stretch of spaces or a line break, in one colour.
struct Piece
{
    std::string text;
    Color color;
    bool space = false;
    bool lineBreak = false;
    // Pixels; 0 until LayOut measures the piece.
    int width = 0;
};

struct Line
{
    std::vector<Piece> pieces;
    int width = 0;   // without trailing spaces
};

// "ab  c" gives "ab", the two spaces as one piece, and "c". Pieces do not cross runs, so a word
// coloured in two parts becomes two pieces and may wrap between them.
std::vector<Piece> SplitPieces(const std::vector<TextRun>& runs)
{
    std::vector<Piece> pieces;
    for (const TextRun& run : runs)
    {
        size_t at = 0;
        while (at < run.text.size())
        {
            char c = run.text[at];
            if (c == '\n')
            {
                pieces.push_back({"", run.color, false, true});
                ++at;
                continue;
            }
            bool space = c == ' ';
            size_t end = at;
            while (end < run.text.size() && run.text[end] != '\n' && (run.text[end] == ' ') == space)
                ++end;
            pieces.push_back({run.text.substr(at, end - at), run.color, space, false});
            at = end;
        }
    }
    return pieces;
}

// The running total is taken over only when a word is reached, so inner spaces count and trailing
// ones do not: word 30, space 5, word 20, space 5 give 55.
int LineWidthWithoutTrailingSpaces(const Line& line)
{
    int width = 0, counted = 0;
    for (const Piece& piece : line.pieces)
    {
        counted += piece.width;
        if (!piece.space)
            width = counted;
    }
    return width;
}

std::vector<Line> LayOut(std::vector<Piece>& pieces, TTF_Font* font, float wrapWidth)
{
    std::vector<Line> lines(1);
    for (Piece& piece : pieces)
    {
        if (piece.lineBreak)
        {
            lines.emplace_back();
            continue;
        }
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, piece.text.c_str(), &w, &h) != 0)
            continue;
        piece.width = w;
        Line* line = &lines.back();
        // Without a word on the line yet, breaking would gain nothing: a word wider than the limit
        // is placed anyway and sticks out.
        bool hasWords = std::any_of(line->pieces.begin(), line->pieces.end(), [](const Piece& p) { return !p.space; });
        int used = 0;
        for (const Piece& p : line->pieces)
            used += p.width;
        // With a limit of 100 and 80 used, a word of 30 moves down. Spaces do not wrap but hang at
        // the line's end, and a limit of 0 or less turns wrapping off.
        if (wrapWidth > 0.0f && !piece.space && hasWords && static_cast<float>(used + w) > wrapWidth)
        {
            lines.emplace_back();
            line = &lines.back();
        }
        if (piece.space && line->pieces.empty() && lines.size() > 1 && !lines[lines.size() - 2].pieces.empty())
            continue;   // a wrapped line does not start with the space it broke at
        line->pieces.push_back(piece);
    }
    for (Line& line : lines)
        line.width = LineWidthWithoutTrailingSpaces(line);
    return lines;
}

// Paints white glyph coverage from `surface` tinted by `color` over `canvas` at (x, y).
void Composite(PixelImage& canvas, SDL_Surface* surface, int x, int y, Color color)
{
    // Fixes the pixel layout so that alpha is the top byte of each 32-bit value, whatever format
    // came in.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb)
        return;
    const float r = color.r * 255.0f, g = color.g * 255.0f, b = color.b * 255.0f;
    for (int row = 0; row < argb->h; ++row)
    {
        int cy = y + row;
        if (cy < 0 || cy >= canvas.height)
            continue;
        // pitch counts bytes and may include padding, so the row offset is added before the cast
        // to pixels.
        const auto* source = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + row * argb->pitch);
        for (int column = 0; column < argb->w; ++column)
        {
            int cx = x + column;
            if (cx < 0 || cx >= canvas.width)
                continue;
            float coverage = static_cast<float>(source[column] >> 24) / 255.0f * Scalar::ClampUnit(color.a);
            // Also keeps outAlpha above 0 for the division below.
            if (coverage <= 0.0f)
                continue;
            uint8_t* dst = &canvas.rgba[(static_cast<size_t>(cy) * canvas.width + cx) * 4];
            float keep = 1.0f - coverage;
            float outAlpha = coverage + dst[3] / 255.0f * keep;
            auto mix = [&](float src, uint8_t was) {
                // Canvas colours are stored unmultiplied, hence the division by the new alpha.
                // White at coverage 0.5 over an empty pixel gives 127.5 / 0.5 = 255 with alpha
                // 128, so glyph edges do not darken.
                float premultiplied = src * coverage + was * (dst[3] / 255.0f) * keep;
                return static_cast<uint8_t>(std::lround(std::clamp(premultiplied / outAlpha, 0.0f, 255.0f)));
            };
            dst[0] = mix(r, dst[0]);
            dst[1] = mix(g, dst[1]);
            dst[2] = mix(b, dst[2]);
            // Written last, because mix reads the old alpha for all three colours.
            dst[3] = static_cast<uint8_t>(std::lround(outAlpha * 255.0f));
        }
    }
    SDL_FreeSurface(argb);
}

int HorizontalAlignment(TextAlignment alignment)   // -1 left, 0 centre, 1 right
{
    switch (alignment)
    {
    case TextAlignment::TopLeft:
    case TextAlignment::Left:
    case TextAlignment::BottomLeft: return -1;
    case TextAlignment::TopRight:
    case TextAlignment::Right:
    case TextAlignment::BottomRight: return 1;
    default: return 0;
    }
}

} // namespace

std::vector<std::filesystem::path> FontCandidates()
{
    return {DataPaths::Root() / "fonts" / "DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}

std::unique_ptr<TextRaster> TextRaster::Open(std::string& error)
{
    // Counted by the library: each raster starts it once and ends it once.
    if (TTF_Init() != 0)
    {
        error = std::string("cannot start the font library: ") + TTF_GetError();
        return nullptr;
    }
    std::string looked;
    for (const std::filesystem::path& candidate : FontCandidates())
    {
        std::error_code code;
        if (std::filesystem::is_regular_file(candidate, code))
            return std::unique_ptr<TextRaster>(new TextRaster(candidate));
        looked += (looked.empty() ? "" : ", ") + candidate.string();
    }
    // No raster exists whose destructor would end the library, so this path balances TTF_Init
    // itself.
    TTF_Quit();
    error = "no font file found (looked for " + looked + "; install fonts-dejavu-core)";
    return nullptr;
}

TextRaster::~TextRaster()
{
    // Fonts have to be closed while the library is still running, so before TTF_Quit. Null entries
    // are sizes that failed to open.
    for (auto& [size, font] : fonts)
        if (font)
            TTF_CloseFont(font);
    TTF_Quit();
}

TTF_Font* TextRaster::FontOf(int pixels)
{
    pixels = std::clamp(pixels, 1, 512);
    auto found = fonts.find(pixels);
    if (found != fonts.end())
        return found->second;
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), pixels);
    if (!font)
        Log::Warning("skarrow: cannot open the font " + fontFile.string() + " at " + std::to_string(pixels) +
                     " pixels: " + TTF_GetError());
    // A failure is stored as null too, so a size that cannot be opened is tried and logged once.
    fonts[pixels] = font;
    return font;
}

PixelImage TextRaster::Render(const TextRequest& request)
{
    PixelImage canvas;
    float size = std::isfinite(request.fontSize) ? request.fontSize : 0.0f;
    TTF_Font* font = FontOf(static_cast<int>(std::lround(std::clamp(size, 1.0f, 512.0f))));
    if (!font)
        return canvas;
    std::vector<Piece> pieces = SplitPieces(ParseRichText(request.text, request.color));
    std::vector<Line> lines = LayOut(pieces, font, request.wrapWidth);
    int widest = 0;
    for (const Line& line : lines)
        widest = std::max(widest, line.width);
    const int lineSkip = std::max(1, TTF_FontLineSkip(font));
    if (widest <= 0)
        return canvas;
    canvas.width = std::min(widest, MaxTextSide);
    canvas.height = std::min(lineSkip * static_cast<int>(lines.size()), MaxTextSide);
    canvas.rgba.assign(static_cast<size_t>(canvas.width) * canvas.height * 4, 0);

    const int align = HorizontalAlignment(request.alignment);
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const Line& line = lines[i];
        int x = align < 0 ? 0 : (align > 0 ? widest - line.width : (widest - line.width) / 2);
        int y = static_cast<int>(i) * lineSkip;
        for (const Piece& piece : line.pieces)
        {
            if (!piece.space && !piece.text.empty())
                if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, piece.text.c_str(), white))
                {
                    Composite(canvas, glyphs, x, y, piece.color);
                    SDL_FreeSurface(glyphs);
                }
            // Spaces and words that fail to render still advance x, keeping later words in place.
            x += piece.width;
        }
    }
    return canvas;
}

} // namespace engine
