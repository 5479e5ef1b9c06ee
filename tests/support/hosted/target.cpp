/*
 * Gives the hosted build a fixed answer, with no run-time detection.
 */
#include "support/Target.h"

namespace doskit_test {

bool UnderDosbox() { return false; }

} // namespace doskit_test
