#pragma once
// The one alignment enum lives with the text module, below render and ui.
#include "engine/text/TextAnchor.h"
