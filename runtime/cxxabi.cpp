// The C++ ABI hooks a freestanding program still needs. Destructors of
// static objects are registered through __cxa_atexit (exit.cpp).
#include <stdlib.h>

extern "C" {

void *__dso_handle = nullptr;

void __cxa_pure_virtual() { abort(); }

} // extern "C"
