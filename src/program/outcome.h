// How an operation that the user can cancel, or that can fail, ended: what its caller decides on.
#pragma once

namespace koraven::program {

enum class Outcome {
  Done,
  Cancelled,  // the user said no: a prompt's Cancel, a dialog closed without choosing
  Failed,     // it was tried and did not succeed; the user has been told why where there is a message
};

}  // namespace koraven::program
