// Cost of the save store: one small record saved and loaded, against rewriting a whole JSON file
// of 100 records (the other way a game could keep its progress), both crash-safe.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/store/DataFiles.h"
#include "engine/store/PersistentData.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreDatabase.h"

namespace {

struct SmallRecord
{
    int xp = 0;
    int level = 0;
};

void to_json(nlohmann::json& json, const SmallRecord& record)
{
    json = {{"xp", record.xp}, {"level", record.level}};
}

void from_json(const nlohmann::json& json, SmallRecord& record)
{
    json.at("xp").get_to(record.xp);
    json.at("level").get_to(record.level);
}

// A fresh data folder on the real disk (the system's temporary folder), removed at the end.
class BenchFolder
{
public:
    BenchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "skarrow-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("could not create a temporary folder");
        path = pattern;
        engine::PersistentData::SetFolder(path);
    }
    ~BenchFolder()
    {
        engine::StoreDatabase::CloseCurrent();
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

private:
    std::filesystem::path path;
};

void SaveSmallRecord(benchmark::State& state)
{
    BenchFolder folder;
    SmallRecord record;
    for (auto _ : state)
    {
        ++record.xp;
        benchmark::DoNotOptimize(engine::SaveStore::Save("XpData", record));
    }
}
BENCHMARK(SaveSmallRecord)->Repetitions(5)->ReportAggregatesOnly(true);

void LoadSmallRecord(benchmark::State& state)
{
    BenchFolder folder;
    engine::SaveStore::Save("XpData", SmallRecord{1234, 5});
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::SaveStore::Load<SmallRecord>("XpData"));
}
BENCHMARK(LoadSmallRecord)->Repetitions(5)->ReportAggregatesOnly(true);

void SetPlayerPref(benchmark::State& state)
{
    BenchFolder folder;
    int layer = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::Preferences::SetInt("CurrentLayer", ++layer));
}
BENCHMARK(SetPlayerPref)->Repetitions(5)->ReportAggregatesOnly(true);

// One record changes, then all 100 are written out again as one file, replaced atomically.
void RewriteJsonFileOf100Records(benchmark::State& state)
{
    BenchFolder folder;
    std::filesystem::path file = engine::DataFiles::Resolve("Records.json");
    nlohmann::json all = nlohmann::json::object();
    for (int i = 0; i < 100; ++i)
        all["record" + std::to_string(i)] = SmallRecord{i * 10, i % 7};
    int xp = 0;
    for (auto _ : state)
    {
        all["record0"] = SmallRecord{++xp, 1};
        engine::DataFiles::WriteText(file, all.dump());
    }
}
BENCHMARK(RewriteJsonFileOf100Records)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
