#pragma once
// The platform stand-ins of a test: one change, the rest of what is
// installed kept (the fixture's keyboard, the main window's toolbar).
#include "core/PlatformServices.h"

#include <utility>

namespace fixture {

template <class Edit>
void editPlatform(Edit&& edit) {
    PlatformServices platform = sg_Platform();
    edit(platform);
    sg_SetPlatform(std::move(platform));
}

}  // namespace fixture
