#include "telemetry/telemetry_components.h"

#include "platform/engine/component_registry.h"
#include "telemetry/fba_manager.h"

namespace sc {

void RegisterTelemetryComponents() { ComponentRegistry::Register<FBAManager>("FBAManager"); }

}  // namespace sc
