// A shared library in the printing module's place that is no printing module at all.
extern "C" __attribute__((visibility("default"))) int koraven_some_other_library() { return 0; }
