#pragma once
// A sample data asset the template's installer registers with the container; nothing reads it.
//   "test" : a number (0)

#include <cstdint>

#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"

class TestSO final : public engine::Asset
{
public:
    static constexpr const char* AssetMenu = "Velloran/TestSO";

    int32_t test = 0;

    static void Describe(engine::TypeBuilder<TestSO>& type) { type.Field("test", &TestSO::test); }
};
