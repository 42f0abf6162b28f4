// Parser of the keystroke notation.
#include "platform/send_keys.h"
