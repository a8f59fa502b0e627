// Designer data through the real readers: a scene file loaded by the scene manager and run for a
// few frames, a template spawned into a scene, a data asset loaded by path, or the build list.
// The first byte picks which file the rest of the input replaces:
//   's' scene (also any other byte), 't' template, 'a' data asset, 'b' build list.

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "app/Runtime.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/LoadReport.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneReader.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr std::string_view EmptyScene = R"({"name": "Fuzz", "objects": []})";
constexpr std::string_view FuzzBuildList = R"({"scenes": ["scenes/Fuzz.json"]})";

std::unique_ptr<engine::Engine> StartRuntime()
{
    skarrow::RuntimeOptions options;
    options.dataFolder = fuzz::DataCopy();
    options.persistentFolder = fuzz::ScratchFolder() / "saves";
    std::filesystem::remove_all(options.persistentFolder);
    return skarrow::CreateRuntime(options);
}

void RunFrames(engine::Engine& runtime)
{
    for (int frame = 0; frame < 3; ++frame)
        runtime.Frame(1.0 / 60.0);
}

void LoadFirstScene(std::string_view buildList, std::string_view scene)
{
    const std::filesystem::path& data = fuzz::DataCopy();
    fuzz::WriteFile(data / "build.json", buildList);
    fuzz::WriteFile(data / "scenes" / "Fuzz.json", scene);
    std::unique_ptr<engine::Engine> runtime = StartRuntime();
    if (!runtime)
        return;
    if (engine::SceneManager::Current().LoadNow(0))
        RunFrames(*runtime);
}

void SpawnTemplate(std::string_view templateText)
{
    fuzz::WriteFile(fuzz::DataCopy() / "templates" / "Fuzz.json", templateText);
    engine::Templates::ClearCache();
    fuzz::WriteFile(fuzz::DataCopy() / "build.json", FuzzBuildList);
    fuzz::WriteFile(fuzz::DataCopy() / "scenes" / "Fuzz.json", EmptyScene);
    std::unique_ptr<engine::Engine> runtime = StartRuntime();
    if (!runtime || !engine::SceneManager::Current().LoadNow(0))
        return;
    if (engine::Scene* scene = runtime->ActiveScene())
        engine::Templates::Spawn(std::string("Fuzz"), *scene);
    RunFrames(*runtime);
}

void LoadAsset(std::string_view assetText)
{
    fuzz::WriteFile(fuzz::DataCopy() / "assets" / "Fuzz" / "Asset.json", assetText);
    skarrow::RegisterAllTypes();
    engine::LoadReport report;
    engine::AssetDatabase::Global().Load("Fuzz/Asset", report);
    engine::AssetDatabase::Global().Clear();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    std::string_view text = fuzz::AsText(data + 1, size - 1);
    switch (data[0])
    {
    case 't': SpawnTemplate(text); break;
    case 'a': LoadAsset(text); break;
    case 'b': LoadFirstScene(text, EmptyScene); break;
    default: LoadFirstScene(FuzzBuildList, text); break;
    }
    return 0;
}
