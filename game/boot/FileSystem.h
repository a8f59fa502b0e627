#pragma once
// Writes a record to a JSON file in the persistent data folder, reads it back, deletes it.
// T gives nlohmann to_json/from_json.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/store/DataFiles.h"
#include "engine/store/PersistentData.h"

template <class T>
class FileSystem
{
public:
    // Writes `data` as indented JSON to the persistent data folder + "/" + fileName, replacing the
    // file atomically. False (with an error line) when it can't be written; the old file stays.
    static bool SaveGameDataAsJSON(const T& data, const std::string& fileName)
    {
        std::filesystem::path path;
        if (!Resolve(fileName, path))
            return false;
        // A record that can't be serialised raises to the caller.
        std::string text = nlohmann::json(data).dump(2);
        try
        {
            engine::DataFiles::WriteText(path, text);
        }
        catch (const std::exception&)
        {
            engine::Log::Error("<color=orange>Could not create file.</color>");
            return false;
        }
        return true;
    }

    // The record in that file, or T's default when there is none or it doesn't read as a T.
    static T LoadGameDataFromJSON(const std::string& fileName)
    {
        std::filesystem::path path;
        if (!Resolve(fileName, path) || !engine::DataFiles::Exists(path))
            return T{};
        std::string text = engine::DataFiles::ReadText(path);   // an unreadable file raises
        try
        {
            return nlohmann::json::parse(text).get<T>();
        }
        catch (const std::exception&)
        {
            engine::Log::Error("<color=orange>Could not load file.</color>");
            return T{};
        }
    }

    static void DeleteFile(const std::string& fileName)
    {
        std::filesystem::path path;
        if (!Resolve(fileName, path))
            return;
        std::string shown = TextPath(fileName);
        if (!engine::DataFiles::Exists(path))
        {
            engine::Log::Info("<color=orange>Not Found: " + shown + "</color>");
            return;
        }
        try
        {
            engine::DataFiles::Delete(path);
        }
        catch (const std::exception& failure)
        {
            engine::Log::Error("<color=orange>Could not delete " + shown + ": " + failure.what() + "</color>");
            return;
        }
        engine::Log::Info("<color=cyan>Successfully Deleted: " + shown + "</color>");
    }

private:
    static std::string TextPath(const std::string& fileName)
    {
        return engine::PersistentData::Folder().string() + "/" + fileName;
    }

    // Names that would leave the persistent data folder are refused.
    static bool Resolve(const std::string& fileName, std::filesystem::path& path)
    {
        try
        {
            path = engine::DataFiles::Resolve(fileName);
            return true;
        }
        catch (const std::invalid_argument& refused)
        {
            engine::Log::Error(refused.what());
            return false;
        }
    }
};
