/*
 * Gives the real-mode build a fixed answer, without probing for DOSBox.
 */
#include "support/Target.h"

namespace doskit_test {

bool UnderDosbox() { return true; }

} // namespace doskit_test
