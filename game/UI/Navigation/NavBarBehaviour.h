#pragma once
// NavBarBehaviour: marks the navigation bar; the bar's buttons carry their own behaviour.
#include "engine/core/Component.h"

class NavBarBehaviour : public engine::Component {};
