// A printing module built for another interface. Making a printer from it would call code that
// does not fit the editor's, so it ends the process: the editor must refuse it before that.
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) const char* koraven_printing_interface() {
  return "koraven-printing 0 of 0.9";
}

extern "C" __attribute__((visibility("default"))) void* koraven_printing_make_printer(const char*) { std::abort(); }
