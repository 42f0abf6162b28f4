// The Thai engine as the input-method server sees it: its keys handed to a ThaiComposer.
#pragma once

#include <ibus.h>

namespace koraven::ime {

// The engine's GObject type, for the factory that makes one per input context.
GType thaiEngineType();

}  // namespace koraven::ime
