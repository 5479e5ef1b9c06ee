/*
 * Gives each test a private set of DOS drives backed by host folders. Setting up makes a fresh
 * temporary folder, puts one subfolder in it per drive and hands the drive table to the library;
 * tearing down resets the library and removes the tree. The helpers in between prepare host files
 * behind the library's back, open files through it, or run a body in a forked child that builds
 * its own state from the same table.
 */
#include "ChildProcess.h"
#include "HostedFixture.h"

#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace doskit_test {

namespace {
void MakeFolders(const std::string &path)
{
    // The search starts at 1 to skip the leading slash: "/t/c/SUB" makes "/t", "/t/c" and then the
    // whole path. Results of mkdir are ignored because the upper folders usually exist already.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0777);
    mkdir(path.c_str(), 0777);
}

void RemoveTree(const std::string &path)
{
    // A folder without write permission would keep rm from emptying it, so permissions are
    // restored first. The semicolon makes the status that of rm alone.
    std::string command = "chmod -R u+w '" + path + "' 2>/dev/null; rm -rf '" + path + "'";
    if (system(command.c_str()) != 0)
        ADD_FAILURE() << "could not remove " << path;
}
} // namespace

void HostedDos::SetUp()
{
    const char *tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/doskit-hosted-XXXXXX";
    // mkdtemp overwrites the X's in place, so it needs the string's own writable buffer, and the
    // result points into it.
    char *made = mkdtemp(&pattern[0]);
    ASSERT_NE(made, nullptr);
    base_ = made;
    for (const char *drive : {"c", "a", "d", "n", "outside"})
        MakeFolders(base_ + "/" + drive);
    std::string &table = table_;
    table = "C=" + base_ + "/c,label=HOSTTEST;A=" + base_ + "/a,removable;D=" + base_ +
                        "/d,cdrom,label=DATA;N=" + base_ + "/n,network";
    ASSERT_TRUE(doskit::SetDrives(table.c_str()));
}

void HostedDos::TearDown()
{
    doskit::ResetHostDos();
    // The base is still empty if SetUp failed before assigning it; then there is no tree to
    // remove.
    if (!base_.empty())
        RemoveTree(base_);
}

std::string HostedDos::Host(char drive, const std::string &relative) const
{
    std::string folder = base_ + "/" + static_cast<char>(tolower(drive));
    return relative.empty() ? folder : folder + "/" + relative;
}

void HostedDos::MakeHostFile(char drive, const std::string &relative, const std::string &content)
{
    std::string path = Host(drive, relative);
    size_t slash = path.rfind('/');
    MakeFolders(path.substr(0, slash));
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    close(fd);
}

void HostedDos::MakeHostFolder(char drive, const std::string &relative)
{
    MakeFolders(Host(drive, relative));
}

bool HostedDos::HostExists(const std::string &path) const
{
    struct stat status;
    return lstat(path.c_str(), &status) == 0;
}

doskit::dos::Registers HostedDos::Open(const char *path, uint16_t mode, uint16_t action)
{
    return doskit::dos::ExtendedOpen(path, mode, 0, action);
}

doskit::dos::Registers HostedDos::Create(const char *path, uint16_t attributes, uint16_t mode)
{
    return doskit::dos::ExtendedOpen(path, mode, attributes, doskit::kCreateOrReplace);
}

uint16_t HostedDos::MustOpen(const char *path, uint16_t mode, uint16_t action)
{
    doskit::dos::Registers r = doskit::dos::ExtendedOpen(path, mode, 0, action);
    EXPECT_FALSE(r.carry) << path << " gave error " << r.ax;
    // After a failure the test goes on with 0xFFFF in place of a handle.
    return r.carry ? 0xFFFF : r.ax;
}

int HostedDos::InChild(int (*body)(void *), void *context)
{
    // Output still buffered here would be copied into the child and could appear twice.
    fflush(nullptr);
    pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // What the parent's handles hold is the parent's; the child starts afresh.
        doskit::ResetHostDos();
        if (!doskit::SetDrives(table_.c_str()))
            _exit(255);
        // _exit skips the exit handlers and static destructors inherited from the parent. Only the
        // low eight bits of the result reach it, and 255 is taken for a failed setup.
        _exit(body(context));
    }
    int status = WaitForChild(child);
    return status == 255 ? -1 : status;
}

std::string Describe(const doskit::dos::Registers &registers)
{
    return std::string(registers.carry ? "error " : "ok ") + std::to_string(registers.ax);
}

} // namespace doskit_test
