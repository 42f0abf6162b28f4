// Where this user's files of the program live, as the desktop's conventions place them.
#pragma once

#include <string>

namespace koraven::platform {

// The home folder: $HOME when it is a full path, otherwise what the password database says for
// this user; empty when neither knows one.
std::string homeFolder();

// $XDG_STATE_HOME/koraven, by default ~/.local/state/koraven: what the program keeps between
// runs that is neither a setting nor a document (the copies of unsaved work). A variable that
// is not a full path counts as unset; without a home folder, the current folder stands for it.
std::string defaultStateFolder();

}  // namespace koraven::platform
