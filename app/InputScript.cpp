#include "app/InputScript.h"

#include <fstream>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

namespace skarrow {

namespace {

bool ReadPoint(const nlohmann::json& value, engine::Vector2& point)
{
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return false;
    point = {value[0].get<float>(), value[1].get<float>()};
    return true;
}

} // namespace

bool LoadInputScript(const std::filesystem::path& file, engine::ScriptedPointer& script, std::string& error)
{
    std::ifstream in(file);
    if (!in)
    {
        error = "cannot open " + file.string();
        return false;
    }
    nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("events") ||
        !document["events"].is_array())
    {
        error = file.string() + ": expected {\"events\": [...]}";
        return false;
    }

    // Checked whole before anything is added, so a bad file adds nothing.
    std::vector<std::function<void()>> adds;
    engine::Vector2 finger;
    for (size_t i = 0; i < document["events"].size(); ++i)
    {
        const nlohmann::json& event = document["events"][i];
        std::string where = file.string() + ": event " + std::to_string(i);
        if (!event.is_object() || !event.contains("at") || !event["at"].is_number() || event["at"].get<double>() < 0)
        {
            error = where + " needs \"at\", a time in seconds";
            return false;
        }
        double at = event["at"].get<double>();
        engine::Vector2 point;
        if (event.contains("press") && ReadPoint(event["press"], point))
            adds.push_back([&script, at, point] { script.PressAt(at, point); });
        else if (event.contains("move") && ReadPoint(event["move"], point))
            adds.push_back([&script, at, point] { script.MoveAt(at, point); });
        else if (event.contains("release") && ReadPoint(event["release"], point))
            adds.push_back([&script, at, point] { script.ReleaseAt(at, point); });
        else if (event.contains("drag") && event["drag"].is_object() && ReadPoint(event["drag"].value("to", nlohmann::json()), point) &&
                 event["drag"].value("duration", -1.0) > 0 && event["drag"].value("steps", 0) > 0)
        {
            double duration = event["drag"]["duration"].get<double>();
            int steps = event["drag"]["steps"].get<int>();
            engine::Vector2 from = finger;
            adds.push_back([&script, at, from, point, duration, steps] { script.DragAt(at, from, point, duration, steps); });
        }
        else
        {
            error = where + " needs one of \"press\", \"move\", \"release\" ([x, y]) or \"drag\" "
                            "({\"to\": [x, y], \"duration\": s, \"steps\": n})";
            return false;
        }
        finger = point;
    }
    for (const auto& add : adds)
        add();
    return true;
}

} // namespace skarrow
