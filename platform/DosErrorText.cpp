// DOS's messages for its error numbers, as its command interpreter shows them.
// The program holds them as numbers of words: the 70 messages have 124
// different words among their 222 ("Invalid" 15 times, "Network" 14), so each
// word is kept once and a message is a byte a word. The first call spells
// every message out, into room where each then stays for the program's life.
#include "platform/DosContract.h"

namespace doskit {

namespace {

struct ErrorMessage {
    uint16_t error;
    const char *text;
};

// Read only by the compiler, which makes the words and numbers out of it.
constexpr ErrorMessage kMessages[] = {
    {0, "No error"},
    {kInvalidFunction, "Invalid function"},
    {kFileNotFound, "File not found"},
    {kPathNotFound, "Path not found"},
    {kTooManyOpenFiles, "Too many open files"},
    {kAccessDenied, "Access denied"},
    {kInvalidHandle, "Invalid handle"},
    {kMemoryBlocksDestroyed, "Memory control blocks destroyed"},
    {kNotEnoughMemory, "Insufficient memory"},
    {kInvalidMemoryBlock, "Invalid memory block address"},
    {kInvalidEnvironment, "Invalid environment"},
    {kInvalidFormat, "Invalid format"},
    {kInvalidAccess, "Invalid access code"},
    {kInvalidData, "Invalid data"},
    {kInvalidDrive, "Invalid drive specification"},
    {kCurrentDirectory, "Attempt to remove current directory"},
    {kNotSameDevice, "Not same device"},
    {kNoMoreFiles, "No more files"},
    {kWriteProtected, "Write protect error"},
    {kUnknownUnit, "Invalid unit"},
    {kNotReady, "Not ready"},
    {kUnknownCommand, "Invalid device request"},
    {kDataError, "Data error"},
    {kBadRequestLength, "Invalid device request parameters"},
    {kSeekError, "Seek error"},
    {kUnknownMedia, "Invalid media type"},
    {kSectorNotFound, "Sector not found"},
    {kOutOfPaper, "Printer out of paper error"},
    {kWriteFault, "Write fault error"},
    {kReadFault, "Read fault error"},
    {kGeneralFailure, "General failure"},
    {kSharingViolation, "Sharing violation"},
    {kLockViolation, "Lock violation"},
    {kInvalidDiskChange, "Invalid disk change"},
    {kFcbUnavailable, "FCB unavailable"},
    {kSharingBufferExceeded, "Sharing buffer exceeded"},
    {kCodePageMismatch, "Code page mismatch"},
    {kOutOfInput, "Out of input"},
    {kHandleDiskFull, "Insufficient disk space"},
    {kNetworkNotSupported, "Network request not supported"},
    {kRemoteNotListening, "Remote computer not listening"},
    {kDuplicateNetworkName, "Duplicate name on network"},
    {kNetworkPathNotFound, "Network path not found"},
    {kNetworkBusy, "Network busy"},
    {kNetworkDeviceGone, "Network device no longer exists"},
    {kNetworkCommandLimit, "Network BIOS command limit exceeded"},
    {kNetworkAdapterError, "Network adapter hardware error"},
    {kBadNetworkResponse, "Incorrect response from network"},
    {kUnexpectedNetworkError, "Unexpected network error"},
    {kIncompatibleRemoteAdapter, "Incompatible remote adapter"},
    {kPrintQueueFull, "Print queue full"},
    {kNoPrintSpace, "Not enough space for print file"},
    {kPrintFileDeleted, "Print file was deleted"},
    {kNetworkNameDeleted, "Network name was deleted"},
    {kNetworkAccessDenied, "Network access denied"},
    {kBadNetworkDeviceType, "Network device type incorrect"},
    {kNetworkNameNotFound, "Network name not found"},
    {kNetworkNameLimit, "Network name limit exceeded"},
    {kNetworkSessionLimit, "Network BIOS session limit exceeded"},
    {kSharingPaused, "Temporarily paused"},
    {kNetworkRequestRefused, "Network request not accepted"},
    {kRedirectionPaused, "Print or disk redirection is paused"},
    {kFileExists, "File exists"},
    {kCannotMake, "Cannot make directory entry"},
    {kFailOnInt24, "Fail on INT 24"},
    {kTooManyRedirections, "Too many redirections"},
    {kDuplicateRedirection, "Duplicate redirection"},
    {kInvalidPassword, "Invalid password"},
    {kInvalidParameter, "Invalid parameter"},
    {kNetworkDataFault, "Network data fault"},
};

constexpr uint16_t HighestError()
{
    uint16_t highest = 0;
    for (const ErrorMessage &message : kMessages)
        if (message.error > highest)
            highest = message.error;
    return highest;
}

constexpr uint16_t kHighestError = HighestError();

constexpr const char *TextOf(uint16_t error)
{
    for (const ErrorMessage &message : kMessages)
        if (message.error == error)
            return message.text;
    return "";
}

// Words are separated by one blank.
constexpr bool EndsWord(char c) { return c == ' ' || c == '\0'; }

constexpr bool SameWord(const char *a, const char *b)
{
    while (*a == *b && !EndsWord(*a)) {
        ++a;
        ++b;
    }
    return EndsWord(*a) && EndsWord(*b);
}

constexpr const char *NextWord(const char *word)
{
    while (!EndsWord(*word))
        ++word;
    return *word == ' ' ? word + 1 : word;
}

struct Sizes {
    int words;      // how many different words there are
    int wordBytes;  // their room, each ended by a zero byte
    int codes;      // a word's number (from 1) for each word of a message, 0 after each message
    int textBytes;  // every message spelt out, each ended by a zero byte
};

// Numbers the words of the messages from error 0 on, in the order they first
// come, into `words` and `codes` when they are given; gives the room both take.
constexpr Sizes Encode(char *words, uint8_t *codes)
{
    Sizes sizes{0, 0, 0, 0};
    const char *firsts[256] = {};  // each different word where it first comes
    for (uint16_t error = 0; error <= kHighestError; ++error) {
        const char *text = TextOf(error);
        for (const char *word = text; *word != '\0'; word = NextWord(word)) {
            int number = 0;
            while (number < sizes.words && !SameWord(firsts[number], word))
                ++number;
            if (number == sizes.words) {
                firsts[sizes.words++] = word;
                for (const char *c = word; !EndsWord(*c); ++c, ++sizes.wordBytes)
                    if (words != nullptr)
                        words[sizes.wordBytes] = *c;
                if (words != nullptr)
                    words[sizes.wordBytes] = '\0';
                ++sizes.wordBytes;
            }
            if (codes != nullptr)
                codes[sizes.codes] = static_cast<uint8_t>(number + 1);
            ++sizes.codes;
            ++sizes.textBytes;  // the word's blank, or the message's zero byte
            for (const char *c = word; !EndsWord(*c); ++c)
                ++sizes.textBytes;
        }
        if (codes != nullptr)
            codes[sizes.codes] = 0;
        ++sizes.codes;
        if (*text == '\0')
            ++sizes.textBytes;
    }
    return sizes;
}

constexpr Sizes kSizes = Encode(nullptr, nullptr);
static_assert(kSizes.words <= 255, "a word's number is a byte");

struct Encoded {
    char words[kSizes.wordBytes];
    uint8_t codes[kSizes.codes];
};

constexpr Encoded MakeEncoded()
{
    Encoded encoded{};
    Encode(encoded.words, encoded.codes);
    return encoded;
}

constexpr Encoded kEncoded = MakeEncoded();

// Every message spelt out, error 0 first; an undefined number's is empty.
struct Texts {
    char bytes[kSizes.textBytes];

    Texts()
    {
        char *out = bytes;
        const uint8_t *code = kEncoded.codes;
        for (uint16_t error = 0; error <= kHighestError; ++error, ++code) {
            for (const uint8_t *first = code; *code != 0; ++code) {
                if (code != first)
                    *out++ = ' ';
                const char *word = kEncoded.words;
                for (uint8_t number = *code; number > 1; --number)
                    while (*word++ != '\0') {
                    }
                while (*word != '\0')
                    *out++ = *word++;
            }
            *out++ = '\0';
        }
    }
};

} // namespace

const char *DosErrorText(uint16_t error)
{
    static const Texts texts;
    if (error <= kHighestError) {
        const char *text = texts.bytes;
        for (uint16_t n = error; n > 0; --n)
            while (*text++ != '\0') {
            }
        if (*text != '\0')
            return text;
    }
    return "Unknown error";
}

} // namespace doskit
