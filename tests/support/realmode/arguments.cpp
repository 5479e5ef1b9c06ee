/*
 * Forwards argument queries to the runtime and always reports an arguments file.
 */
#include "support/Arguments.h"

#include "runtime/args.h"

namespace doskit_test {

int ArgumentCount() { return rt::ArgumentCount(); }
char **ArgumentVector() { return rt::ArgumentVector(); }
bool StartedWithArgsFile() { return true; }

} // namespace doskit_test
