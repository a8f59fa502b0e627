/*
 * Keeps key and JSON-text pairs in memory and moves them to and from one file as a whole. Load
 * checks the file and reads it, and a failure on the way leaves an empty map instead of raising.
 * Changes go through Set or Erase and then SaveData, which skips, holds back or writes; Write
 * stamps and stores the map, and HashWrite then hashes the finished file. The hash lives in a
 * second SaveSystemJson with hashing off, which ends the recursion. Lookups do not load the file,
 * so InitSaveData or HashInit has to run before stored keys can be found.
 */
#include "game/boot/SaveSystemJson.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/JsonText.h"
#include "engine/store/DataFiles.h"
#include "engine/store/PersistentData.h"

namespace Ombrix::Lite::Utils {

namespace {

const char* const validWithoutHashLine = "OMBRIX LITE: Save data valid: true - no hashing in use or save file is null";

std::string Now()
{
    // "MM/dd/yyyy HH:mm:ss" in local time; these fields are numbers in every locale.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The text is 19 characters and a terminator for a four-digit year, so it fits.
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    return text;
}

// Empty text counts as blank too, because all_of is true for an empty range.
bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

} // namespace

// Walks objects and arrays to any depth and raises at the first bad "$type"; plain values pass.
void detail::CheckTypeNames(const nlohmann::json& value)
{
    if (value.is_object())
    {
        if (auto it = value.find("$type"); it != value.end())
        {
            // The string test comes first, since get would otherwise raise a JSON library
            // exception instead of the one below.
            if (!it->is_string() || !engine::TypeRegistry::Global().Find(it->get<std::string>()))
                throw std::invalid_argument("the stored value names an unknown type");
        }
        for (const auto& item : value)
            CheckTypeNames(item);
    }
    else if (value.is_array())
    {
        for (const auto& item : value)
            CheckTypeNames(item);
    }
}

std::string detail::EncodeBase64(const ByteArray& bytes)
{
    // Four characters for each started group of three bytes: 16 bytes give 4 * (18 / 3) = 24.
    // EVP_EncodeBlock also writes a terminating zero, which lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(std::max(written, 0)));
    return text;
}

// Accepts only what EncodeBase64 would produce. "QR==" decodes to the same byte as "QQ==", so the
// closing comparison refuses it. On false, `bytes` may already have been overwritten.
bool detail::DecodeBase64(const std::string& text, ByteArray& bytes)
{
    if (text.size() % 4 != 0)
        return false;
    size_t padding = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        unsigned char c = static_cast<unsigned char>(text[i]);
        bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        if (c == '=')
        {
            // Padding may stand only in the last two places: in 24 characters, at index 22 or 23.
            if (i + 2 < text.size())
                return false;
            ++padding;
        }
        else if (!alphabet || padding > 0)
            return false;
    }
    bytes.assign(text.size() / 4 * 3, 0);
    int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (decoded < 0)
        return false;
    // EVP_DecodeBlock counts padding as zero bytes: 24 characters with two '=' decode to 18, and
    // 18 - 2 leaves the 16 real ones.
    bytes.resize(static_cast<size_t>(decoded) - padding);
    // Only the canonical spelling of the bytes counts.
    return EncodeBase64(bytes) == text;
}

SaveSystemJson::SaveSystemJson(int hashKey, std::string fileName, bool saveCooldown, float saveCooldownFrequency,
                               bool useHash)
    : _fileName(std::move(fileName)), _saveCooldown(saveCooldown), _saveCooldownFrequency(saveCooldownFrequency),
      _useHash(useHash), _hashKey(hashKey)
{
    // A write held back by the cooldown would be lost if the app stopped before the next write.
    if (engine::Engine* engine = engine::Engine::Current())
    {
        // The callbacks capture `this`, so the object must stay at its address while the
        // subscriptions live. Resuming from a pause writes nothing.
        pausedSubscription = engine->ApplicationPaused.Subscribe([this](bool paused) {
            if (paused)
                FlushHeldBack();
        });
        quittingSubscription = engine->ApplicationQuitting.Subscribe([this] { FlushHeldBack(); });
    }
}

// The third argument is the hash switch, not the cooldown; a cooldown needs the overload that also
// takes its length.
SaveSystemJson::SaveSystemJson(int hashKey, std::string fileName, bool useHash)
    : SaveSystemJson(hashKey, std::move(fileName), false, 1.0f, useHash)
{
}

SaveSystemJson::SaveSystemJson(int hashKey, std::string fileName)
    : SaveSystemJson(hashKey, std::move(fileName), false, 1.0f, true)
{
}

std::string SaveSystemJson::Path() const
{
    return (engine::PersistentData::Folder() / _fileName).string();
}

ByteArray SaveSystemJson::ComputeHash(const std::string& bytes, int hashKey)
{
    // The key is hashed as text, so 1234567 becomes seven characters; another spelling would make
    // the stored hashes stop matching.
    std::string key = std::to_string(hashKey);
    ByteArray digest(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    HMAC(EVP_md5(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(bytes.data()),
         bytes.size(), digest.data(), &length);
    digest.resize(length);
    return digest;
}

// Keys ---------------------------------------------------------------------------------------------

bool SaveSystemJson::IsReserved(const std::string& key) const
{
    // Guards the public setters and removers. Write stamps these keys through Set, which does not
    // ask.
    return key == timeStampSaveKey || key == versionSaveKey;
}

// Null both for an unknown key and before loading. The pointer refers into the vector, so it must
// not be kept across a Set or Erase.
std::string* SaveSystemJson::Find(const std::string& key)
{
    if (!_savedData)
        return nullptr;
    for (auto& [name, text] : *_savedData)
        if (name == key)
            return &text;
    return nullptr;
}

void SaveSystemJson::Erase(const std::string& key)
{
    // Needs a loaded map, as Set does; callers run EnsureLoaded first.
    std::erase_if(*_savedData, [&](const auto& item) { return item.first == key; });
}

void SaveSystemJson::Set(const std::string& key, std::string text)
{
    // An existing key keeps its place and a new one goes to the end, which fixes the member order
    // in the file.
    if (std::string* existing = Find(key))
        *existing = std::move(text);
    else
        _savedData->emplace_back(key, std::move(text));
}

void SaveSystemJson::EnsureLoaded()
{
    // A change before the data was loaded would otherwise replace the file with a map that
    // holds only that change; load the file first (silently) so nothing on disk is lost.
    if (!_savedData)
        HashInit();
}

// Operations -----------------------------------------------------------------------------------------

void SaveSystemJson::InitSaveData(bool& saveDataValid)
{
    saveDataValid = Load(true);
}

void SaveSystemJson::HashInit()
{
    Load(false);
}

// Gives nullopt for a missing key and also when nothing has been loaded yet. Reserved keys can be
// read.
std::optional<std::string> SaveSystemJson::GetValueText(const std::string& key)
{
    if (key.empty())
        throw std::invalid_argument("Key must have a value");
    if (const std::string* text = Find(key))
        return *text;
    return std::nullopt;
}

void SaveSystemJson::SetValueText(const std::string& key, std::string jsonText, SaveMode saveMode,
                                  SavedCallback savedToFileCallback)
{
    if (key.empty() || IsReserved(key))
    {
        if (savedToFileCallback)
            savedToFileCallback(false);
        if (key.empty())
            throw std::invalid_argument("Key must have a value");
        throw std::invalid_argument(key + " is reserved for SaveSystem and cannot be set by user");
    }
    EnsureLoaded();
    Set(key, std::move(jsonText));
    // With SaveMode::Skip the change stays in memory and is not marked as held back, so a pause
    // does not write it.
    SaveData(saveMode, std::move(savedToFileCallback));
}

void SaveSystemJson::RemoveKey(const std::string& key, SaveMode saveMode, SavedCallback savedToFileCallback)
{
    if (IsReserved(key) || key.empty())
    {
        if (savedToFileCallback)
            savedToFileCallback(false);
        if (key.empty())
            throw std::invalid_argument("Key must have a value");
        throw std::invalid_argument(key + " is reserved for SaveSystem and cannot be removed by user");
    }
    EnsureLoaded();
    // A missing key is reported as false without an exception, and nothing is written.
    if (!Find(key))
    {
        if (savedToFileCallback)
            savedToFileCallback(false);
        return;
    }
    Erase(key);
    SaveData(saveMode, std::move(savedToFileCallback));
}

void SaveSystemJson::RemoveKeys(const std::vector<std::string>& keys, SaveMode saveMode,
                                SavedCallback savedToFileCallback)
{
    if (keys.empty())
        return;
    EnsureLoaded();
    bool removed = false;
    // In order; keys removed before a rejected key stay removed in memory, unwritten.
    for (const std::string& key : keys)
    {
        if (key.empty())
            throw std::invalid_argument("Key must have a value");
        if (IsReserved(key))
        {
            if (savedToFileCallback)
                savedToFileCallback(false);
            throw std::invalid_argument(key + " is reserved for SaveSystem and cannot be removed by user");
        }
        // A key listed twice is removed once; its second turn finds nothing and is passed over.
        if (Find(key))
        {
            Erase(key);
            removed = true;
        }
    }
    if (removed)
        SaveData(saveMode, std::move(savedToFileCallback));
}

void SaveSystemJson::RemoveAllData(SavedCallback savedToFileCallback)
{
    // The stamps go as well, so the write counter starts again at "0". Having a map, even an empty
    // one, keeps SaveData from loading the old file back.
    _savedData = Map();
    SaveData(SaveMode::Force, std::move(savedToFileCallback));
}

bool SaveSystemJson::HasKey(const std::string& key)
{
    if (key.empty())
        throw std::invalid_argument("Key must have a value");
    return Find(key) != nullptr;
}

void SaveSystemJson::SaveData(SaveMode saveMode, SavedCallback savedToFileCallback)
{
    if (saveMode == SaveMode::Skip)
        return;
    float now = engine::Time::SecondsSinceStart();
    // With a last write at 10.0 s and a frequency of 1.0, a Normal save at 10.5 s is held back and
    // one at 11.0 s is written. Zero means no write yet, so the first one passes.
    bool cooling = _lastSaveTime > 0.0f && _saveCooldown && now < _lastSaveTime + _saveCooldownFrequency;
    if (saveMode == SaveMode::Normal && cooling)
    {
        heldBack = true;
        return;
    }
    EnsureLoaded();
    Write();   // a refused write raises to the caller; the callback is not called
    // Cleared only after Write returns, so a failed write stays marked and the next flush tries
    // again.
    heldBack = false;
    if (savedToFileCallback)
        savedToFileCallback(true);
    if (_saveCooldown)
        _lastSaveTime = engine::Time::SecondsSinceStart();
    // Has to follow Write, because the hash is taken from the file on disk.
    if (_useHash)
        HashWrite();
}

void SaveSystemJson::FlushHeldBack()
{
    if (!heldBack || !_savedData)
        return;
    try
    {
        // Force gets past the cooldown that held the write back.
        SaveData(SaveMode::Force);
    }
    catch (const std::exception& failure)
    {
        engine::Log::Error(std::string("OMBRIX LITE: ") + failure.what());
    }
}

// The file -------------------------------------------------------------------------------------------

void SaveSystemJson::Write()
{
    std::string path = Path();
    if (!engine::DataFiles::Exists(path))
        engine::DataFiles::Create(path);
    else if (keepUnreadable)
        KeepUnreadableFile(path);   // a copy that fails raises, and the file is not replaced
    Set(timeStampSaveKey, Now());
    // "4" becomes "5". "4x" stops after one of two characters and restarts at "0", as do negative
    // numbers, the largest long long and values out of range.
    std::string next = "0";
    if (const std::string* version = Find(versionSaveKey))
    {
        // A counter that is not a whole number starts over.
        try
        {
            size_t used = 0;
            long long value = std::stoll(*version, &used);
            if (used == version->size() && value >= 0 && value < std::numeric_limits<long long>::max())
                next = std::to_string(value + 1);
        }
        catch (const std::exception&)
        {
        }
    }
    Set(versionSaveKey, next);
    // From here on the file has content, so later validity checks compare the hash.
    isEmptySave = false;

    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, text] : *_savedData)
        object[key] = text;
    // Values are stored as strings, so the number 5 is written as "5" in quotes. Invalid UTF-8 is
    // replaced rather than raising and losing the write.
    engine::DataFiles::WriteText(path, object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void SaveSystemJson::HashWrite()
{
    SaveSystemJson companion(_hashKey, _fileName + "_hash", false);
    // Loading first lets the companion's own write counter continue instead of restarting.
    companion.HashInit();
    ByteArray digest = ComputeHash(engine::DataFiles::ReadText(Path()), _hashKey);
    companion.SetValue("hash", digest, SaveMode::Normal);
}

bool SaveSystemJson::HashCheck()
{
    try
    {
        // An empty file has nothing to verify and counts as valid without a look at the companion.
        if (engine::DataFiles::Length(Path()) == 0)
            return true;
        SaveSystemJson companion(_hashKey, _fileName + "_hash", false);
        companion.HashInit();
        std::optional<ByteArray> stored = companion.GetValue<std::optional<ByteArray>>("hash", std::nullopt);
        ByteArray fresh = ComputeHash(engine::DataFiles::ReadText(Path()), _hashKey);
        return stored && *stored == fresh;
    }
    catch (const std::exception&)
    {
        // A missing, empty or unreadable hash entry fails the check; the load goes on.
        return false;
    }
}

bool SaveSystemJson::CheckValidity(const std::string& path, bool log)
{
    if (!engine::DataFiles::Exists(path))
    {
        engine::DataFiles::Create(path);
        isEmptySave = true;
        if (log)
            engine::Log::Info(validWithoutHashLine);
        return true;
    }
    // isEmptySave stays set until the first write, so loading again before that skips the hash
    // too.
    if (isEmptySave || !_useHash)
    {
        if (log)
            engine::Log::Info(validWithoutHashLine);
        return true;
    }
    bool valid = HashCheck();
    if (log)
        engine::Log::Info(std::string("OMBRIX LITE: Save data valid: ") + (valid ? "True" : "False"));
    return valid;
}

// Blank text and JSON null are an empty save, not an error. Anything else must be an object of
// strings: {"a":"5"} is read, {"a":5} raises.
SaveSystemJson::Map SaveSystemJson::ReadMap(const std::string& path)
{
    std::string text = engine::DataFiles::ReadText(path);
    Map map;
    if (IsBlank(text))
        return map;
    engine::OrderedJson document;
    std::string error;
    if (!engine::ParseJson(text, document, error))
        throw std::invalid_argument(error);
    if (document.is_null())
        return map;
    if (!document.is_object())
        throw std::invalid_argument("the save file does not hold a JSON object");
    for (const auto& [key, value] : document.items())
    {
        if (!value.is_string())
            throw std::invalid_argument("the member '" + engine::ClipForLog(key) + "' of the save file is not a text");
        map.emplace_back(key, value.get<std::string>());
    }
    return map;
}

bool SaveSystemJson::Load(bool log)
{
    bool valid = false;
    std::string path = Path();
    keepUnreadable = false;
    try
    {
        valid = CheckValidity(path, log);
        // Assigned only when the whole file was read, so a failure halfway leaves no partial map.
        // A failed hash check does not stop this step.
        _savedData = ReadMap(path);
    }
    catch (const std::exception& failure)
    {
        engine::Log::Error(std::string("OMBRIX LITE: ") + engine::ClipForLog(failure.what()));
        // A map is set on failure as well, which is what lets callers of EnsureLoaded use it
        // without a test.
        _savedData = Map();
        keepUnreadable = engine::DataFiles::Exists(path);
    }
    return valid;
}

void SaveSystemJson::KeepUnreadableFile(const std::string& path)
{
    std::string kept = path + ".unreadable";
    engine::DataFiles::WriteText(kept, engine::DataFiles::ReadText(path));
    // Reset only after the copy is written; if the copy raises, the next write tries it again.
    keepUnreadable = false;
    engine::Log::Warning("OMBRIX LITE: the save file that could not be read is kept as " + kept);
}

} // namespace Ombrix::Lite::Utils
