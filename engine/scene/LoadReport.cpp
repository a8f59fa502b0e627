/*
 * Collects loading problems as values, with long parts shortened on entry, and turns them into
 * lines of text for the log or a caller.
 */
#include "engine/scene/LoadReport.h"

#include "engine/core/Log.h"
#include "engine/scene/JsonText.h"

namespace engine {

std::string LoadProblem::ToString() const
{
    std::string text = file;
    if (!objectPath.empty())
        text += ": object '" + objectPath + "'";
    if (!field.empty())
        text += ": field '" + field + "'";
    text += ": " + message;
    return text;
}

void LoadReport::Add(LoadProblem problem)
{
    // Only the quoted text is limited: a 1000-byte ASCII name is kept as 300 bytes plus "... (1000
    // bytes in all)".
    for (std::string* part : {&problem.file, &problem.objectPath, &problem.field, &problem.message})
        if (part->size() > MaxQuotedLength)
            *part = ClipForLog(*part);
    problems.push_back(std::move(problem));
}

void LoadReport::LogAll() const
{
    for (const LoadProblem& problem : problems)
        Log::Error(problem.ToString());
}

std::string LoadReport::ToString() const
{
    std::string text;
    for (const LoadProblem& problem : problems)
        text += problem.ToString() + "\n";
    return text;
}

} // namespace engine
