/*
 * Builds the error text for using an undeclared signal, naming the attempted operation and
 * spelling out the missing DeclareSignal call.
 */
#include "engine/inject/SignalBus.h"

#include "engine/scene/TypeRegistry.h"

namespace engine {

std::string SignalBus::UndeclaredMessage(const char* operation, std::type_index type)
{
    std::string name = ReadableTypeName(type);
    return std::string("SignalBus.") + operation + ": the signal " + name +
           " was never declared; an installer must call DeclareSignal<" + name + ">() first";
}

} // namespace engine
