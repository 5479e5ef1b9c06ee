// STRING operation sequences, each carried out on the library's STRINGs and on
// a simple model of them that keeps every byte of the buffer, then compared:
// capacity, length, ownership and the whole buffer. Lent buffers have guard
// bytes around them; an operation may run with every allocation failing, or
// with one of them failing, which the model then fails too.
#include "support/Check.h"
#include "support/Guarded.h"
#include "support/Input.h"
#include "support/Memory.h"

#include "strings/DosString.h"

#include <string.h>

#include <memory>
#include <string>

using doskit_fuzz::GuardedBuffer;
using doskit_fuzz::Input;
using doskit_fuzz::NoMemory;
using doskit_fuzz::Show;

namespace {

// A text is held to one character less than the largest capacity because its terminator takes a
// byte: 32766 characters in 32767 bytes.
const int kMaxCapacity = 32767;
const int kMaxLength = kMaxCapacity - 1;

bool Blank(char c) { return c == ' ' || c == '\t'; }
bool Letter(char c) { return STRING::IsLetter(c); }
bool Digit(char c) { return c >= '0' && c <= '9'; }
unsigned char Fold(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c; }

// Past its end each text reads as zero bytes, so the loop stops at the latest when both have run
// out, and a text that is a prefix of the other sorts first: "ab" against "abc" gives 0 - 99 =
// -99. Bytes are compared unsigned, so those from 128 up sort after the ASCII ones.
int CompareModel(const std::string &a, const std::string &b, bool fold)
{
    for (size_t i = 0;; ++i) {
        unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        if (fold) {
            x = Fold(x);
            y = Fold(y);
        }
        if (x != y || x == 0)
            return x - y;
    }
}

// Two comparisons may return different magnitudes and still agree on the order, so results are
// reduced to -1, 0 or 1 before they are matched.
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// The model's allocations fail as the library's do: all of them without
// memory, or the one after the next modelFailAfter ones.
int modelFailAfter = -1;

bool ModelAllocationFails()
{
    if (doskit_fuzz::AllocationsFail())
        return true;
    // Each call uses up one allocation of the countdown. From 1, the first call succeeds and
    // leaves 0, the second fails and leaves -1, and later calls succeed again. A call must
    // therefore stand for exactly one allocation of the library.
    return modelFailAfter >= 0 && modelFailAfter-- == 0;
}

// Looks at the next outcome without using up the countdown, so a caller can ask first and let Grow
// do the counting.
bool ModelNextAllocationFails() { return doskit_fuzz::AllocationsFail() || modelFailAfter == 0; }

// What a STRING holds, byte for byte, with the rules of the storage and
// editing operations written out plainly.
struct Model {
    bool buffer = false;
    bool owned = true;
    std::string bytes;  // the whole buffer: capacity bytes
    int length = 0;

    int Capacity() const { return buffer ? static_cast<int>(bytes.size()) : 0; }
    std::string Text() const { return buffer ? bytes.substr(0, static_cast<size_t>(length)) : std::string(); }
    int TerminatedLength() const
    {
        int n = 0;
        // The last byte is not examined, so the result leaves room for a terminator even if no
        // zero is found: a buffer of 4 holding "abcd" gives 3. Without a buffer the bound is -1
        // and the result 0.
        while (n < Capacity() - 1 && bytes[static_cast<size_t>(n)] != 0)
            ++n;
        return n;
    }

    // Resets to an owned string without buffer first, which is the state a refused or failed
    // allocation leaves behind. The range is tested before ModelAllocationFails, so a capacity
    // such as 0 or 32768 does not use up the countdown.
    void Allocate(int capacity)
    {
        buffer = false;
        owned = true;
        bytes.clear();
        length = 0;
        if (capacity <= 0 || capacity > kMaxCapacity || ModelAllocationFails())
            return;
        buffer = true;
        bytes.assign(static_cast<size_t>(capacity), '\0');
    }

    // Moves to a buffer of exactly the given capacity: the kept text, then zeros, so old bytes
    // behind the text are lost. A lent buffer cannot grow. On false nothing has changed.
    // ModelAllocationFails must stay the last test, as refused requests make no allocation. The
    // length is left for the caller to set.
    bool Grow(int capacity, const std::string &keep)
    {
        if (!owned || capacity <= 0 || capacity > kMaxCapacity || static_cast<int>(keep.size()) >= capacity ||
            ModelAllocationFails())
            return false;
        bytes = keep + std::string(static_cast<size_t>(capacity) - keep.size(), '\0');
        buffer = true;
        return true;
    }

    // A text that fits leaves the bytes behind its terminator alone: "ab" over "hello" in 6 bytes
    // gives a, b, 0, l, o, 0. One that does not fit grows the buffer to its length plus 1, and if
    // that fails the old text stays.
    void Assign(const std::string &s)
    {
        int n = static_cast<int>(s.size());
        if (n < Capacity()) {
            bytes.replace(0, s.size(), s);
            bytes[s.size()] = 0;
            length = n;
        } else if (Grow(n + 1, s)) {
            length = n;
        }
    }

    // When the buffer cannot grow, as much as fits is appended: length 3 in a lent buffer of 5
    // takes only the first character of "xyz". Appending an empty text to an owned string without
    // buffer still asks Grow for one byte, because an end of 0 is not below a capacity of 0.
    void Append(const std::string &s)
    {
        int end = length + static_cast<int>(s.size());
        if (end >= Capacity() && !Grow(end + 1, Text()))
            end = Capacity() - 1;
        if (!buffer || end <= length)
            return;
        bytes.replace(static_cast<size_t>(length), static_cast<size_t>(end - length), s, 0,
                      static_cast<size_t>(end - length));
        bytes[static_cast<size_t>(end)] = 0;
        length = end;
    }

    void AppendChar(char c)
    {
        // A zero would end the text early, so it is ignored, and before any allocation is counted.
        if (c != 0)
            Append(std::string(1, c));
    }

    // The text becomes head + piece + tail around position at, the buffer
    // past the new terminator as it was.
    void Splice(int at, const std::string &piece, int removed)
    {
        std::string text = Text();
        std::string spliced = text.substr(0, static_cast<size_t>(at)) + piece +
                              text.substr(static_cast<size_t>(at + removed));
        bytes.replace(0, spliced.size(), spliced);
        bytes[spliced.size()] = 0;
        length = static_cast<int>(spliced.size());
    }

    // Inserts the character or changes nothing when there is no room, unlike Append, which takes
    // what fits. A position outside the text is moved to its nearer end: in "abc", -3 becomes 0
    // and 99 becomes 3.
    void InsertChar(int position, char c)
    {
        if (c == 0)
            return;
        int at = position < 0 ? 0 : (position > length ? length : position);
        if (length + 1 >= Capacity() && !Grow(length + 2, Text()))
            return;
        Splice(at, std::string(1, c), 0);
    }

    void Insert(int position, const std::string &s)
    {
        int at = position < 0 ? 0 : (position > length ? length : position);
        int newLength = length + static_cast<int>(s.size());
        // Room is sought before the empty text is turned away: inserting "" into an owned string
        // without buffer asks for one byte, which counts as an allocation. Moving the test for
        // empty up would put the model out of step.
        if (newLength >= Capacity() && !Grow(newLength + 1, Text()))
            return;
        if (!s.empty())
            Splice(at, s, 0);
    }

    // The bytes from position + count up to the terminator move down; the
    // buffer past them keeps what it held.
    void Delete(int position, int count)
    {
        if (position < 0 || count <= 0 || position + count > length)
            return;
        for (int i = position; i <= length - count; ++i)
            bytes[static_cast<size_t>(i)] = bytes[static_cast<size_t>(i + count)];
        length -= count;
    }

    void Clear()
    {
        // Only the first byte changes. The buffer, its capacity and the remaining bytes stay, and
        // Replace or SetLength can bring those bytes back into the text.
        if (buffer)
            bytes[0] = 0;
        length = 0;
    }

    // Overwrites in place without growing, and does nothing unless the end leaves room for a
    // terminator. In a gap between the old end and position, zeros become blanks while other
    // leftover bytes reappear: "hello" cleared in 6 bytes, then "X" put at 3, reads " elX". A
    // replacement that ends inside the text keeps its length.
    void Replace(const std::string &s, int position)
    {
        int end = position + static_cast<int>(s.size());
        if (position < 0 || end >= Capacity())
            return;
        for (int i = length; i < position; ++i) {
            if (bytes[static_cast<size_t>(i)] == 0)
                bytes[static_cast<size_t>(i)] = ' ';
        }
        bytes.replace(static_cast<size_t>(position), s.size(), s);
        if (end > length) {
            bytes[static_cast<size_t>(end)] = 0;
            length = end;
        }
    }

    // A negative n takes the length from the first zero in the buffer. When growth is needed, the
    // bytes up to that zero are kept, and if it fails nothing changes. Zeros below n become blanks
    // so that the text has none inside: "ab" in 3 bytes set to 5 grows to 6 and becomes "ab" with
    // three blanks.
    void SetLength(int n)
    {
        if (n < 0)
            n = buffer ? TerminatedLength() : 0;
        if (n >= Capacity()) {
            int kept = buffer ? TerminatedLength() : 0;
            if (!Grow(n + 1, bytes.substr(0, static_cast<size_t>(kept))))
                return;
        }
        for (int i = 0; i < n; ++i) {
            if (bytes[static_cast<size_t>(i)] == 0)
                bytes[static_cast<size_t>(i)] = ' ';
        }
        bytes[static_cast<size_t>(n)] = 0;
        length = n;
    }

    int TrimRight()
    {
        if (!buffer)
            return 0;
        int end = length;
        while (end > 0 && Blank(bytes[static_cast<size_t>(end - 1)]))
            --end;
        bytes[static_cast<size_t>(end)] = 0;
        length = end;
        return length;
    }

    void Trim()
    {
        if (!buffer)
            return;
        // Trailing blanks go first, so a text of nothing but blanks is already empty when the
        // leading ones are counted, and Delete with a count of 0 does nothing.
        TrimRight();
        int leading = 0;
        while (leading < length && Blank(bytes[static_cast<size_t>(leading)]))
            ++leading;
        Delete(0, leading);
    }

    void Quote()
    {
        if (!buffer)
            return;
        // The first byte can be read even for an empty text, as it is then the terminator. Each
        // end is looked at separately, so a text that already has one of the marks gains only the
        // other.
        if (bytes[0] != '"')
            InsertChar(0, '"');
        if (length == 0 || bytes[static_cast<size_t>(length - 1)] != '"')
            AppendChar('"');
    }

    void Unquote()
    {
        if (!buffer)
            return;
        if (bytes[0] == '"')
            Delete(0, 1);
        // The length is tested again because the first Delete may have emptied the text: a lone
        // quote mark is gone by now, and there is no last character to look at.
        if (length > 0 && bytes[static_cast<size_t>(length - 1)] == '"')
            Delete(length - 1, 1);
    }

    // Blanks inserted at the front one at a time until the text is width
    // long or an insertion changes nothing: the text then fills the room
    // there is (all of a text's room when the string can grow).
    void PadLeft(int width)
    {
        if (length >= width)
            return;
        // Whether growth will work is settled before the target is chosen, so the Grow below
        // succeeds and Splice has its room. With length 3 and width 10, a lent buffer of 8 has
        // room for 7 and gets four blanks; an owned string that can grow gets seven. Without
        // buffer or growth the room is -1 and nothing happens.
        bool canGrow = owned && !ModelNextAllocationFails();
        int room = canGrow ? kMaxLength : Capacity() - 1;
        int target = width < room ? width : room;
        if (target <= length)
            return;
        if (target >= Capacity())
            Grow(target + 1, Text());
        Splice(0, std::string(static_cast<size_t>(target - length), ' '), 0);
    }

    void Upper()
    {
        for (int i = 0; i < length; ++i) {
            char &c = bytes[static_cast<size_t>(i)];
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 32);
        }
    }

    // An empty text is not found anywhere, and a negative start counts as 0. The bound on p keeps
    // the whole match inside the text, so a start beyond the end gives -1.
    int Find(const std::string &sub, int from) const
    {
        if (sub.empty())
            return -1;
        int start = from < 0 ? 0 : from;
        std::string text = Text();
        for (int p = start; p + static_cast<int>(sub.size()) <= length; ++p) {
            if (text.compare(static_cast<size_t>(p), sub.size(), sub) == 0)
                return p;
        }
        return -1;
    }

    int FindChar(char c, int from) const
    {
        if (c == 0 || !buffer || from >= length)
            return -1;
        size_t found = Text().find(c, static_cast<size_t>(from < 0 ? 0 : from));
        return found == std::string::npos ? -1 : static_cast<int>(found);
    }

    bool Matches(const std::string &pattern) const
    {
        std::string text = Text();
        size_t n = text.size() > pattern.size() ? text.size() : pattern.size();
        for (size_t i = 0; i < n; ++i) {
            if (i >= pattern.size())
                return false;
            // The star is tested before the end of the text, so "abc*" matches "abc". It accepts
            // the rest at once and whatever follows it in the pattern is ignored: "a*z" matches
            // "abc". A question mark needs a character, so "ab?" does not match "ab". Letters must
            // agree in case.
            if (pattern[i] == '*')
                return true;
            if (i >= text.size())
                return false;
            if (pattern[i] != '?' && pattern[i] != text[i])
                return false;
        }
        return true;
    }

    // The first character must be a letter or an underscore; digits and blanks, though not tabs,
    // are accepted after it. An empty text is no identifier.
    bool IsIdentifier() const
    {
        if (!buffer)
            return false;
        std::string text = Text();
        if (text.empty() || (text[0] != '_' && !Letter(text[0])))
            return false;
        for (size_t i = 1; i < text.size(); ++i) {
            char c = text[i];
            if (c != '_' && c != ' ' && !Letter(c) && !Digit(c))
                return false;
        }
        return true;
    }

    // An empty text counts as blank, and so does a string without a buffer.
    bool IsBlank() const
    {
        for (char c : Text()) {
            if (!Blank(c))
                return false;
        }
        return true;
    }
};

// One STRING of the pool with its model and, when lent, its buffer.
struct Slot {
    std::unique_ptr<GuardedBuffer> lent;
    std::unique_ptr<STRING> real;
    Model model;

    // The STRING must go before the buffer it was lent. The members are declared in the order that
    // gives the same sequence when a Slot is destroyed.
    void Drop()
    {
        real.reset();
        lent.reset();
    }
};

const int kSlots = 4;

class Run {
public:
    // The pool starts as four empty owned strings of capacity 9, so operations have a buffer to
    // work on from the first step.
    explicit Run(Input &in) : in_(in)
    {
        for (int i = 0; i < kSlots; ++i)
            MakeOwned(slots_[i], 8, "");
    }

    // The top two bits of the first byte pick the memory condition: 10 fails all allocations, 01
    // fails one, and 00 and 11 leave them alone. The low six bits modulo 37 pick the operation, so
    // 0x85 is operation 5 without memory. The two slots may be the same one, and Apply has to
    // allow for that.
    void Step()
    {
        uint8_t op = in_.Byte();
        NoMemory noMemory((op & 0xC0) == 0x80);
        std::unique_ptr<doskit_fuzz::FailOne> failOne;
        if ((op & 0xC0) == 0x40) {
            modelFailAfter = static_cast<int>(in_.Below(3));
            failOne = std::make_unique<doskit_fuzz::FailOne>(modelFailAfter);
        }
        op = static_cast<uint8_t>((op & 0x3F) % 37);
        Slot &a = slots_[in_.Below(kSlots)];
        Slot &b = slots_[in_.Below(kSlots)];
        // Written before Apply, because the model counts modelFailAfter down while the operation
        // runs.
        step_ = "step " + std::to_string(++steps_) + ", op " + std::to_string(op) +
                (doskit_fuzz::AllocationsFail() ? " without memory" : "") +
                (failOne ? " with allocation " + std::to_string(modelFailAfter + 1) + " failing" : "");
        Apply(op, a, b);
        // An operation may make fewer allocations than the countdown allows for. The rest must not
        // reach the next step, where the model would fail an allocation that the library makes.
        modelFailAfter = -1;
        // The whole pool is compared, not just the two chosen slots, as an operation may write to
        // a third one, and a change to an uninvolved string has to show up as well.
        for (int i = 0; i < kSlots; ++i)
            Compare(slots_[i], i);
    }

private:
    Input &in_;
    Slot slots_[kSlots];
    std::string step_;
    int steps_ = 0;

    // Small positions from 0 to 39 land in or near short texts; the others try values far outside
    // them.
    INTEGER Position() { return static_cast<INTEGER>(in_.Bool() ? in_.Word() : in_.Byte() % 40); }

    void MakeOwned(Slot &slot, INTEGER n, const std::string &text)
    {
        slot.Drop();
        slot.real = std::make_unique<STRING>(text.c_str(), n);
        int t = static_cast<int>(text.size());
        // The capacity is the larger of n and the text's length, plus 1: "hello" gets 6 bytes with
        // n = 2 and 9 with n = 8. The Assign below therefore always fits and counts no second
        // allocation.
        slot.model.Allocate(t < n ? n + 1 : t + 1);
        if (slot.model.buffer)
            slot.model.Assign(text);
    }

    // Rebuilds a slot through one of the constructors and sets its model to match. The old string
    // is dropped first, except in the copying form, which needs its source and builds the new
    // string beforehand.
    void Make(uint8_t form, Slot &slot, const Slot &other)
    {
        switch (form % 6) {
        case 0: {
            INTEGER n = static_cast<INTEGER>(in_.Bool() ? in_.Word() : in_.Byte() % 64);
            slot.Drop();
            slot.real = std::make_unique<STRING>(n);
            slot.model.Allocate(n + 1);
            break;
        }
        case 1: {
            std::string t = in_.Text();
            slot.Drop();
            slot.real = std::make_unique<STRING>(t.c_str());
            slot.model.Allocate(static_cast<int>(t.size()) + 1);
            if (slot.model.buffer)
                slot.model.Assign(t);
            break;
        }
        case 2: {
            std::string t = in_.Text();
            MakeOwned(slot, static_cast<INTEGER>(in_.Byte() % 80 - 2), t);
            break;
        }
        case 3: {
            // Lent: the caller's bytes are what the buffer held before.
            INTEGER n = static_cast<INTEGER>(in_.Byte() % 66 - 2);
            std::string fill = in_.Bytes();
            slot.Drop();
            // At least one byte is provided, so there is a buffer to lend even when n is -1 or -2.
            // The model then has no buffer and a capacity of 0.
            size_t size = n + 1 > 0 ? static_cast<size_t>(n + 1) : 1;
            slot.lent = std::make_unique<GuardedBuffer>(size);
            for (size_t i = 0; i < size; ++i)
                slot.lent->Data()[i] = i < fill.size() ? fill[i] : 'x';
            slot.real = std::make_unique<STRING>(n, slot.lent->Data());
            slot.model.buffer = n + 1 > 0;
            slot.model.owned = false;
            slot.model.length = 0;
            slot.model.bytes.assign(slot.lent->Data(), slot.model.buffer ? size : 0);
            if (slot.model.buffer)
                slot.model.bytes[0] = 0;
            break;
        }
        case 4: {
            if (&slot == &other)
                return;
            Model copy;
            // A copy is owned and has the source's capacity, even if the source was lent, but only
            // the text is carried over, and the bytes behind it are zeros. A source without buffer
            // asks for capacity 0, which counts no allocation.
            copy.Allocate(other.model.Capacity());
            if (copy.buffer)
                copy.Assign(other.model.Text());
            std::unique_ptr<STRING> made = std::make_unique<STRING>(*other.real);
            slot.Drop();
            slot.real = std::move(made);
            slot.model = copy;
            break;
        }
        default: {
            bool value = in_.Bool();
            slot.Drop();
            slot.real = std::make_unique<STRING>(value);
            // A copy of "True" (capacity 5) or "False" (capacity 6).
            slot.model.Allocate(value ? 5 : 6);
            if (slot.model.buffer)
                slot.model.Assign(value ? "True" : "False");
            break;
        }
        }
    }

    // Carries out one operation on the STRING and on its model, and checks any returned value
    // here; Step compares the strings afterwards. Operation 0 replaces the STRING that s refers
    // to, so s must not be used after Make.
    void Apply(uint8_t op, Slot &a, Slot &b)
    {
        STRING &s = *a.real;
        Model &m = a.model;
        // Taken before the operation runs, so that the model works with the old text when a and b
        // are the same slot.
        const std::string other = b.model.Text();
        switch (op) {
        case 0:
            Make(in_.Byte(), a, b);
            break;
        case 1:
            s = *b.real;
            if (&a != &b)
                m.Assign(other);
            break;
        case 2: {
            std::string t = in_.Text();
            s = t.c_str();
            m.Assign(t);
            break;
        }
        case 3:
            s += *b.real;
            m.Append(other);
            break;
        case 4: {
            char c = static_cast<char>(in_.Byte());
            s += c;
            m.AppendChar(c);
            break;
        }
        case 5:
        case 6: {
            // a + b or a + c into a third slot.
            Slot &out = slots_[in_.Below(kSlots)];
            const std::string left = m.Text();
            std::unique_ptr<STRING> joined;
            Model result;
            int added;
            char c = 0;
            if (op == 5) {
                joined = std::make_unique<STRING>(s + *b.real);
                added = static_cast<int>(other.size());
            } else {
                c = static_cast<char>(in_.Byte());
                joined = std::make_unique<STRING>(s + c);
                added = 1;
            }
            int sum = static_cast<int>(left.size()) + added;
            // Room is made for the whole sum up to the limit: 3 and 4 characters give n = 7 and a
            // capacity of 8. A longer sum is capped at 32766, and Append then clips the text to
            // that. A zero character counts as 1 here although it is not appended, so its result
            // has a spare byte.
            int n = sum < kMaxCapacity ? sum : kMaxCapacity - 1;
            result.Allocate(static_cast<int>(left.size()) < n ? n + 1 : static_cast<int>(left.size()) + 1);
            if (result.buffer) {
                result.Assign(left);
                if (op == 5)
                    result.Append(other);
                else
                    result.AppendChar(c);
            }
            // make_unique copies the joined string: owned, with its capacity.
            Model copied;
            // If the first allocation failed the capacity is 0, so the copy has no buffer either
            // and does not touch the countdown.
            copied.Allocate(result.Capacity());
            if (copied.buffer)
                copied.Assign(result.Text());
            out.Drop();
            out.real = std::move(joined);
            out.model = copied;
            break;
        }
        case 7: {
            INTEGER at = Position();
            char c = static_cast<char>(in_.Byte());
            s.Insert(at, c);
            m.InsertChar(at, c);
            break;
        }
        case 8: {
            INTEGER at = Position();
            s.Insert(at, *b.real);
            m.Insert(at, other);
            break;
        }
        case 9: {
            INTEGER at = Position();
            INTEGER count = Position();
            s.Delete(at, count);
            m.Delete(at, count);
            break;
        }
        case 10: {
            INTEGER at = Position();
            INTEGER count = Position();
            s.Sub(at, count, *b.real);
            if (at < 0 || count < 0 || at + count > m.length)
                break;
            std::string piece = m.Text().substr(static_cast<size_t>(at), static_cast<size_t>(count));
            // Within one string the piece moves to the front of the same buffer, where it always
            // fits, and the bytes behind the new terminator stay.
            if (&a == &b) {
                if (m.buffer) {
                    m.bytes.replace(0, piece.size(), piece);
                    m.bytes[piece.size()] = 0;
                    m.length = count;
                }
            } else {
                b.model.Clear();
                // An empty piece leaves the target cleared. Calling Append for it would ask for a
                // byte if the target had no buffer.
                if (count > 0)
                    b.model.Append(piece);
            }
            break;
        }
        case 11: {
            INTEGER at = Position();
            s.Replace(*b.real, at);
            // The argument is a copy, which needs memory when its source has a buffer.
            std::string piece = b.model.buffer && ModelAllocationFails() ? std::string() : other;
            m.Replace(piece, at);
            break;
        }
        case 12: {
            INTEGER n = static_cast<INTEGER>(in_.Bool() ? in_.Word() : in_.Byte() % 80 - 1);
            s.SetLength(n);
            m.SetLength(n);
            break;
        }
        case 13:
            s.Clear();
            m.Clear();
            break;
        case 14: {
            INTEGER got = s.TrimRight();
            int want = m.TrimRight();
            FUZZ_CHECK(got == want, step_ + ": TrimRight gave " + std::to_string(got) + ", not " + std::to_string(want));
            break;
        }
        case 15:
            s.Trim();
            m.Trim();
            break;
        case 16:
            s.Quote();
            m.Quote();
            break;
        case 17:
            s.Unquote();
            m.Unquote();
            break;
        case 18: {
            INTEGER width = static_cast<INTEGER>(in_.Bool() ? in_.Word() : in_.Byte() % 80);
            s.PadLeft(width);
            m.PadLeft(width);
            break;
        }
        case 19:
            s.Upper();
            m.Upper();
            break;
        case 20: {
            INTEGER from = Position();
            INTEGER got = s.Find(*b.real, from);
            int want = m.Find(other, from);
            FUZZ_CHECK(got == want, step_ + ": Find " + Show(other) + " from " + std::to_string(from) + " in " +
                                        Show(m.Text()) + " gave " + std::to_string(got));
            break;
        }
        case 21: {
            INTEGER from = Position();
            char c = static_cast<char>(in_.Byte());
            INTEGER got = s.Find(c, from);
            int want = m.FindChar(c, from);
            FUZZ_CHECK(got == want, step_ + ": Find char in " + Show(m.Text()) + " gave " + std::to_string(got));
            break;
        }
        case 22: {
            std::string pattern = in_.Text();
            bool got = s.Matches(pattern.c_str());
            FUZZ_CHECK(got == m.Matches(pattern), step_ + ": " + Show(m.Text()) + " against " + Show(pattern));
            break;
        }
        case 23: {
            bool got = s == *b.real;
            // Equality of STRINGs ignores the case of ASCII letters, hence the folding comparison.
            bool want = CompareModel(m.Text(), other, true) == 0;
            FUZZ_CHECK(got == want, step_ + ": " + Show(m.Text()) + " == " + Show(other));
            std::string t = in_.Text();
            got = s == t.c_str();
            want = CompareModel(m.Text(), t, true) == 0;
            FUZZ_CHECK(got == want, step_ + ": " + Show(m.Text()) + " == text " + Show(t));
            break;
        }
        case 24:
            FUZZ_CHECK(s.IsBlank() == m.IsBlank(), step_ + ": IsBlank of " + Show(m.Text()));
            FUZZ_CHECK(s.IsIdentifier() == m.IsIdentifier(), step_ + ": IsIdentifier of " + Show(m.Text()));
            FUZZ_CHECK(STRING::IsBlankText(s.Text()) == m.IsBlank(), step_ + ": IsBlankText of " + Show(m.Text()));
            break;
        case 25: {
            std::string x = in_.Text();
            std::string y = in_.Text();
            FUZZ_CHECK(Sign(STRING::Compare(x.c_str(), y.c_str())) == Sign(CompareModel(x, y, false)),
                       "Compare " + Show(x) + " with " + Show(y));
            FUZZ_CHECK(Sign(STRING::CompareNoCase(x.c_str(), y.c_str())) == Sign(CompareModel(x, y, true)),
                       "CompareNoCase " + Show(x) + " with " + Show(y));
            INTEGER from = Position();
            bool blank = true;
            // A negative start means the whole text, and a start at or past the end leaves nothing
            // to look at, which counts as blank.
            for (size_t i = from < 0 ? 0 : static_cast<size_t>(from); i < x.size(); ++i)
                blank = blank && Blank(x[i]);
            FUZZ_CHECK(STRING::IsBlankFrom(x.c_str(), from) == blank,
                       "IsBlankFrom " + Show(x) + " at " + std::to_string(from));
            break;
        }
        case 26: {
            // The copy belongs to the caller, who frees it. Null is accepted only when an
            // allocation was made to fail, so a string without a buffer must still give an empty
            // text.
            char *copy = s.Duplicate();
            if (copy != nullptr) {
                FUZZ_CHECK(std::string(copy) == m.Text(), step_ + ": Duplicate gave " + Show(copy));
                ::operator delete(copy);
            } else {
                FUZZ_CHECK(doskit_fuzz::AllocationsFail() || doskit_fuzz::OneFailed(),
                           step_ + ": Duplicate failed with memory to spare");
            }
            break;
        }
        case 27: {
            // The target has exactly the text and its terminator as room, so one byte too many
            // hits the guard. For a string without buffer only the guard is checked.
            GuardedBuffer out(static_cast<size_t>(m.length) + 1);
            memset(out.Data(), 'z', out.Size());
            s.CopyTo(out.Data());
            out.Check();
            if (m.buffer)
                FUZZ_CHECK(std::string(out.Data()) == m.Text(), step_ + ": CopyTo gave " + Show(out.Data()));
            break;
        }
        case 28: {
            // The caller writes into the buffer within its capacity, then
            // brings the length back in step as the header says.
            if (!m.buffer)
                break;
            // The write may hit the terminator, or put a zero inside the text. With "abc" in 4
            // bytes, an x at 3 is overwritten by the restored terminator, while a zero at 1
            // shortens the text to "a".
            size_t at = in_.Below(static_cast<unsigned>(m.Capacity()));
            char c = static_cast<char>(in_.Byte());
            s.Text()[at] = c;
            m.bytes[at] = c;
            s.SetLength(-1);
            m.SetLength(-1);
            break;
        }
        case 29: {
            bool value = in_.Bool();
            s.FromBoolean(value);
            m.Assign(value ? "True" : "False");
            break;
        }
        case 30: {
            // A long text in one go, to reach the limits of a capacity.
            int n = in_.Byte() * 130;
            std::string t(static_cast<size_t>(n), static_cast<char>('a' + in_.Below(26)));
            s = t.c_str();
            m.Assign(t);
            break;
        }
        case 31: {
            bool got = false;
            bool gotOk = s.ToBoolean(got);
            bool isTrue = CompareModel(m.Text(), "True", true) == 0;
            bool isFalse = CompareModel(m.Text(), "False", true) == 0;
            // The value is compared only when the conversion reports success.
            FUZZ_CHECK(gotOk == (isTrue || isFalse) && (!gotOk || got == isTrue), step_ + ": ToBoolean of " + Show(m.Text()));
            break;
        }
        case 32: {
            uint32_t value = in_.Long();
            s.FromBase32(value);
            // Seven digits of 5 bits cover the 32 bits of the value. They are filled from the
            // right, so 33 becomes "0000011".
            std::string digits(7, '0');
            for (int i = 6; i >= 0; --i) {
                digits[static_cast<size_t>(i)] = "0123456789ABCDEFGHIJKLMNOPQRSTUV"[value % 32];
                value >>= 5;
            }
            m.Assign(digits);
            break;
        }
        case 33: {
            s.NextBase32();
            const char *alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
            int i = m.length - 1;
            // Counts up from the last character and carries to the left: "1V" becomes "20". A
            // character outside the alphabet is set to 0 and carries as well, so "A-" becomes
            // "B0". Lower case is folded, so "a" becomes "B".
            for (; i >= 0; --i) {
                char &c = m.bytes[static_cast<size_t>(i)];
                // The test for zero is needed because strchr would find the alphabet's own
                // terminator, and at[1] would then lie past its end.
                const char *at = c != 0 ? strchr(alphabet, static_cast<char>(Fold(static_cast<unsigned char>(c)))) : nullptr;
                if (at != nullptr && at[1] != 0) {
                    c = at[1];
                    break;
                }
                c = '0';
            }
            if (i < 0)
                m.AppendChar('0');
            break;
        }
        case 34: {
            // Self-application: the string as its own argument.
            INTEGER at = Position();
            switch (in_.Below(4)) {
            case 0: {
                std::string old = m.Text();
                s.Insert(at, s);
                m.Insert(at, old);
                break;
            }
            case 1: {
                std::string old = m.Text();
                s += s;
                m.Append(old);
                break;
            }
            case 2: {
                // As in operation 11, the argument is a copy of its own and may come out empty.
                std::string old = m.buffer && ModelAllocationFails() ? std::string() : m.Text();
                s.Replace(s, at);
                m.Replace(old, at);
                break;
            }
            default: {
                // Assigning a string to itself must change nothing, so the model is left alone.
                const STRING &same = s;
                s = same;
                break;
            }
            }
            break;
        }
        case 35: {
            // Building a text one character at a time, as a caller that
            // made room first would.
            std::string t = in_.Text();
            // Each character that finds the buffer full is an allocation of its own, so one
            // failure can drop a character from the middle: "xyz" added to a full owned "ab", with
            // the second allocation failing, gives "abxz".
            for (char c : t) {
                s += c;
                m.AppendChar(c);
            }
            break;
        }
        default: {
            bool ok = true;
            bool wantOk = true;
            char c = static_cast<char>(in_.Byte());
            s.AppendIfRoom(c, ok);
            // This append does not grow the buffer, and it reports failure for a zero character
            // too. In 5 bytes it accepts a fourth character but not a fifth.
            if (c != 0 && m.length + 1 < m.Capacity())
                m.AppendChar(c);
            else
                wantOk = false;
            FUZZ_CHECK(ok == wantOk, step_ + ": AppendIfRoom");
            break;
        }
        }
    }

    // The order matters: presence and capacity must agree before the buffer is read over its full
    // capacity. The last two checks hold the model to its own rules, and since the buffers are
    // equal by then, they cover the STRING as well.
    void Compare(const Slot &slot, int index)
    {
        const STRING &s = *slot.real;
        const Model &m = slot.model;
        if (slot.lent)
            slot.lent->Check();
        std::string where = step_ + ", string " + std::to_string(index) + ": model " + Show(m.Text()) + " capacity " + std::to_string(m.Capacity()) +
                            (m.owned ? " owned" : " lent");
        FUZZ_CHECK((s.Text() != nullptr) == m.buffer, where + ", buffer " + (s.Text() ? "present" : "missing"));
        FUZZ_CHECK(s.Capacity() == m.Capacity(), where + ", capacity " + std::to_string(s.Capacity()));
        FUZZ_CHECK(s.Length() == m.length, where + ", length " + std::to_string(s.Length()));
        FUZZ_CHECK(s.Owned() == m.owned, where + ", ownership differs");
        if (!m.buffer)
            return;
        std::string real(s.Text(), static_cast<size_t>(s.Capacity()));
        FUZZ_CHECK(real == m.bytes, where + ", buffer " + Show(real) + ", model buffer " + Show(m.bytes));
        FUZZ_CHECK(m.length < m.Capacity() && m.bytes[static_cast<size_t>(m.length)] == 0, where + ": no terminator");
        FUZZ_CHECK(m.Text().find('\0') == std::string::npos, where + ": a zero byte inside the text");
    }
};

} // namespace

// Every choice comes from the input, and the countdown is back at -1 after each step, so the same
// bytes repeat the same run. The limit of 4000 steps bounds the time a long input can take.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    Run run(in);
    for (int steps = 0; steps < 4000 && !in.Empty(); ++steps)
        run.Step();
    return 0;
}
