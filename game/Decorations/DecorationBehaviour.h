#pragma once
// Marks a decoration that decorator mode can pick up; the placing screens give it its behaviour.

#include "engine/core/Component.h"

class DecorationBehaviour : public engine::Component {};
