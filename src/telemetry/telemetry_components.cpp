/*
 * Ties three telemetry component classes to the text names the registry knows them by, each the
 * same as its class name.
 */
#include "telemetry/telemetry_components.h"

#include "platform/engine/component_registry.h"
#include "telemetry/fba_manager.h"
#include "telemetry/quality_handler.h"
#include "telemetry/set_build_timestamp.h"

namespace sc {

void RegisterTelemetryComponents() {
    ComponentRegistry::Register<FBAManager>("FBAManager");
    ComponentRegistry::Register<QualityHandler>("QualityHandler");
    ComponentRegistry::Register<set_build_timestamp>("set_build_timestamp");
}

}  // namespace sc
