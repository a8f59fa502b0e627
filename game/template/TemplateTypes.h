#pragma once

namespace engine {
class TypeRegistry;
}

namespace Velloran {

// Registers the template's services and widgets for designer data.
void RegisterTemplateTypes(engine::TypeRegistry& registry);

} // namespace Velloran
