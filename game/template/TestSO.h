#pragma once
// A test asset the template's installer registers; nothing reads it.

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
