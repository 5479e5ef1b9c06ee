// The code page through which DOS names meet host names. DOS names are bytes:
// ASCII, and above 7Fh the characters of the drive's code page (437 or 850).
// Host names are UTF-8. A DOS name is spelt on the host by writing each byte
// above 7Fh as its character; a host name shows in DOS through the same table,
// upper-cased.
//
// Upper case on the DOS side is DOS's own case map for the code page, which
// DOS applies to every name a program gives: in 850 each lower-case letter
// becomes its capital (é => É), except ÿ => Y and ı => I; in 437, whose case
// map is the one MS-DOS has built in for country 001, only ü ä å ç æ ö ñ
// become their capitals and every other accented lower-case letter becomes
// its plain capital (é => E, à => A). Bytes the map leaves alone (capitals,
// ß, Greek, symbols, box drawing) are upper case as they stand.
//
// On the host side a name's characters show as the bytes DOS keeps: a
// character of the code page that DOS's map leaves alone stands for itself; a
// lower-case letter of the code page shows as its own capital when the code
// page holds it (é => É in both code pages, as DOS's map would not give it in
// 437); anything else (a lower-case letter whose capital the code page lacks,
// a character outside the code page, bytes that are not UTF-8) has no DOS form.
#ifndef DOSKIT_PLATFORM_HOSTED_VIEW_CODEPAGE_H
#define DOSKIT_PLATFORM_HOSTED_VIEW_CODEPAGE_H

#include <array>
#include <stddef.h>
#include <stdint.h>
#include <string>

namespace doskit {
namespace hosted {

class CodePage {
public:
    // The code page of that number, or null for one the hosted DOS does not know.
    static const CodePage *Numbered(int number);
    // 437, which every drive has unless its entry names another.
    static const CodePage &Default();

    int Number() const { return number_; }

    // A name byte as DOS upper-cases it: ASCII letters, and bytes above 7Fh
    // through the case map ("é" => "E" in 437, "É" in 850).
    char Upper(char c) const;

    // "CAF\x90.TXT" => "CAFÉ.TXT" in UTF-8.
    std::string HostSpelling(const std::string &dosName) const;

    // The DOS byte the host character at `at` shows as, upper-cased, or -1
    // when it has none; `at` moves past the character (past one byte when
    // they are not UTF-8). ASCII comes back upper-cased as it is, control
    // characters too: which bytes a name may hold is for the name's rules.
    int NextDosByte(const std::string &hostName, size_t &at) const;

    // The whole host name in DOS bytes, upper-cased: "café.txt" => "CAF\x90.TXT".
    // => false when a character has no DOS form.
    bool DosForm(const std::string &hostName, std::string &dosForm) const;

    CodePage(int number, const uint16_t (&characters)[128], const uint8_t (&upper)[128]);
    CodePage(const CodePage &) = delete;
    CodePage &operator=(const CodePage &) = delete;

private:
    struct Shown {
        uint32_t character;
        uint8_t dosByte;
    };

    int number_;
    const uint16_t (&characters_)[128];
    const uint8_t (&upper_)[128];
    // The characters with a DOS form, sorted by character.
    std::array<Shown, 256> shown_;
    size_t shownCount_ = 0;
};

} // namespace hosted
} // namespace doskit

#endif
