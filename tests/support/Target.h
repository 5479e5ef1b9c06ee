// Which DOS the tests run on, for the few checks that DOSBox cannot pass
// (each listed in tests/DOSBOX.md).
#ifndef DOSKIT_TESTS_TARGET_H
#define DOSKIT_TESTS_TARGET_H

namespace doskit_test {

// True in the real-mode build, whose tests run under DOSBox.
bool UnderDosbox();

} // namespace doskit_test

#endif
