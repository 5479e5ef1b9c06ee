// PathName's text operations over arbitrary paths, each checked against a
// model of its rules: the parts and flags of every split, appending, merging,
// the last component, extensions, abbreviation and drive letters. Outputs
// are owned or lent (with guard bytes), may be the path itself, and an
// operation may run with every allocation failing; an output that cannot
// hold its text keeps the characters that fit.
#include "support/Check.h"
#include "support/Held.h"
#include "support/Input.h"
#include "support/Memory.h"

#include "paths/PathName.h"

#include <memory>
#include <string>
#include <vector>

using doskit_fuzz::Held;
using doskit_fuzz::Input;
using doskit_fuzz::MakeHeld;
using doskit_fuzz::NoMemory;
using doskit_fuzz::Show;

namespace {

// Expect lets a growable output hold at most this many characters and cuts a longer text to it.
const size_t kLongestText = 32766;

bool Wild(const std::string &p) { return p.find_first_of("?*") != std::string::npos; }

// Only the colon in second place matters: the first character may be anything, so "?:x" has the
// drive part "?:".
std::string DrivePart(const std::string &p) { return p.size() >= 2 && p[1] == ':' ? p.substr(0, 2) : ""; }

// The directory runs through the last backslash, or through a dot that begins the path or follows
// a backslash. "C:\dos\x.txt" stops at index 6 and gives "\dos\", while "C:\dos\." keeps its final
// dot. The dot in "C:." follows a colon, so that path has no directory.
std::string DirectoryPart(const std::string &p)
{
    int end = static_cast<int>(p.size()) - 1;
    for (; end >= 0; --end) {
        if (p[end] == '\\' || (p[end] == '.' && (end == 0 || p[end - 1] == '\\')))
            break;
    }
    if (end < 0)
        return "";
    // The drive is skipped only when the directory ends after it. In ".:x" the end is index 0, and
    // starting at 2 would make the unsigned length wrap around.
    size_t start = end > 1 && p[1] == ':' ? 2 : 0;
    return p.substr(start, static_cast<size_t>(end) + 1 - start);
}

// A forward slash does not end the directory here, so "a/b" is all name. A path that ends in a
// colon or backslash has an empty name.
std::string NamePart(const std::string &p)
{
    size_t last = p.find_last_of(":\\");
    return last == std::string::npos ? p : p.substr(last + 1);
}

std::string ExtensionPart(const std::string &p)
{
    int n = static_cast<int>(p.size());
    // Only the last four characters are searched, so an extension is a dot and at most three more:
    // "a.txt" gives ".txt", but the dot of "a.text" is out of reach and the result is empty.
    for (int i = n - 1; i >= 0 && i >= n - 4; --i) {
        if (p[i] == ':' || p[i] == '\\')
            return "";
        // A dot that begins the name starts no extension, so ".rc" has none. A dot at the very end
        // counts as the extension ".".
        if (p[i] == '.')
            return i == 0 || p[i - 1] == ':' || p[i - 1] == '\\' ? "" : p.substr(static_cast<size_t>(i));
    }
    return "";
}

// A separator is added after any nonempty path that does not already end in one, even before an
// empty piece: "a" and "" give "a\". "C:" and "b" give "C:b". The start of the piece is not looked
// at, so "a" and "\b" give two backslashes.
std::string Appended(const std::string &path, const std::string &piece)
{
    char last = path.empty() ? 0 : path.back();
    bool separator = !path.empty() && last != '\\' && last != '/' && last != ':';
    return path + (separator ? "\\" : "") + piece;
}

// The dot is supplied only when it is missing: "txt" and ".txt" both turn "a" into "a.txt", and an
// empty extension adds nothing.
std::string WithExtension(const std::string &path, const std::string &extension)
{
    return path + (!extension.empty() && extension[0] != '.' ? "." : "") + extension;
}

std::string Text(const STRING &s) { return s.Text() != nullptr ? std::string(s.Text(), static_cast<size_t>(s.Length())) : ""; }

// The largest split writes four different outputs, so a fifth string lets the path stand apart
// from all of them.
const int kSlots = 5;

// Five strings that live through the whole run, so one step's result is the next step's argument.
// Each step records them, lets Apply make the call and predict the result from the records, then
// compares every string with its prediction.
class Run {
public:
    explicit Run(Input &in) : in_(in)
    {
        for (Held<PathName> &slot : slots_)
            slot = MakeHeld<PathName>(in_);
    }

    void Step()
    {
        // The top two bits choose the memory mode: 10 fails every allocation, 01 sets up a single
        // failure, and the rest run normally. The low six bits modulo 20 choose the operation, so
        // 0x8A is operation 10 without memory.
        uint8_t op = in_.Byte();
        NoMemory noMemory((op & 0xC0) == 0x80);
        std::unique_ptr<doskit_fuzz::FailOne> failOne;
        if ((op & 0xC0) == 0x40)
            failOne = std::make_unique<doskit_fuzz::FailOne>(static_cast<int>(in_.Below(4)));
        op = static_cast<uint8_t>((op & 0x3F) % 20);
        // The path, then outputs that differ from each other (one of them may be the path).
        int path = static_cast<int>(in_.Below(kSlots));
        std::vector<int> outputs;
        // Consecutive slots modulo five cannot repeat: a first slot of 3 gives 3, 4, 0, 1 and
        // leaves out 2.
        int first = static_cast<int>(in_.Below(kSlots));
        for (int i = 0; i < kSlots - 1; ++i)
            outputs.push_back((first + i) % kSlots);
        // This must come before Apply, because the call may overwrite its own arguments or change
        // a capacity. Starting expected_ from the current text means that a string the operation
        // does not predict has to stay unchanged.
        for (int i = 0; i < kSlots; ++i) {
            before_[i] = Text(*slots_[i]);
            capacity_[i] = slots_[i]->Capacity();
            owned_[i] = slots_[i]->Owned();
            expected_[i] = before_[i];
        }
        step_ = "step " + std::to_string(++steps_) + ", op " + std::to_string(op) +
                (doskit_fuzz::AllocationsFail() ? " without memory" : "") +
                (failOne ? " with one allocation failing" : "") + " on " + Show(before_[path]);
        Apply(op, path, outputs);
        // An operation that met a failed allocation may leave an output as
        // it was or keep the leading characters of its text, never others.
        bool oneFailed = failOne && doskit_fuzz::OneFailed();
        // All the strings are compared, not just the outputs, so a write into an unrelated one is
        // caught too.
        for (int i = 0; i < kSlots; ++i) {
            slots_[i].Check();
            const PathName &s = *slots_[i];
            std::string real = Text(s);
            // Under a single failure any prefix of the expected text passes, including the empty
            // one. A longer text fails the comparison, because compare looks at no more than
            // expected_ holds.
            bool fine = real == expected_[i] ||
                        (oneFailed && (real == before_[i] || expected_[i].compare(0, real.size(), real) == 0));
            FUZZ_CHECK(fine, step_ + ": string " + std::to_string(i) + " holds " + Show(real) + ", expected " +
                                 Show(expected_[i]) + (oneFailed ? " or its start" : ""));
            // Length must stay below capacity because the terminator takes one place. A string
            // with a null text has no terminator to look at.
            if (s.Text() != nullptr)
                FUZZ_CHECK(s.Length() < s.Capacity() && s.Text()[s.Length()] == 0, step_ + ": no terminator");
        }
    }

private:
    Input &in_;
    Held<PathName> slots_[kSlots];
    // The model takes its arguments from here and not from the slots, which the call may already
    // have changed.
    std::string before_[kSlots];
    std::string expected_[kSlots];
    // Counts the terminator, so a capacity of 8 holds 7 characters.
    int capacity_[kSlots];
    // A string that is not owned is predicted to keep its capacity, even when memory is available.
    bool owned_[kSlots];
    std::string step_;
    int steps_ = 0;

    // What an output emptied and then given `text` holds: all of it when it
    // can grow, else the characters its capacity takes.
    void Expect(int slot, const std::string &text)
    {
        bool canGrow = owned_[slot] && !doskit_fuzz::AllocationsFail();
        // A lent string of capacity 8 takes 7 characters, so "C:\temp\x" is cut to "C:\temp". The
        // test for zero keeps -1 from turning into a huge size.
        size_t room = canGrow ? kLongestText : (capacity_[slot] > 0 ? static_cast<size_t>(capacity_[slot] - 1) : 0);
        expected_[slot] = text.substr(0, room);
    }

    // An operation whose output is its own path works on a copy, which a
    // path of more than 255 characters cannot have without memory: then
    // nothing changes.
    bool CopyFails(int path, const std::vector<int> &outputs, size_t count)
    {
        // The list holds four slots for every operation, so count limits the search to those this
        // call really uses.
        bool aliased = false;
        for (size_t i = 0; i < count; ++i)
            aliased = aliased || outputs[i] == path;
        return aliased && before_[path].size() > 255 && doskit_fuzz::AllocationsFail();
    }

    // Flags describe the parts found in the path, not what fitted: an output cut short, even to
    // nothing, still has its flag set.
    void ExpectFlags(uint16_t got, uint16_t want)
    {
        // Without a copy of the path the splits find nothing.
        bool copyFailed = doskit_fuzz::OneFailed() && (got == 0 || got == (want & PATH_WILDCARDS));
        FUZZ_CHECK(got == want || copyFailed, step_ + ": flags " + std::to_string(got) + ", expected " + std::to_string(want));
    }

    void Apply(uint8_t op, int pathSlot, const std::vector<int> &out)
    {
        PathName &path = *slots_[pathSlot];
        const std::string p = before_[pathSlot];
        const std::string drive = DrivePart(p);
        const std::string directory = DirectoryPart(p);
        const std::string name = NamePart(p);
        const uint16_t wild = Wild(p) ? PATH_WILDCARDS : 0;
        PathName &o0 = *slots_[out[0]];
        PathName &o1 = *slots_[out[1]];
        PathName &o2 = *slots_[out[2]];
        PathName &o3 = *slots_[out[3]];
        switch (op) {
        // When CopyFails holds, the early return here and in the later cases leaves expected_ as
        // Step set it, which demands that no string changed.
        case 0: {
            uint16_t got = path.Drive(o0);
            if (CopyFails(pathSlot, out, 1))
                return ExpectFlags(got, 0);
            Expect(out[0], drive);
            return ExpectFlags(got, drive.empty() ? 0 : PATH_DRIVE);
        }
        case 1: {
            uint16_t got = path.Directory(o0);
            if (CopyFails(pathSlot, out, 1))
                return ExpectFlags(got, 0);
            Expect(out[0], directory);
            return ExpectFlags(got, directory.empty() ? 0 : PATH_DIRECTORY);
        }
        // Wildcards are looked for in the whole path, so "a?\b" sets the flag although the name is
        // "b". Name reports it even when the copy fails, whereas the splits then report nothing.
        case 2: {
            uint16_t got = path.Name(o0);
            if (CopyFails(pathSlot, out, 1))
                return ExpectFlags(got, wild);
            Expect(out[0], name);
            return ExpectFlags(got, static_cast<uint16_t>((name.empty() ? 0 : PATH_NAME) | wild));
        }
        case 3: {
            uint16_t got = path.Extension(o0);
            if (CopyFails(pathSlot, out, 1))
                return ExpectFlags(got, 0);
            std::string extension = ExtensionPart(p);
            Expect(out[0], extension);
            return ExpectFlags(got, extension.empty() ? 0 : PATH_EXTENSION);
        }
        case 4:
        case 5:
        case 6:
        case 7: {
            // The four splits: with or without a drive output, with or
            // without an extension output.
            bool driveOutput = op == 4 || op == 5;
            bool extensionOutput = op == 5 || op == 7;
            uint16_t got;
            if (op == 4)
                got = path.Split(o0, o1, o2);
            else if (op == 5)
                got = path.Split(o0, o1, o2, o3);
            else if (op == 6)
                got = path.Split(o0, o1);
            else
                got = path.SplitWithExtension(o0, o1, o2);
            // Directory and name are always written: operation 6 uses two outputs, 4 and 7 use
            // three, and 5 uses four.
            size_t count = (driveOutput ? 3u : 2u) + (extensionOutput ? 1u : 0u);
            if (CopyFails(pathSlot, out, count))
                return ExpectFlags(got, 0);
            uint16_t flags = static_cast<uint16_t>((drive.empty() ? 0 : PATH_DRIVE) |
                                                   (directory.empty() ? 0 : PATH_DIRECTORY) |
                                                   (name.empty() ? 0 : PATH_NAME) | wild);
            std::string bareName = name;
            std::string extension;
            if (extensionOutput) {
                extension = ExtensionPart(name);
                // "x.txt" becomes "x" and ".txt". An extension never takes up the whole name, so a
                // nonempty name stays nonempty and its flag still holds.
                bareName = name.substr(0, name.size() - extension.size());
                if (!extension.empty())
                    flags |= PATH_EXTENSION;
            }
            // Outputs are filled in the order drive, directory, name, extension. Without a drive
            // output the directory carries the drive in front, as in "C:\dos\", and PATH_DRIVE is
            // still expected.
            size_t next = 0;
            if (driveOutput) {
                Expect(out[next++], drive);
                Expect(out[next++], directory);
            } else {
                Expect(out[next++], drive + directory);
            }
            Expect(out[next++], bareName);
            if (extensionOutput)
                Expect(out[next++], extension);
            return ExpectFlags(got, flags);
        }
        case 8: {
            // AppendPath, of another string or of the path itself.
            path.AppendPath(o0);
            if (CopyFails(pathSlot, out, 1))
                return;
            // The first entry of the list is the source here and the path is the output. Appending
            // "ab" to itself gives "ab\ab".
            Expect(pathSlot, Appended(p, before_[out[0]]));
            return;
        }
        case 9: {
            path.LastComponent(o0);
            if (CopyFails(pathSlot, out, 1))
                return;
            std::string component;
            if (!p.empty()) {
                // The search starts before the last character, so a closing separator belongs to
                // the component: "a\b\" gives "b\". Unlike NamePart, this also stops at a forward
                // slash.
                size_t start = p.size() - 1;
                while (start > 0 && p[start - 1] != '\\' && p[start - 1] != '/' && p[start - 1] != ':')
                    --start;
                component = p.substr(start);
            }
            Expect(out[0], component);
            return;
        }
        case 10:
        case 11:
        case 12:
        case 13: {
            // The Merge forms; the parts may include the path itself.
            int parts[4] = {static_cast<int>(in_.Below(kSlots)), static_cast<int>(in_.Below(kSlots)),
                            static_cast<int>(in_.Below(kSlots)), static_cast<int>(in_.Below(kSlots))};
            PathName &a = *slots_[parts[0]];
            PathName &b = *slots_[parts[1]];
            PathName &c = *slots_[parts[2]];
            PathName &d = *slots_[parts[3]];
            std::string t[4];
            // The parts are drawn independently and may repeat. Their recorded texts are used
            // because the merge overwrites the path, which may be one of them.
            for (int i = 0; i < 4; ++i)
                t[i] = before_[parts[i]];
            std::string merged;
            int used = 2;
            if (op == 10) {
                path.Merge(a, b);
                merged = Appended(t[0], t[1]);
            } else if (op == 11) {
                path.MergeWithExtension(a, b, c);
                merged = WithExtension(Appended(t[0], t[1]), t[2]);
                used = 3;
            } else if (op == 12) {
                path.Merge(a, b, c);
                // The first two parts are joined with nothing between them, and only the third may
                // get a separator: "C:", "\dos" and "x" give "C:\dos\x".
                merged = Appended(t[0] + t[1], t[2]);
                used = 3;
            } else {
                path.Merge(a, b, c, d);
                merged = WithExtension(Appended(t[0] + t[1], t[2]), t[3]);
                used = 4;
            }
            // A slot that was drawn but not passed to this form must not count as an alias.
            std::vector<int> aliases(parts, parts + used);
            if (CopyFails(pathSlot, aliases, aliases.size()))
                return;
            Expect(pathSlot, merged);
            return;
        }
        case 14: {
            bool replace = in_.Bool();
            bool got = path.ChangeExtension(o0, replace);
            std::string old = ExtensionPart(p);
            // The result tells whether the path had an extension, whatever replace says and even
            // when the copy fails.
            FUZZ_CHECK(got == !old.empty(), step_ + ": ChangeExtension said " + std::to_string(got));
            if (CopyFails(pathSlot, out, 1))
                return;
            // An existing extension is kept unless replace is set; a missing one is added either
            // way. "a.txt" with "bak" becomes "a.bak" only with replace.
            if (old.empty() || replace)
                Expect(pathSlot, WithExtension(p.substr(0, p.size() - old.size()), before_[out[0]]));
            return;
        }
        case 15: {
            INTEGER width = static_cast<INTEGER>(in_.Bool() ? in_.Word() : in_.Byte() % 300 - 10);
            path.Abbreviate(o0, width);
            if (CopyFails(pathSlot, out, 1))
                return;
            int length = static_cast<int>(p.size());
            if (length <= width) {
                Expect(out[0], p);
                return;
            }
            // A path longer than width becomes its first three characters, "..." and its last
            // width - 12. Width 20 with 30 characters keeps 8 at the end, 14 in all. At width 12
            // or less nothing follows the dots, so the result can be longer than width.
            int trailing = width - 12 > 0 ? width - 12 : 0;
            // At most 255 characters are copied, counted from where the tail starts: width 312
            // gives a tail of 300, whose last 45 are dropped.
            int kept = trailing < 255 ? trailing : 255;
            Expect(out[0], p.substr(0, 3) + "..." + p.substr(static_cast<size_t>(length - trailing), static_cast<size_t>(kept)));
            return;
        }
        case 16: {
            char letter = static_cast<char>(in_.Byte());
            // The letter is taken as signed, so a byte of 128 or more gives a negative number. 'a'
            // and 'A' both give 1, and an empty path counts as letter 0, giving -64.
            int c = static_cast<signed char>(letter);
            int want = (c >= 'a' && c <= 'z' ? c - 32 : c) - 64;
            FUZZ_CHECK(PathName::DriveNumber(letter) == want, "DriveNumber of " + std::to_string(c));
            int first = p.empty() ? 0 : static_cast<signed char>(p[0]);
            int wantPath = (first >= 'a' && first <= 'z' ? first - 32 : first) - 64;
            FUZZ_CHECK(path.DriveNumber() == wantPath, step_ + ": DriveNumber of the path");
            FUZZ_CHECK(path.DriveLetter() == (p.empty() ? 0 : p[0]), step_ + ": DriveLetter of the path");
            INTEGER number = static_cast<INTEGER>(in_.Word());
            FUZZ_CHECK(PathName::DriveLetter(number) == static_cast<char>(number + 64), "DriveLetter of " + std::to_string(number));
            return;
        }
        case 17: {
            INTEGER number = static_cast<INTEGER>(in_.Bool() ? in_.Word() : in_.Byte() % 30);
            path.SetDrive(number);
            // Number 3 gives 'C'. The cast keeps only the low byte, so 192 gives 256 and thus a
            // zero letter.
            char letter = static_cast<char>(number + 64);
            // The form has two characters; a zero letter ends it at once.
            ExpectAssigned(pathSlot, letter == 0 ? std::string() : std::string(1, letter) + ":");
            return;
        }
        case 18: {
            std::string text = in_.Text();
            path.SetDrive(text.c_str());
            ExpectAssigned(pathSlot, text.empty() ? std::string() : std::string(1, text[0]) + ":");
            return;
        }
        default: {
            // Replace a string with a new one: owned or lent, any text.
            slots_[pathSlot] = MakeHeld<PathName>(in_);
            capacity_[pathSlot] = slots_[pathSlot]->Capacity();
            // The new string is its own prediction, since there is no operation to model; without
            // this Step would still expect the old text.
            expected_[pathSlot] = Text(*slots_[pathSlot]);
            return;
        }
        }
    }

    // Assignment, unlike the path operations, leaves a string that cannot
    // take the whole text as it was.
    void ExpectAssigned(int slot, const std::string &text)
    {
        bool canGrow = owned_[slot] && !doskit_fuzz::AllocationsFail();
        // The comparison is strict to leave room for the terminator. "C:" needs a capacity of 3; a
        // lent string of capacity 2 keeps its old text, where Expect would predict "C".
        if (canGrow || static_cast<int>(text.size()) < capacity_[slot])
            expected_[slot] = text;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    Run run(in);
    // The steps share one input and one set of strings. The limit bounds the time a long input can
    // take, and an empty input runs no step.
    for (int steps = 0; steps < 1000 && !in.Empty(); ++steps)
        run.Step();
    return 0;
}
