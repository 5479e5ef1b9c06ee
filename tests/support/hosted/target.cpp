#include "support/Target.h"

namespace doskit_test {

// The hosted DOS is the DOS the tests expect: it names no emulator.
const char *Emulator() { return nullptr; }

} // namespace doskit_test
