#pragma once

#include "core/surface_layout.h"

namespace surface {

// The main window's menus, pop-up menus, toolbar and form bar.
std::span<const Entry> windowLayout();

} // namespace surface
