#pragma once
// PlaceholderActivity: stands in for an activity that is not built yet, so the session can
// open it, start its game from its panel and go back to the menu.

#include "shell/manager.h"

namespace woolisaurs {

class PlaceholderActivity : public Manager {};

}  // namespace woolisaurs
