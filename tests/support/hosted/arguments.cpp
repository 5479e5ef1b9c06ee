#include "support/Arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace doskit_test {
namespace {

// GoogleTest keeps the arguments main gave it; they are copied once into a
// vector of texts that lives as long as the program.
char **Vector(int *count)
{
    static std::vector<std::string> texts;
    static std::vector<char *> pointers;
    if (pointers.empty()) {
        texts = testing::internal::GetArgvs();
        for (std::string &text : texts)
            pointers.push_back(&text[0]);
        pointers.push_back(nullptr);
    }
    *count = static_cast<int>(texts.size());
    return pointers.data();
}

} // namespace

int ArgumentCount()
{
    int count;
    Vector(&count);
    return count;
}

char **ArgumentVector()
{
    int count;
    return Vector(&count);
}

bool StartedWithArgsFile() { return false; }

} // namespace doskit_test
