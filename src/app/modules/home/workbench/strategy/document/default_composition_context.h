#pragma once

#include "app/modules/home/workbench/strategy/document/composition_text_map.h"

namespace tavrin {

// The context a new document starts with, and the base every load starts
// from: account and capital model, sizing, product and timeframe, costs,
// datasets and range, protections and the optimisation settings.
const CompositionTextMap &defaultCompositionContext();

} // namespace tavrin
