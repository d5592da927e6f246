#pragma once

namespace sc {

/// Registers the menu screens' component types by name.
void RegisterMenusComponents();

}  // namespace sc
