// ReadLine and ReadCounted over arbitrary file contents on a drive of the
// hosted DOS, against a model of the file as a byte stream; reads may be made
// to fail, and so may every allocation or one of them; strings are owned or
// lent with guard bytes. Then what WriteLine and WriteCounted write reads
// back as it was.
#include "support/Check.h"
#include "support/Held.h"
#include "support/Input.h"
#include "support/Jail.h"
#include "support/Memory.h"

#include "files/DiskFile.h"
#include "platform/hosted/HostDos.h"

#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

using doskit_fuzz::Held;
using doskit_fuzz::Input;
using doskit_fuzz::Jail;
using doskit_fuzz::MakeHeld;
using doskit_fuzz::Show;

namespace {

std::string Of(const STRING &s) { return s.Text() != nullptr ? std::string(s.Text(), static_cast<size_t>(s.Length())) : ""; }

// The file as the reads see it: its bytes, the pointer, and whether the next
// read is to fail.
struct Stream {
    std::string bytes;
    int64_t at = 0;
    bool failNext = false;

    // => false for a read made to fail; else the bytes that came.
    bool Read(size_t count, std::string &out)
    {
        out.clear();
        if (failNext) {
            failNext = false;
            return false;
        }
        if (at >= 0 && at < static_cast<int64_t>(bytes.size()))
            out = bytes.substr(static_cast<size_t>(at), count);
        at += static_cast<int64_t>(out.size());
        return true;
    }
};

struct LineResult {
    int code;
    std::string text;
    bool atEnd;
};

// The line rules: CR ends a line and takes the byte after it, LF ends it,
// Ctrl-Z and the end of the file end the text; a zero byte is kept as a
// blank; bytes past the limit, or past what the string can hold, are dropped.
// An owned string that cannot hold a byte under the limit (no memory, or the
// longest text) keeps no later one and gives 2.
LineResult ModelLine(Stream &stream, int limit, bool owned, bool canGrow, int capacity)
{
    LineResult r{0, "", false};
    bool noRoom = false;
    auto end = [&] {
        if (noRoom)
            r.code = 2;
        return r;
    };
    std::string c;
    for (;;) {
        if (!stream.Read(1, c))
            return LineResult{1, r.text, r.atEnd};
        if (c.empty()) {
            r.atEnd = true;
            return end();
        }
        if (c[0] == '\r') {
            stream.Read(1, c);
            return end();
        }
        if (c[0] == 0x1A) {
            r.atEnd = true;
            return end();
        }
        if (c[0] == '\n')
            return end();
        int length = static_cast<int>(r.text.size());
        if (length >= limit || noRoom)
            continue;
        if (canGrow ? length < 32766 : length + 1 < capacity)
            r.text += c[0] == 0 ? ' ' : c[0];
        else
            noRoom = owned;
    }
}

const char *kFile = "C:\\IN.DAT";

void ReadBack(Input &in)
{
    // Strings written as lines and as counted records, then read again.
    std::vector<std::string> texts;
    for (unsigned n = in.Below(6); n > 0; --n) {
        std::string t = in.Text();
        std::string line;
        for (char c : t)
            line += c == '\r' || c == '\n' || c == 0x1A ? 'x' : c;
        texts.push_back(line);
    }
    DiskFile out("C:\\BACK.DAT");
    FUZZ_CHECK(out.Create(0x42) == 0, "Create gave " + std::to_string(out.lastError));
    for (const std::string &t : texts) {
        STRING s(t.c_str());
        FUZZ_CHECK(s.WriteLine(out) == 0 && s.WriteCounted(out) == 0, "writing " + Show(t));
    }
    FUZZ_CHECK(out.Seek(0) == 0, "Seek");
    for (const std::string &t : texts) {
        STRING line(0);
        bool atEnd = false;
        FUZZ_CHECK(line.ReadLine(out, 32767, atEnd) == 0 && Of(line) == t && !atEnd,
                   "ReadLine after WriteLine of " + Show(t) + " gave " + Show(Of(line)));
        STRING record(static_cast<INTEGER>(in.Below(4)));
        FUZZ_CHECK(record.ReadCounted(out) == 0 && Of(record) == t,
                   "ReadCounted after WriteCounted of " + Show(t) + " gave " + Show(Of(record)));
    }
    STRING last(4);
    bool atEnd = false;
    FUZZ_CHECK(last.ReadLine(out, 10, atEnd) == 0 && atEnd && last.Length() == 0, "the end after the records");
    out.Close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Jail &jail = Jail::Get();
    // Only the two files below change on C:.
    jail.Reset(false);
    Input whole(data, size);
    std::string script = whole.Bytes();
    Stream stream;
    stream.bytes = whole.Rest();
    Input in(reinterpret_cast<const uint8_t *>(script.data()), script.size());

    int fd = open(jail.Host("c/IN.DAT").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    FUZZ_CHECK(fd >= 0 && write(fd, stream.bytes.data(), stream.bytes.size()) == static_cast<ssize_t>(stream.bytes.size()),
               "writing the host file");
    close(fd);

    DiskFile file(kFile);
    FUZZ_CHECK(file.Open(0x40) == 0, std::string("Open gave ") + std::to_string(file.lastError));
    for (int steps = 0; steps < 64 && !in.Empty(); ++steps) {
        uint8_t op = in.Byte();
        Held<STRING> held = MakeHeld<STRING>(in);
        STRING &s = *held.value;
        // The reads may run with every allocation failing, or one of them.
        doskit_fuzz::NoMemory noMemory((op & 0xC0) == 0x80);
        std::unique_ptr<doskit_fuzz::FailOne> failOne;
        if ((op & 0xC0) == 0x40)
            failOne = std::make_unique<doskit_fuzz::FailOne>(static_cast<int>(in.Below(4)));
        op = static_cast<uint8_t>((op & 0x3F) % 5);
        std::string where = "step " + std::to_string(steps) + " at " + std::to_string(stream.at) + " in " +
                            std::to_string(stream.bytes.size()) + " bytes" +
                            (doskit_fuzz::AllocationsFail() ? " without memory" : "") +
                            (failOne ? " with one allocation failing" : "");
        switch (op) {
        case 0:
        case 1: {
            INTEGER limit = static_cast<INTEGER>(in.Bool() ? in.Word() : in.Byte() % 40);
            bool atEnd = in.Bool();
            bool wasAtEnd = atEnd;
            LineResult want =
                ModelLine(stream, limit, s.Owned(), s.Owned() && !doskit_fuzz::AllocationsFail(), s.Capacity());
            INTEGER got = s.ReadLine(file, limit, atEnd);
            held.Check();
            // The allocation that failed may be the hosted DOS's read buffer,
            // which it does without; or the string's growth: then what was
            // kept is the line's start, and the result says there was no room.
            if (failOne && doskit_fuzz::OneFailed() && got == 2 && want.code == 0) {
                FUZZ_CHECK(want.text.compare(0, Of(s).size(), Of(s)) == 0 && atEnd == (want.atEnd || wasAtEnd),
                           where + ": ReadLine with limit " + std::to_string(limit) + " gave 2 " + Show(Of(s)) +
                               ", expected the start of " + Show(want.text));
                break;
            }
            FUZZ_CHECK(got == want.code && Of(s) == want.text && atEnd == (want.atEnd || wasAtEnd),
                       where + ": ReadLine with limit " + std::to_string(limit) + " gave " + std::to_string(got) + " " +
                           Show(Of(s)) + (atEnd ? " at the end" : "") + ", expected " + std::to_string(want.code) +
                           " " + Show(want.text) + (want.atEnd ? " at the end" : ""));
            break;
        }
        case 2: {
            std::string before = Of(s);
            int capacity = s.Capacity();
            bool owned = s.Owned();
            INTEGER got = s.ReadCounted(file);
            held.Check();
            int want;
            std::string text = before;
            std::string count;
            bool read = stream.Read(2, count);
            if (!read || count.size() < 2) {
                want = 1;
            } else {
                uint16_t stored = static_cast<uint16_t>(static_cast<uint8_t>(count[0]) | (static_cast<uint8_t>(count[1]) << 8));
                if (stored & 0x8000) {
                    want = 1;
                } else if (capacity <= stored &&
                           (!owned || stored > 32766 || doskit_fuzz::AllocationsFail() ||
                            (failOne && doskit_fuzz::OneFailed() && got == 2))) {
                    // Lent, more than a text can hold, or no memory to grow.
                    want = 2;
                } else {
                    std::string body;
                    bool fine = stream.Read(static_cast<size_t>(stored) + 1, body) && body.size() == stored + 1u &&
                                body[stored] == 0 && body.find('\0') == stored;
                    want = fine ? 0 : 1;
                    text = fine ? body.substr(0, stored) : "";
                }
            }
            FUZZ_CHECK(got == want && Of(s) == text, where + ": ReadCounted gave " + std::to_string(got) + " " +
                                                         Show(Of(s)) + ", expected " + std::to_string(want) + " " + Show(text));
            break;
        }
        case 3: {
            // The pointer anywhere, before the start of the file too.
            int32_t position = static_cast<int32_t>(in.Bool() ? in.Long() : in.Byte() % 64);
            FUZZ_CHECK(file.Seek(position) == 0, where + ": Seek");
            stream.at = position;
            break;
        }
        default:
            // The next read fails, as a read of a file on a lost network drive would.
            doskit::FailNextCall(doskit::DosService::ReadHandle, 0x1F);
            stream.failNext = true;
            break;
        }
    }
    // A failure still waiting is used up here, so that it meets no later read.
    if (stream.failNext) {
        char c;
        uint16_t done;
        file.Read(&c, 1, done);
    }
    file.Close();
    ReadBack(whole);
    jail.Check();
    return 0;
}
