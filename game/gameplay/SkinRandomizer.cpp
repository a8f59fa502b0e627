/*
 * Each enable redraws the look: body and head go through the same PickOne separately, so any body
 * can meet any head, and an empty list affects only its own part.
 */
#include "game/gameplay/SkinRandomizer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Velloran {

void SkinRandomizer::OnEnabled()
{
    Randomize();
}

void SkinRandomizer::Randomize()
{
    PickOne(body, "body", reportedEmptyBody);
    PickOne(head, "head", reportedEmptyHead);
}

void SkinRandomizer::PickOne(std::vector<engine::Handle<engine::SceneObject>>& choices, const char* field,
                             bool& reported)
{
    if (choices.empty())
    {
        // Designer data: there is nothing to draw from. Once, since pooled characters are
        // enabled again and again.
        if (!reported)
            engine::Log::Warning("SkinRandomizer on '" + GetObject().Path() + "': " + field +
                                 " is empty; no " + field + " is picked");
        reported = true;
        return;
    }
    // Everything is switched off first because the previous pick is not remembered; without this,
    // two could show after a second enable.
    for (const auto& choice : choices)
        if (engine::SceneObject* object = choice.Get())
            object->SetSelfActive(false);
    // Empty handles take part in the draw: if one is picked, the whole list stays inactive. An
    // object listed twice among three entries has two chances in three.
    const int pick = engine::Random::Range(0, static_cast<int>(choices.size()));
    if (engine::SceneObject* object = choices[static_cast<size_t>(pick)].Get())
        object->SetSelfActive(true);
}

void SkinRandomizer::Describe(engine::TypeBuilder<SkinRandomizer>& type)
{
    type.Field("body", &SkinRandomizer::body)
        .Field("head", &SkinRandomizer::head)
        .Operation("Randomize", &SkinRandomizer::Randomize);
}

} // namespace Velloran
