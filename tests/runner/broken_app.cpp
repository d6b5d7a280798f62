// An app library without the entry point: the engine must refuse it.
extern "C" __attribute__((visibility("default"))) int tavoro_something_else() { return 0; }
