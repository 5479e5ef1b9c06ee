// Running out of memory at every allocation a service makes: the service
// fails with 8 and leaves the files as they were, or succeeds; nothing
// leaks (the sanitizer build checks) and nothing is left half done.
#include "HostedFixture.h"

#include "support/FailingAllocator.h"

#include <string.h>

using namespace doskit;
using doskit_test::HostedDos;

namespace {

// The folder's long name is seen only under an alias, so steps that go through it also cover the
// allocations of an alias lookup.
class OutOfMemory : public HostedDos {
protected:
    void SetUp() override
    {
        HostedDos::SetUp();
        MakeHostFile('C', "Some Folder/a long file name.text", "content");
        MakeHostFile('C', "Some Folder/SHORT.TXT", "short");
        MakeHostFile('C', "PLAIN.TXT", "plain");
    }

    // Runs `step` with the first n allocations succeeding, n = 0, 1, ... until
    // it succeeds; every failure before must be error 8 with `unchanged` true.
    template <typename Step, typename Unchanged>
    void Sweep(const char *what, Step step, Unchanged unchanged)
    {
        SCOPED_TRACE(what);
        for (int allowed = 0; allowed < 2000; ++allowed) {
            dos::Registers r;
            {
                // The limit lasts only for this inner block. The checks below build strings of
                // their own and must be able to allocate.
                doskit_test::FailingAllocations failing(allowed);
                r = step();
            }
            // What the successful run changed stays in place for the sweeps that follow.
            if (!r.carry)
                return;
            std::string open;
            // Moving by 0 from the current position changes nothing and succeeds only on an open
            // handle. The list only adds detail to the failure message.
            for (int h = 0; h < 20; ++h)
                if (!dos::MoveFilePointer(h, 1, 0).carry)
                    open += std::to_string(h) + " ";
            // A failed assertion returns from Sweep alone; the calling test goes on with its next
            // sweep.
            ASSERT_EQ(r.ax, kNotEnoughMemory) << "after " << allowed << " allocations" << open;
            ASSERT_TRUE(unchanged()) << "after " << allowed << " allocations";
        }
        FAIL() << "never succeeded";
    }
};

TEST_F(OutOfMemory, EveryServiceFailsCleanly)
{
    auto always = [] { return true; };
    Sweep("open", [] {
        dos::Registers r = dos::ExtendedOpen("C:\\PLAIN.TXT", kAccessRead | kShareDenyNone, 0, kOpenExisting);
        if (!r.carry)
            dos::CloseHandle(r.ax);
        return r;
    }, always);
    Sweep("create", [] {
        // Create-new refuses an existing file, so one left over from a failed round would also
        // show up as an error other than 8.
        dos::Registers r = dos::ExtendedOpen("C:\\NEW.TXT", kAccessReadWrite | kShareDenyNone, 0x02, kCreateNew);
        if (!r.carry)
            dos::CloseHandle(r.ax);
        return r;
    }, [this] { return !HostExists(Host('C', "NEW.TXT")); });
    Sweep("make a folder", [] { return dos::MakeDirectory("C:\\NEWDIR"); },
          [this] { return !HostExists(Host('C', "NEWDIR")); });
    std::string alias;
    {
        dos::FindRecord record;
        dos::SetTransferAddress(&record);
        ASSERT_FALSE(dos::FindFirst("C:\\*.*", kAttrDirectory).carry);
        // r starts with carry clear, so the entry from the first search is examined before the
        // next one overwrites it.
        for (dos::Registers r = {}; !r.carry; r = dos::FindNext())
            if (strchr(record.name, '~') != nullptr)
                alias = record.name;
        ASSERT_FALSE(alias.empty());
    }
    std::string inside = "C:\\" + alias + "\\*.*";
    Sweep("find", [&inside] {
        // Static, because DOS keeps the transfer address after the step returns.
        static dos::FindRecord record;
        dos::SetTransferAddress(&record);
        dos::Registers r = dos::FindFirst(inside.c_str(), kAttrHidden | kAttrSystem | kAttrDirectory);
        while (!r.carry)
            r = dos::FindNext();
        // A full walk ends with "no more files", which counts as success here; another error, such
        // as 8, goes to Sweep as it is.
        return r.ax == kNoMoreFiles ? dos::Registers{} : r;
    }, always);
    std::string from = "C:\\" + alias + "\\SHORT.TXT";
    Sweep("rename", [&from] { return dos::Rename(from.c_str(), "C:\\MOVED.TXT"); },
          [this] { return HostExists(Host('C', "Some Folder/SHORT.TXT")) && !HostExists(Host('C', "MOVED.TXT")); });
    Sweep("attributes", [] { return dos::SetAttributes("C:\\MOVED.TXT", 0x21); }, always);
    std::string folder = "C:\\" + alias;
    // Until the change succeeds, C must stay at its root, which reads as an empty path.
    Sweep("change directory", [&folder] { return dos::ChangeDirectory(folder.c_str()); }, [] {
        char current[64];
        dos::GetCurrentDirectory(3, current);
        return current[0] == '\0';
    });
    Sweep("delete", [] { return dos::DeleteFile("C:\\PLAIN.TXT"); },
          [this] { return HostExists(Host('C', "PLAIN.TXT")); });
    // SetDrives gives only true or false, so a failure is turned into carry with error 8, the form
    // Sweep checks.
    Sweep("drive table", [this] { return SetDrives(table_.c_str()) ? dos::Registers{} : dos::Registers{true, 8, 0, 0, 0}; },
          always);
}

} // namespace
