// Shortening a path for display.
#include "paths/PathName.h"
#include "paths/PathText.h"

using doskit::AppendChars;

namespace {

const INTEGER kLeading = 3;
const int kLongestTrailing = 255;

} // namespace

void PathName::Abbreviate(STRING &output, INTEGER width) const
{
    if (doskit::SameString(output, *this)) {
        doskit::PathCopy copy(*this);
        if (copy.Made())
            copy.Path().Abbreviate(output, width);
        return;
    }
    output.Clear();
    if (length <= width) {
        AppendChars(output, text, length);
        return;
    }
    // A path shorter than three characters (only with a width below 2)
    // gives what it has, then "...".
    INTEGER leading = length < kLeading ? length : kLeading;
    // In int: width - 12 must not wrap for the extreme widths.
    int trailing = static_cast<int>(width) - 12;
    if (trailing < 0)
        trailing = 0;
    int kept = trailing < kLongestTrailing ? trailing : kLongestTrailing;
    doskit::Reserve(output, leading + 3 + kept);
    AppendChars(output, text, leading);
    AppendChars(output, "...", 3);
    // length > width > trailing, so the trailing piece starts inside the text.
    AppendChars(output, text + (length - trailing), static_cast<INTEGER>(kept));
}
