// The Thai input sequence check: which typed character may follow which.
#pragma once

namespace koraven::typing {

// True when typed may not follow previous in Thai writing (previous is a space where there
// is no character before the caret).
bool isInvalidSequence(unsigned char typed, unsigned char previous);

}  // namespace koraven::typing
