// Drive letters and drive numbers: A is 1. Nothing is validated.
#include "paths/PathName.h"
#include "platform/Ascii.h"

INTEGER PathName::DriveNumber(char letter)
{
    int c = static_cast<signed char>(doskit::ascii::ToUpper(letter));
    return static_cast<INTEGER>(c - 64);
}

INTEGER PathName::DriveNumber() const
{
    // An empty path's first character is its terminator.
    return DriveNumber(length > 0 ? text[0] : '\0');
}

char PathName::DriveLetter(INTEGER number)
{
    return static_cast<char>(number + 64);
}

char PathName::DriveLetter() const
{
    return length > 0 ? text[0] : '\0';
}

void PathName::SetDrive(INTEGER number)
{
    const char prefix[3] = {DriveLetter(number), ':', '\0'};
    *this = prefix;
}

void PathName::SetDrive(const char *letter)
{
    const char prefix[3] = {letter != nullptr ? letter[0] : '\0', ':', '\0'};
    *this = prefix;
}
