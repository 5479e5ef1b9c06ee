// The C++ ABI hooks a freestanding program still needs. Programs end with
// INT 21h 4Ch, so destructors of global objects never run.
extern "C" {

void *__dso_handle = nullptr;

int __cxa_atexit(void (*)(void *), void *, void *) { return 0; }

void __cxa_pure_virtual() {}

} // extern "C"
