/*
 * Stores one entry per data name and answers lookups by name or by C++ type. Registration goes
 * through Add, after which the builder fills the entry's lists; readers then find an entry and
 * pass values to its field readers. The name map owns the entries and the type map only points at
 * them, so both lookups reach the same object.
 */
#include "engine/scene/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Assert.h"

namespace engine {

const FieldDesc* TypeEntry::FindField(std::string_view fieldName) const
{
    // The first match wins if a name was added twice. The returned pointer lasts only until the
    // list next grows or is cleared.
    for (const FieldDesc& field : fields)
        if (field.name == fieldName)
            return &field;
    return nullptr;
}

bool TypeEntry::ReadField(void* self, const std::string& fieldName, const Json& value, ReadContext& context) const
{
    const FieldDesc* field = FindField(fieldName);
    if (!field)
    {
        context.Error(name + " has no field '" + fieldName + "'");
        return false;
    }
    // The reader casts self without a check, so self must really be an instance of this entry's
    // type.
    return field->read(self, value, context);
}

const OperationDesc* TypeEntry::FindOperation(std::string_view operationName) const
{
    for (const OperationDesc& operation : operations)
        if (operation.name == operationName)
            return &operation;
    return nullptr;
}

std::string ReadableTypeName(std::type_index type)
{
    if (const TypeEntry* entry = TypeRegistry::Global().Find(type))
        return entry->name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string raw = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Data names use dots between namespaces.
    std::string name;
    // "Qelvo::Timer" becomes "Qelvo.Timer": the first colon of a pair writes the dot and the extra
    // increment skips the second.
    name.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i)
    {
        if (raw[i] == ':' && i + 1 < raw.size() && raw[i + 1] == ':')
        {
            name.push_back('.');
            ++i;
        }
        else
            name.push_back(raw[i]);
    }
    return name;
}

TypeRegistry& TypeRegistry::Global()
{
    static TypeRegistry registry;
    return registry;
}

TypeEntry& TypeRegistry::Add(const std::string& name, TypeKind kind, std::type_index type)
{
    // Registering a type twice (two start-up paths) keeps one entry, described afresh.
    auto existing = byName.find(name);
    if (existing != byName.end())
    {
        CORE_ASSERT(existing->second->type == type, "two types registered under one data name");
        TypeEntry& entry = *existing->second;
        // Emptied because the builder appends; otherwise each field would be listed twice. The
        // entry's address stays the same, so pointers held elsewhere remain valid.
        entry.fields.clear();
        entry.operations.clear();
        entry.injects.clear();
        entry.injectMethods.clear();
        return entry;
    }
    auto entry = std::make_unique<TypeEntry>();
    entry->name = name;
    entry->kind = kind;
    entry->type = type;
    // Taken before the move below empties the local pointer.
    TypeEntry& ref = *entry;
    byName.emplace(name, std::move(entry));
    byType[type] = &ref;
    return ref;
}

const TypeEntry* TypeRegistry::Find(std::string_view name) const
{
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second.get();
}

const TypeEntry* TypeRegistry::Find(std::type_index type) const
{
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

const TypeEntry* TypeRegistry::FindFor(const engine::Component& component) const
{
    // The reference yields the object's runtime type, and the match is exact: an unregistered
    // subclass gives null even if its base is registered.
    return Find(std::type_index(typeid(component)));
}

const std::vector<std::pair<std::string, int>>* TypeRegistry::FindEnumNames(std::type_index type) const
{
    auto it = enumNames.find(type);
    return it == enumNames.end() ? nullptr : &it->second;
}

} // namespace engine
