#pragma once
// The services a run stands on, chosen by its command line: the device it pretends to be
// (--device-tier, --device-memory-mb, --offline), the ad network (--ads) and the analytics
// services with their crash report, all on the service clock (in lockstep when headless).

#include "app/command_line.h"

namespace sc {

/// Sets the device up and installs the services; before any object of the game is created.
void InstallServices(const CommandLine& options);
/// Stops the services (their threads finish queued writes); before the engine goes.
void UninstallServices();

}  // namespace sc
