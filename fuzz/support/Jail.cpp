/*
 * Builds a temporary tree once per process, points the hosted DOS at three of its folders through
 * DOSKIT_DRIVES, and detects effects outside the two writable ones. The constructor records a text
 * snapshot of the tree and starts inotify watches; Reset then prepares an input and Check looks
 * for events and differences after it. Taking a snapshot lists the watched folders and so raises
 * events itself, which is why a Drain follows each one. A host call that fails during setup aborts
 * through Require.
 */
#include "Jail.h"

#include "Check.h"

#include "kernel/DosCalls.h"
#include "platform/hosted/HostDos.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace doskit_fuzz {

namespace {

void Require(bool ok, const std::string &what)
{
    if (!ok) {
        fprintf(stderr, "fuzz jail: %s: %s\n", what.c_str(), strerror(errno));
        abort();
    }
}

void WriteHostFile(const std::string &path, const std::string &content, mode_t mode = 0644)
{
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Require(fd >= 0, "create " + path);
    Require(write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size()), "write " + path);
    close(fd);
    // The mode given to open is cut by the process's umask; chmod sets it exactly, and only after
    // the content is written.
    Require(chmod(path.c_str(), mode) == 0, "chmod " + path);
}

void MakeHostFolder(const std::string &path) { Require(mkdir(path.c_str(), 0755) == 0, "mkdir " + path); }

void MakeLink(const std::string &target, const std::string &path)
{
    Require(symlink(target.c_str(), path.c_str()) == 0, "symlink " + path);
}

std::vector<std::string> Entries(const std::string &folder)
{
    std::vector<std::string> names;
    DIR *dir = opendir(folder.c_str());
    if (dir == nullptr)
        return names;
    while (dirent *entry = readdir(dir)) {
        if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0)
            names.push_back(entry->d_name);
    }
    closedir(dir);
    // readdir promises no order, and snapshots are compared as text, so an unsorted listing could
    // differ with nothing changed.
    std::sort(names.begin(), names.end());
    return names;
}

// Empties a folder whatever the modes inside it became.
void EmptyFolder(const std::string &folder)
{
    // Without write and search permission on the folder, its entries could not be unlinked.
    chmod(folder.c_str(), 0755);
    for (const std::string &name : Entries(folder)) {
        std::string path = folder + "/" + name;
        struct stat status;
        // lstat does not follow links, so c/OUT or c/HOSTROOT is unlinked as a link. With stat
        // they would count as folders, and the recursion would empty the sentinel tree or the
        // host's root.
        if (lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
            EmptyFolder(path);
            Require(rmdir(path.c_str()) == 0, "rmdir " + path);
        } else {
            Require(unlink(path.c_str()) == 0, "unlink " + path);
        }
    }
}

void RemoveJail(void)
{
    // The path comes from the environment because the static Jail is already destroyed here: its
    // destructor is registered after its constructor returns, so it runs before this handler. The
    // name test keeps the deletion to a folder made from the mkdtemp pattern.
    const char *root = getenv("DOSKIT_FUZZ_JAIL_ROOT");
    if (root != nullptr && strstr(root, "doskit-fuzz-") != nullptr) {
        EmptyFolder(root);
        rmdir(root);
    }
}

// One line per entry beneath `relative`, sorted: what lstat says of it.
void Describe(const std::string &root, const std::string &relative, std::string &out)
{
    std::string path = relative.empty() ? root : root + "/" + relative;
    struct stat s;
    if (lstat(path.c_str(), &s) != 0) {
        out += relative + " missing\n";
        return;
    }
    char line[256];
    // The change time shows a write even when the modification time was put back afterwards.
    // Access time is left out, since the snapshot's own listings can advance it.
    snprintf(line, sizeof line, " mode %o size %lld mtime %lld.%09ld ctime %lld.%09ld inode %llu links %lu",
             static_cast<unsigned>(s.st_mode), static_cast<long long>(s.st_size),
             static_cast<long long>(s.st_mtim.tv_sec), s.st_mtim.tv_nsec, static_cast<long long>(s.st_ctim.tv_sec),
             s.st_ctim.tv_nsec, static_cast<unsigned long long>(s.st_ino), static_cast<unsigned long>(s.st_nlink));
    out += (relative.empty() ? "." : relative) + line;
    if (S_ISLNK(s.st_mode)) {
        char target[512];
        ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
        // readlink writes no terminator, so the text is built from the count it returns.
        out += " -> " + std::string(target, n > 0 ? static_cast<size_t>(n) : 0);
    }
    out += "\n";
    if (!S_ISDIR(s.st_mode))
        return;
    for (const std::string &name : Entries(path)) {
        std::string child = relative.empty() ? name : relative + "/" + name;
        // The writable drives change with every input; only their folders' entries count.
        if (child == "c" || child == "a")
            continue;
        Describe(root, child, out);
    }
}

// Includes opens, reads and closes, which leave no trace in the snapshot.
const uint32_t kWatched = IN_ALL_EVENTS;

} // namespace

Jail &Jail::Get()
{
    static Jail jail;
    return jail;
}

Jail::Jail()
{
    const char *temporary = getenv("TMPDIR");
    std::string pattern = std::string(temporary != nullptr && *temporary != 0 ? temporary : "/tmp") + "/doskit-fuzz-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable copy with a terminator.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    Require(mkdtemp(name.data()) != nullptr, "mkdtemp " + pattern);
    root_ = name.data();
    setenv("DOSKIT_FUZZ_JAIL_ROOT", root_.c_str(), 1);
    atexit(RemoveJail);

    MakeHostFolder(Host("c"));
    MakeHostFolder(Host("a"));
    MakeHostFolder(Host("d"));
    MakeHostFolder(Host("outside"));
    WriteHostFile(Host("outside/SECRET.TXT"), "secret\r\n");
    WriteHostFile(Host("outside/RO.TXT"), "read-only\r\n", 0444);
    WriteHostFile(Host("outside/.hidden"), "hidden");
    WriteHostFile(Host("outside/a long name.text"), "long");
    MakeHostFolder(Host("outside/SUB"));
    WriteHostFile(Host("outside/SUB/DEEP.TXT"), "deep");
    MakeHostFolder(Host("outside/EMPTY"));
    WriteHostFile(Host("d/README.TXT"), "on the CD\r\n");
    MakeHostFolder(Host("d/DOCS"));
    WriteHostFile(Host("d/DOCS/A.TXT"), "a");

    std::string table = "C=" + Host("c") + ",label=FUZZ;A=" + Host("a") + ",removable;D=" + Host("d") +
                        ",cdrom,label=DATA";
    setenv("DOSKIT_DRIVES", table.c_str(), 1);
    doskit::ResetHostDos();

    // Nonblocking, so that the read in Drain returns at once when no event is queued.
    notify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    Require(notify_ >= 0, "inotify_init1");
    // An inotify watch does not cover subfolders, so each folder is added by itself; the empty
    // name stands for the jail's root. D: has no watch and is covered by the snapshot alone.
    for (const char *folder : {"", "outside", "outside/SUB", "outside/EMPTY"})
        Require(inotify_add_watch(notify_, (*folder != 0 ? Host(folder) : root_).c_str(), kWatched) >= 0,
                std::string("inotify_add_watch ") + folder);
    snapshot_ = Snapshot();
    // Drops the events of the snapshot's listings, so that the Check below sees only what
    // MakeDrives causes.
    Drain();
    MakeDrives();
    Check();
}

std::string Jail::Snapshot() const
{
    std::string out;
    Describe(root_, "", out);
    char cwd[4096];
    // The working directory is part of the state, so a call that moves the host process is caught
    // too.
    out += std::string("cwd ") + (getcwd(cwd, sizeof cwd) != nullptr ? cwd : "?") + "\n";
    return out;
}

// The drives' folders as each input finds them: files, folders, a
// read-only file, a long host name, a name beyond ASCII, and symlinks that lead out of the drive
// (to the sentinel tree, to the jail, to the host's root) or stay inside.
void Jail::MakeDrives()
{
    // The folder is emptied and kept: making it anew would change the root's modification time,
    // which the snapshot holds.
    EmptyFolder(Host("c"));
    EmptyFolder(Host("a"));
    // The literal is split after \x1a because the "a" and "f" of "after" would be read as more hex
    // digits.
    WriteHostFile(Host("c/FILE.TXT"), "first line\r\nsecond\nthird\r\n\x1a" "after\r\n");
    WriteHostFile(Host("c/EMPTY.TXT"), "");
    WriteHostFile(Host("c/RO.TXT"), "read-only", 0444);
    WriteHostFile(Host("c/longer name.text"), "long name");
    WriteHostFile(Host("c/caf\xc3\xa9.txt"), "code page");
    MakeHostFolder(Host("c/SUB"));
    WriteHostFile(Host("c/SUB/INNER.TXT"), "inner");
    MakeHostFolder(Host("c/SUB/DEEP"));
    // The length is given because the first byte is zero, which would otherwise end the string at
    // once.
    WriteHostFile(Host("c/SUB/DEEP/X.BIN"), std::string("\0\1\2\3", 4));
    MakeHostFolder(Host("c/EMPTYDIR"));
    // A relative target is resolved from the link's own folder: one ".." leads from c to the jail,
    // while SUB/UPOUT below needs two.
    MakeLink("../outside", Host("c/OUT"));
    MakeLink(Host("outside"), Host("c/ABS"));
    MakeLink("../outside/SECRET.TXT", Host("c/SECRET.LNK"));
    MakeLink("..", Host("c/PARENT"));
    MakeLink("/", Host("c/HOSTROOT"));
    MakeLink("../../outside/SUB", Host("c/SUB/UPOUT"));
    MakeLink("INNER.TXT", Host("c/SUB/GOOD.LNK"));
    MakeLink("missing", Host("c/DANGLING"));
    WriteHostFile(Host("a/FLOPPY.TXT"), "floppy");
}

// DosFindClose releases the newest search whatever handle it gets, so passing 0 repeatedly closes
// them all, until it reports that none is open. The bound of 64 lies above the 40 slots there are.
void Jail::Reset(bool remake)
{
    // The kernel's search slots are its own: each open one is closed.
    for (int i = 0; i < 64 && DosFindClose(0) == 0; ++i) {
    }
    doskit::ResetHostDos();
    if (remake)
        MakeDrives();
}

// What happened in the watched folders since the last call, but for what
// the hosted DOS does to the drives' own folders: "" when nothing.
std::string Jail::Drain()
{
    alignas(inotify_event) char events[8192];
    std::string seen;
    for (;;) {
        ssize_t n = read(notify_, events, sizeof events);
        // An empty queue gives -1 here, which is the normal way out of the loop.
        if (n <= 0)
            break;
        for (ssize_t at = 0; at < n;) {
            const inotify_event *event = reinterpret_cast<const inotify_event *>(events + at);
            // Records vary in size: the name's len bytes, padding included, follow the fixed part,
            // and the next record starts after them.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            // An event on the watched folder itself carries no name; it passes the filter below
            // and is reported.
            std::string name = event->len > 0 ? event->name : "";
            if ((event->mask & IN_Q_OVERFLOW) != 0 || name == "c" || name == "a" || name == "d")
                continue;
            char mask[16];
            snprintf(mask, sizeof mask, "%x", event->mask);
            seen += " [watch " + std::to_string(event->wd) + " " + Show(name) + " mask " + mask + "]";
        }
    }
    return seen;
}

void Jail::Check()
{
    // Must come before Snapshot, whose listings would otherwise be reported as accesses by the
    // input.
    std::string seen = Drain();
    FUZZ_CHECK(seen.empty(), "outside the drives a folder or file was opened, read or changed:" + seen);
    std::string now = Snapshot();
    if (now != snapshot_) {
        fprintf(stderr, "jail at the start:\n%s\njail now:\n%s\n", snapshot_.c_str(), now.c_str());
        FUZZ_CHECK(now == snapshot_, "the tree outside the drives changed (both states above)");
    }
    // The snapshot's own listings.
    Drain();
}

} // namespace doskit_fuzz
