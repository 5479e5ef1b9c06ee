// A stand-in for DOS in front of INT 21h, for real-mode tests of what the
// library asks of DOS: the test names the functions it takes, each taken call
// is recorded with its registers and the text behind its pointers and gets the
// reply the test queued (or goes on to DOS once the queue is empty), and every
// other call goes straight on to DOS. Real mode only; one at a time.
//
//   TEST(Locks, UnlockFailureSkipsTheLock)
//   {
//       doskit_test::DosIntercept dos;          // in front of DOS until the end of the test
//       dos.Take(0x5C);                         // AH=5Ch, any AL
//       dos.Reply(doskit_test::DosError(33));   // the first call fails with 33
//       FILELOCK unlock = {0, 4}, lock = {8, 4};
//       EXPECT_EQ(33, DosFileLocks(5, &unlock, &lock));
//       ASSERT_EQ(1, dos.Calls());               // the lock never reached DOS
//       EXPECT_EQ(0x5C01, dos.Call(0).in.ax);
//       EXPECT_EQ(5, dos.Call(0).in.bx);
//   }
//
// A reply gives AX and the carry, and may give further result registers and
// bytes to write behind a pointer (a find record at the transfer address):
//   dos.Reply(doskit_test::DosSuccess(7).Cx(2));             // handle 7, action 2
//   dos.Reply(doskit_test::DosSuccess(0).Writes(doskit_test::kAtTransferAddress, record, 43));
#ifndef DOSKIT_TESTS_SUPPORT_REALMODE_DOSINTERCEPT_H
#define DOSKIT_TESTS_SUPPORT_REALMODE_DOSINTERCEPT_H

#include <stdint.h>

namespace doskit_test {

// The registers of an INT 21h call. In the tiny model DS and ES hold the
// program's own segment, so an offset register is a pointer into its memory.
struct DosRegisters {
    uint16_t ax, bx, cx, dx, si, di, ds, es;
};

// Room for the text behind a pointer, terminator included; longer text is cut.
const uint16_t kCallTextRoom = 80;

// One taken call as the program made it. The texts are the bytes at the three
// pointer pairs up to the first zero, whatever the function takes them for
// (a file name at DS:DX or DS:SI, the new name of a rename at ES:DI).
struct DosCall {
    DosRegisters in;
    char atDsDx[kCallTextRoom];
    char atDsSi[kCallTextRoom];
    char atEsDi[kCallTextRoom];
};

// Where a reply writes its bytes.
enum DosReplyTarget : uint8_t {
    kAtDsDx,
    kAtDsSi,
    kAtEsDi,
    kAtTransferAddress, // DOS's current transfer address, as function 2Fh gives it
};

// What the stand-in gives back for one taken call.
struct DosReply {
    // Result registers besides AX; the others keep the caller's values, as DOS keeps them.
    DosReply &Bx(uint16_t value) { return Set(kBx, out.bx, value); }
    DosReply &Cx(uint16_t value) { return Set(kCx, out.cx, value); }
    DosReply &Dx(uint16_t value) { return Set(kDx, out.dx, value); }
    DosReply &Si(uint16_t value) { return Set(kSi, out.si, value); }
    DosReply &Di(uint16_t value) { return Set(kDi, out.di, value); }
    DosReply &Es(uint16_t value) { return Set(kEs, out.es, value); }
    // count bytes from bytes (which must outlive the call) written at target.
    DosReply &Writes(DosReplyTarget target, const void *bytes, uint16_t count);

    enum : uint8_t { kBx = 1, kCx = 2, kDx = 4, kSi = 8, kDi = 16, kEs = 32 };

    bool passOn = false; // go on to DOS once recorded
    bool carry = false;
    uint16_t ax = 0;
    uint8_t sets = 0;    // the k* bits of the registers out gives
    DosRegisters out = {};
    const void *bytes = nullptr;
    uint16_t count = 0;
    DosReplyTarget target = kAtDsDx;

private:
    DosReply &Set(uint8_t bit, uint16_t &field, uint16_t value)
    {
        sets = static_cast<uint8_t>(sets | bit);
        field = value;
        return *this;
    }
};

DosReply DosSuccess(uint16_t ax);   // carry clear, AX = ax
DosReply DosError(uint16_t error);  // carry set, AX = the DOS error number
DosReply DosPassOn();               // recorded, then carried out by DOS

// Installs the stand-in on construction and puts DOS's vector back on
// destruction, so a test that fails or returns early leaves DOS as it was (a
// program that ends with it still installed has it taken out by its exit
// call). Only calls the program makes on its own stack are taken; a call from
// elsewhere (a resident program on another stack) goes straight to DOS.
class DosIntercept {
public:
    DosIntercept();
    ~DosIntercept();
    DosIntercept(const DosIntercept &) = delete;
    DosIntercept &operator=(const DosIntercept &) = delete;

    // False when another DosIntercept is already in place: this one does nothing.
    bool Installed() const { return installed_; }

    // Takes every call with AH = function, or only those with AL = subfunction
    // too; up to kTakenFunctions of them, further ones are ignored.
    void Take(uint8_t function);
    void Take(uint8_t function, uint8_t subfunction);

    // Queues the reply to the next taken call that has none yet, up to
    // kQueuedReplies; a taken call with the queue used up is recorded and goes
    // on to DOS.
    void Reply(const DosReply &reply);

    // The count of calls taken so far, recorded or not.
    uint16_t Calls() const;
    // Taken call n (0 first); the first kLoggedCalls are kept, later ones read as zero.
    const DosCall &Call(uint16_t n) const;

    static const uint16_t kTakenFunctions = 8;
    static const uint16_t kQueuedReplies = 16;
    static const uint16_t kLoggedCalls = 16;

private:
    bool installed_;
};

} // namespace doskit_test

#endif
