#pragma once
// A designer event: a list of calls wired in the data, each an operation of a component,
// a data asset or an object, with at most one constant argument. Code raises it; code never
// subscribes to it.
//
//   "Sold": [ { "target": "@Shop/Money:Qelvo.ResourceAdder", "call": "AddResource", "arg": 100 },
//             { "target": "@Door", "call": "SetSelfActive", "arg": true } ]

#include <functional>
#include <vector>

#include "engine/scene/FieldCodec.h"

namespace engine {

class DesignerEvent
{
public:
    // Calls every wired operation in order; targets that were destroyed are skipped.
    void Invoke() const
    {
        for (const auto& call : calls)
            if (call)
                call();
    }
    bool HasCalls() const { return !calls.empty(); }
    size_t CallCount() const { return calls.size(); }

    // Wiring made in code, for tests and tools.
    void AddCall(std::function<void()> call) { calls.push_back(std::move(call)); }
    void Clear() { calls.clear(); }

private:
    friend struct FieldCodec<DesignerEvent>;
    std::vector<std::function<void()>> calls;
};

template <>
struct FieldCodec<DesignerEvent>
{
    static constexpr bool supported = true;
    static bool Read(const Json& value, DesignerEvent& out, ReadContext& context);
};

} // namespace engine
