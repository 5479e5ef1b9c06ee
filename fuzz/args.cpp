// ArgScanner over arbitrary argument vectors, against a model of the switch
// rules; the scanner lies between guard bytes. Every switch value is also
// read with the real-mode runtime's sscanf and the host's, which must agree
// on the "%x" and "%79s" conversions whose reading the scanner follows.
#include "support/Check.h"
#include "support/Guarded.h"
#include "support/Input.h"
#include "support/RuntimeScan.h"

#include "cmdline/ArgScanner.h"

#include <stdio.h>
#include <string.h>

#include <new>
#include <string>
#include <vector>

using doskit_fuzz::GuardedBuffer;
using doskit_fuzz::Input;
using doskit_fuzz::Show;

namespace {

bool Space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int Hex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

struct Item {
    INTEGER kind = FileArgument;
    char letter = 0;
    uint16_t value = 0;
    std::string text;
};

// A switch value: a hexadecimal number (white space, a sign, "0x", digits;
// the number taken modulo 2^16, negated for '-') or else one word of at most
// 79 characters.
void ReadValue(const char *v, Item &item)
{
    item.kind = SwitchValue;
    item.value = 0;
    const char *p = v;
    while (Space(*p))
        ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    bool number = false;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        number = true;
        p += 2;
    }
    uint16_t low = 0;
    for (; Hex(*p) >= 0; ++p) {
        low = static_cast<uint16_t>((low << 4) | Hex(*p));
        number = true;
    }
    if (number) {
        item.value = static_cast<uint16_t>(negative ? 0u - low : low);
        return;
    }
    p = v;
    while (Space(*p))
        ++p;
    while (*p != 0 && !Space(*p) && item.text.size() < 79)
        item.text += *p++;
    if (item.text.empty())
        item.kind = BadSwitchValue;
}

// The hexadecimal digits after the sign and prefix, leading zeros left out.
size_t SignificantDigits(const char *v)
{
    while (Space(*v))
        ++v;
    if (*v == '-' || *v == '+')
        ++v;
    if (v[0] == '0' && (v[1] == 'x' || v[1] == 'X'))
        v += 2;
    while (*v == '0')
        ++v;
    size_t n = 0;
    while (Hex(v[n]) >= 0)
        ++n;
    return n;
}

// The two conversions the scanner makes, by both sscanfs.
void CompareScans(const char *v)
{
    unsigned host = 0x5A5A, runtime = 0x5A5A;
    int hostEnd = -1, runtimeEnd = -1;
    int hostCount = sscanf(v, "%x%n", &host, &hostEnd);
    int runtimeCount = doskit_runtime_sscanf(v, "%x%n", &runtime, &runtimeEnd);
    FUZZ_CHECK(hostCount == runtimeCount && hostEnd == runtimeEnd,
               "\"%x%n\" of " + Show(v) + ": host " + std::to_string(hostCount) + "/" + std::to_string(hostEnd) +
                   ", runtime " + std::to_string(runtimeCount) + "/" + std::to_string(runtimeEnd));
    // Past 16 digits the host's number saturates; the scanner does not use it then.
    if (hostCount == 1 && SignificantDigits(v) <= 16)
        FUZZ_CHECK(host == runtime, "\"%x\" of " + Show(v) + ": host " + std::to_string(host) + ", runtime " +
                                        std::to_string(runtime));
    char hostWord[80] = "?", runtimeWord[80] = "?";
    hostCount = sscanf(v, "%79s", hostWord);
    runtimeCount = doskit_runtime_sscanf(v, "%79s", runtimeWord);
    FUZZ_CHECK(hostCount == runtimeCount && strcmp(hostWord, runtimeWord) == 0,
               "\"%79s\" of " + Show(v) + ": host " + std::to_string(hostCount) + " " + Show(hostWord) + ", runtime " +
                   std::to_string(runtimeCount) + " " + Show(runtimeWord));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    // The vector: the program's name, the arguments (each in a block of its
    // own size, so a read past one is seen), a null entry after them.
    unsigned arguments = in.Below(12);
    std::vector<std::vector<char>> storage;
    std::vector<char *> vector;
    for (unsigned i = 0; i <= arguments; ++i) {
        uint8_t form = in.Byte();
        std::string text = in.Text();
        if ((form & 7) == 1)
            text = "-" + text;
        else if ((form & 7) == 2)
            text = "/" + text;
        else if ((form & 7) == 3)
            text = std::string("-") + static_cast<char>(in.Byte() | 1) + ":" + text;
        if ((form & 0xF0) == 0xF0) {
            vector.push_back(nullptr);
            continue;
        }
        storage.emplace_back(text.begin(), text.end());
        storage.back().push_back(0);
        vector.push_back(storage.back().data());
    }
    vector.push_back(nullptr);
    int count = static_cast<int>(arguments) + 1;
    if (in.Bool())
        count -= static_cast<int>(in.Below(count + 3));

    GuardedBuffer room(sizeof(ArgScanner));
    ArgScanner *scanner = in.Bool() ? new (room.Data()) ArgScanner(count, vector.data())
                                    : new (room.Data()) ArgScanner(static_cast<INTEGER>(count), vector.data());
    Item model;
    for (int index = 1; index < (count > 1 ? count : 1) + 3; ++index) {
        ArgItem *item = nullptr;
        bool got = scanner->Next(&item);
        room.Check();
        FUZZ_CHECK(item != nullptr, "Next gave no item");
        bool want = index < count;
        FUZZ_CHECK(got == want, "Next of argument " + std::to_string(index) + " of " + std::to_string(count) +
                                    " said " + std::to_string(got));
        model.text.clear();
        if (want) {
            const char *argument = vector[static_cast<size_t>(index)] != nullptr ? vector[static_cast<size_t>(index)] : "";
            if (argument[0] == '-' || argument[0] == '/') {
                model.kind = Switch;
                char c = argument[1];
                model.letter = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
                if (c != 0 && argument[2] == ':') {
                    ReadValue(argument + 3, model);
                    CompareScans(argument + 3);
                }
            } else {
                model.kind = FileArgument;
                model.text.assign(argument, strnlen(argument, 79));
            }
        }
        std::string where = "argument " + std::to_string(index) + " " +
                            (want && vector[static_cast<size_t>(index)] ? Show(vector[static_cast<size_t>(index)]) : "");
        FUZZ_CHECK(item->Kind() == model.kind, where + ": kind " + std::to_string(item->Kind()));
        FUZZ_CHECK(item->Letter() == model.letter, where + ": letter " + std::to_string(item->Letter()));
        FUZZ_CHECK(item->Value() == model.value, where + ": value " + std::to_string(item->Value()) + ", expected " +
                                                     std::to_string(model.value));
        FUZZ_CHECK(strnlen(item->Text(), ArgItem::kTextSize) < static_cast<size_t>(ArgItem::kTextSize) &&
                       item->Text() == model.text,
                   where + ": text " + Show(std::string(item->Text(), strnlen(item->Text(), ArgItem::kTextSize))));
    }
    scanner->~ArgScanner();
    return 0;
}
