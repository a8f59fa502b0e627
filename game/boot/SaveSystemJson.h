#pragma once
// The JSON save system: a map from key to the JSON text of its value, written whole to one file
// in the persistent data folder, stamped with a time and a write counter, optionally rate-limited
// by a write cooldown and guarded by an HMAC-MD5 hash kept in a companion file.
//
// File layout (compact JSON object of string to string, members in map order):
//   {"<key>":"<JSON text of the value>", ..., "_timestamp":"MM/dd/yyyy HH:mm:ss", "_v":"<writes - 1>"}
// Hash file "<name>_hash": written by a second save system (hash off, no cooldown) holding
//   {"hash":"\"<base64 of the 16-byte digest>\"", "_timestamp":..., "_v":...}
// A file that fails to load leaves an empty map, which the next write puts in its place; that
// write first copies the unreadable file to "<name>.unreadable", so the player's data survives.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "game/boot/ISaveSystem.h"

namespace Ombrix::Lite::Utils {

class SaveSystemJson final : public ISaveSystem
{
public:
    static constexpr const char* timeStampSaveKey = "_timestamp";
    static constexpr const char* versionSaveKey = "_v";

    // `hashKey` is the integrity hash's seven-digit key; it comes from the installer's settings.
    // No cooldown, hash on.
    explicit SaveSystemJson(int hashKey, std::string fileName = "SaveData");
    SaveSystemJson(int hashKey, std::string fileName, bool saveCooldown, float saveCooldownFrequency,
                   bool useHash = true);
    // No cooldown.
    SaveSystemJson(int hashKey, std::string fileName, bool useHash);

    // ISaveSystem -------------------------------------------------------------------------------
    void InitSaveData(bool& saveDataValid) override;
    std::optional<std::string> GetValueText(const std::string& key) override;
    void SetValueText(const std::string& key, std::string jsonText, SaveMode saveMode,
                      SavedCallback savedToFileCallback) override;
    void RemoveKey(const std::string& key, SaveMode saveMode = SaveMode::Normal,
                   SavedCallback savedToFileCallback = {}) override;
    void RemoveKeys(const std::vector<std::string>& keys, SaveMode saveMode = SaveMode::Normal,
                    SavedCallback savedToFileCallback = {}) override;
    void RemoveAllData(SavedCallback savedToFileCallback = {}) override;
    bool HasKey(const std::string& key) override;
    void SaveData(SaveMode saveMode = SaveMode::Normal, SavedCallback savedToFileCallback = {}) override;

    // Loads like InitSaveData, without information lines and without reporting the validity.
    void HashInit();

    bool IsEmptySave() const { return isEmptySave; }
    // True while a Normal write was held back by the cooldown and nothing has written since.
    bool HasUnwrittenChanges() const { return heldBack; }
    const std::string& FileName() const { return _fileName; }

    // HMAC-MD5 of the bytes with the key's decimal text (ASCII) as the key.
    static ByteArray ComputeHash(const std::string& bytes, int hashKey);

private:
    using Map = std::vector<std::pair<std::string, std::string>>;   // in insertion order

    std::string Path() const;
    bool Load(bool log);
    bool CheckValidity(const std::string& path, bool log);
    static Map ReadMap(const std::string& path);
    void KeepUnreadableFile(const std::string& path);
    bool HashCheck();
    void Write();
    void HashWrite();
    bool IsReserved(const std::string& key) const;
    void EnsureLoaded();
    void FlushHeldBack();
    std::string* Find(const std::string& key);
    void Erase(const std::string& key);
    void Set(const std::string& key, std::string text);

    std::optional<Map> _savedData;   // absent until loaded
    std::string _fileName;
    bool _saveCooldown = false;
    float _saveCooldownFrequency = 1.0f;
    bool _useHash = true;
    int _hashKey;
    float _lastSaveTime = 0.0f;   // real time since start at the last write under cooldown; 0 = none
    bool isEmptySave = false;
    bool heldBack = false;
    // The file failed to load, so the map no longer holds what it holds: the first write keeps
    // a copy beside it ("<name>.unreadable", replacing an older copy) before replacing it.
    bool keepUnreadable = false;
    engine::Subscription pausedSubscription;
    engine::Subscription quittingSubscription;
};

} // namespace Ombrix::Lite::Utils
