// What the transfer tells the user when it could not send the whole text.
#pragma once

#include <cstddef>
#include <string>

namespace koraven::transfer {

// The typing stopped at `byte`, which could not be typed: no key types it (noKey) or no spare
// key was free for it; `sent` of `total` characters had gone out.
std::string untypableText(unsigned char byte, bool noKey, std::size_t sent, std::size_t total);

}  // namespace koraven::transfer
