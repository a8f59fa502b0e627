#pragma once
// The authored game scene run headless for the benchmarks: the game's runtime over the game's
// data, a fresh save folder for every run, and a scripted finger that runs the character back
// and forth along the dig site's middle row, over the pit to the first pedestal's sink and back
// to the west wall, so it digs, picks up, carries and hands over as a player does.
//
// With a chunk scale above 1 the scene file is rewritten into a copy of the data folder first:
// every layer of the dig site gets `scale - 1` more copies of its chunks, laid out as further
// blocks of rows north and south of the authored ones (the middle block stays where the
// designer put it), each copy the authored chunk's own description (its template instance, or
// its collider, renderer and digging component), listed in its layer like the authored ones; the site's chunks-per-layer count is scaled with
// them, so a layer is used up only when all of its chunks are broken. Nothing else changes.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneReader.h"
#include "engine/store/StoreDatabase.h"
#include "game/gameplay/DiggableChunk.h"

namespace gamebench {

inline constexpr double FrameSeconds = 1.0 / 60.0;
inline constexpr const char* SceneFile = "scenes/Game.json";

// A folder under the system's temporary directory, removed with everything in it.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        std::random_device device;
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100 && path.empty(); ++attempt)
        {
            std::filesystem::path candidate = base / ("skarrow-bench-" + std::to_string(device()));
            if (std::filesystem::create_directory(candidate))
                path = candidate;
        }
        if (path.empty())
            throw std::runtime_error("could not create a temporary folder");
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

// Log lines are counted, not printed: a terminal's speed is not the game's.
class LogCounter
{
public:
    LogCounter()
    {
        previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Info)
                ++info;
            else
            {
                ++problems;
                if (firstProblem.empty())
                    firstProblem = std::string(text);
            }
            if (text.find("bone placed: ") != std::string_view::npos)
                ++bonesPlaced;
            else if (text == "carrier full")
                ++carrierFull;
        });
    }
    ~LogCounter() { engine::Log::SetSink(std::move(previous)); }
    LogCounter(const LogCounter&) = delete;
    LogCounter& operator=(const LogCounter&) = delete;

    long info = 0;
    long problems = 0;   // warnings and errors
    long bonesPlaced = 0;
    long carrierFull = 0;
    std::string firstProblem;

private:
    engine::Log::Sink previous;
};

namespace detail {

inline engine::OrderedJson* FindComponentEntry(engine::OrderedJson& object, std::string_view type)
{
    if (!object.contains("components"))
        return nullptr;
    for (auto& component : object["components"])
        if (component.value("type", "") == type)
            return &component;
    return nullptr;
}

// Block offsets, in block lengths along z, of the copies: north and south of the authored
// block in turn.
inline double BlockOffset(int copy)
{
    const int step = (copy + 1) / 2;
    return copy % 2 ? step : -step;
}

} // namespace detail

// Rewrites the scene document's dig site to `scale` times its chunks (see the top of the file).
// Returns the number of chunks the site had; throws when the site is not laid out as expected.
inline int MultiplyDigSiteChunks(engine::OrderedJson& scene, int scale)
{
    engine::OrderedJson* site = nullptr;
    for (auto& object : scene["objects"])
        if (object.value("name", "") == "DigSite")
            site = &object;
    if (!site || !site->contains("children"))
        throw std::runtime_error(std::string(SceneFile) + ": no DigSite object with children");
    engine::OrderedJson* resetter = detail::FindComponentEntry(*site, "Velloran.DigResetter");
    if (!resetter || !resetter->contains("startingChunksCount"))
        throw std::runtime_error(std::string(SceneFile) + ": DigSite has no dig resetter with a chunk count");

    int authored = 0;
    for (auto& layer : (*site)["children"])
    {
        engine::OrderedJson* digLayer = detail::FindComponentEntry(layer, "Velloran.DigLayer");
        if (!digLayer)
            continue;
        // The layer's chunks are the children its chunk list names (written out in full, or
        // instances of a chunk template).
        const std::string layerPath = "@DigSite/" + layer.value("name", "");
        std::vector<engine::OrderedJson> chunks;
        const engine::OrderedJson listed = digLayer->value("chunks", engine::OrderedJson::array());
        for (const auto& child : layer["children"])
        {
            const engine::OrderedJson path = layerPath + "/" + child.value("name", "");
            if (std::find(listed.begin(), listed.end(), path) != listed.end())
                chunks.push_back(child);
        }
        if (chunks.empty())
            continue;
        authored += static_cast<int>(chunks.size());

        // The block's extent along z and its row spacing.
        std::vector<double> rows;
        for (const auto& chunk : chunks)
            rows.push_back(chunk.at("position").at(2).get<double>());
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end(), [](double a, double b) { return std::abs(a - b) < 1e-6; }),
                   rows.end());
        const double spacing = rows.size() > 1 ? rows[1] - rows[0] : 1.0;
        const double blockLength = rows.back() - rows.front() + spacing;

        for (int copy = 1; copy < scale; ++copy)
            for (const auto& chunk : chunks)
            {
                engine::OrderedJson made = chunk;
                const std::string name = chunk.value("name", "") + "_" + std::to_string(copy);
                made["name"] = name;
                made["position"][2] = chunk["position"][2].get<double>() + detail::BlockOffset(copy) * blockLength;
                layer["children"].push_back(made);
                for (const char* list : {"colliders", "chunks"})
                    if (digLayer->contains(list))
                        (*digLayer)[list].push_back(layerPath + "/" + name);
            }
    }
    if (authored == 0)
        throw std::runtime_error(std::string(SceneFile) + ": DigSite has no layers of diggable chunks");
    (*resetter)["startingChunksCount"] = (*resetter)["startingChunksCount"].get<int>() * scale;
    return authored;
}

// The designer data for a chunk scale: the game's own data folder at 1, else a copy with the
// scene rewritten. Made once per scale and kept for the program's life.
inline const std::filesystem::path& DataFolderFor(int scale)
{
    static const std::filesystem::path builtIn = engine::DataPaths::Root();
    if (scale <= 1)
        return builtIn;
    struct Made
    {
        int scale;
        std::unique_ptr<ScratchFolder> folder;
        std::filesystem::path data;
    };
    static std::vector<Made> made;
    for (const Made& m : made)
        if (m.scale == scale)
            return m.data;
    auto folder = std::make_unique<ScratchFolder>();
    const std::filesystem::path data = folder->Path() / "data";
    std::filesystem::copy(builtIn, data, std::filesystem::copy_options::recursive);
    std::ifstream in(builtIn / SceneFile, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::OrderedJson scene;
    std::string error;
    if (!engine::ParseJson(text, scene, error))
        throw std::runtime_error((builtIn / SceneFile).string() + ": " + error);
    MultiplyDigSiteChunks(scene, scale);
    std::ofstream out(data / SceneFile, std::ios::binary | std::ios::trunc);
    out << scene.dump(1) << '\n';
    if (!out)
        throw std::runtime_error((data / SceneFile).string() + ": could not be written");
    made.push_back({scale, std::move(folder), data});
    return made.back().data;
}

// The back-and-forth finger: `cycles` runs east and west starting at `start` (unscaled
// seconds), for a screen of `width` x `height`. Each run holds the stick 4 s, long enough to
// cross from one wall to the other at the character's starting speed.
inline void ScriptBackAndForth(engine::ScriptedPointer& finger, double start, int cycles, int width, int height)
{
    const engine::Vector2 centre{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.26f};
    const float reach = static_cast<float>(width) * 0.1f;
    double at = start;
    for (int cycle = 0; cycle < cycles; ++cycle)
        for (float direction : {1.0f, -1.0f})
        {
            const engine::Vector2 to{centre.x + direction * reach, centre.y};
            finger.PressAt(at, centre);
            finger.DragAt(at, centre, to, 0.2, 5);
            finger.ReleaseAt(at + 4.0, to);
            at += 4.1;
        }
}

// One run of the game scene.
class GameRun
{
public:
    // Starts the runtime and loads the game scene (not yet a frame). Throws when either fails.
    explicit GameRun(int chunkScale) : data(DataFolderFor(chunkScale))
    {
        engine::AssetDatabase::Global().Clear();
        engine::Templates::ClearCache();
        skarrow::RuntimeOptions options;
        options.dataFolder = data;
        options.persistentFolder = saves.Path();
        runtime = skarrow::CreateRuntime(options);
        if (!runtime)
            throw std::runtime_error("the runtime did not start over " + data.string() + ": " + log.firstProblem);
        // In the game the splash scene has opened the save database before the game scene
        // loads; here it is opened first too, timed on its own (a new file: created, synced).
        const auto opening = std::chrono::steady_clock::now();
        if (!engine::StoreDatabase::Current())
            throw std::runtime_error("the save database did not open in " + saves.Path().string() + ": " +
                                     log.firstProblem);
        storeOpenSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - opening).count();
        engine::SceneManager& scenes = engine::SceneManager::Current();
        const int index = scenes.BuildIndexOf("Game");
        const auto began = std::chrono::steady_clock::now();
        const bool loaded = index >= 0 && scenes.LoadNow(index);
        loadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        if (!loaded)
            throw std::runtime_error((data / SceneFile).string() + " did not load: " + log.firstProblem);
    }
    ~GameRun()
    {
        runtime.reset();
        engine::StoreDatabase::CloseCurrent();
        engine::AssetDatabase::Global().Clear();
        engine::Templates::ClearCache();
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    engine::Engine& Engine() { return *runtime; }
    engine::InputService& Input() { return *runtime->GetService<engine::InputService>(); }
    void Frame() { runtime->Frame(FrameSeconds); }
    void RunFor(double seconds)
    {
        const double end = runtime->GetClock().unscaledTime + seconds - FrameSeconds / 2;
        while (runtime->GetClock().unscaledTime < end)
            Frame();
    }
    size_t ChunkCount() const
    {
        return runtime->ActiveScene()->FindComponents<Velloran::DiggableChunk>(true).size();
    }

    LogCounter log;
    double loadSeconds = 0.0;        // the scene manager's load, without the first frame
    double storeOpenSeconds = 0.0;   // opening the new save database, before the load

private:
    const std::filesystem::path& data;
    ScratchFolder saves;
    std::unique_ptr<engine::Engine> runtime;
};

} // namespace gamebench
