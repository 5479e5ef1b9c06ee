// A disk that cannot take a write whole: under a file-size limit (RLIMIT_FSIZE,
// SIGXFSZ ignored) the writes of DiskFile and of STRING in files report the
// failure, and the bytes written before it stay as they were.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "doskit.h"

namespace {

const rlim_t kLimit = 64;   // bytes a file may hold

class DiskFull : public testing::Test {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/doskit-diskfull-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(folder));
        folder_ = folder;
        ASSERT_TRUE(doskit::MapDrive('F', folder, doskit::DriveKind::Fixed, nullptr));
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &oldLimit_));
    }
    void TearDown() override
    {
        file.Close();
        Unlimit();
        signal(SIGXFSZ, oldHandler_);
        doskit::UnmapDrive('F');
        unlink((folder_ + "/FULL.BIN").c_str());
        rmdir(folder_.c_str());
    }

    // Opens a new file that already holds prefix, then lets it grow to kLimit bytes.
    void OpenWith(const std::string &prefix)
    {
        ASSERT_EQ(0, file.Create(doskit::kAccessReadWrite | doskit::kShareDenyNone));
        ASSERT_TRUE(file.WriteExact(prefix.data(), static_cast<uint16_t>(prefix.size())));
        rlimit limit = oldLimit_;
        limit.rlim_cur = kLimit;
        ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limit));
    }
    void Unlimit() { setrlimit(RLIMIT_FSIZE, &oldLimit_); }

    // The file's bytes on the host, after the limit is lifted and ours closed.
    std::string HostBytes()
    {
        file.Close();
        Unlimit();
        std::ifstream in(folder_ + "/FULL.BIN", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    DiskFile file{"F:\\FULL.BIN"};

private:
    std::string folder_;
    rlimit oldLimit_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

const std::string kPrefix(50, 'p');   // leaves 14 bytes of room

} // namespace

TEST_F(DiskFull, WriteExactReportsAShortWrite)
{
    OpenWith(kPrefix);
    EXPECT_FALSE(file.WriteExact(std::string(20, 'x').data(), 20));
    EXPECT_FALSE(file.WriteExact("y", 1));   // now not one byte fits
    const std::string bytes = HostBytes();
    ASSERT_GE(bytes.size(), kPrefix.size());
    EXPECT_LE(bytes.size(), kLimit);
    EXPECT_EQ(kPrefix, bytes.substr(0, kPrefix.size()));
    EXPECT_EQ(std::string(bytes.size() - kPrefix.size(), 'x'), bytes.substr(kPrefix.size()));
}

TEST_F(DiskFull, WriteReportsWhatWentOut)
{
    OpenWith(kPrefix);
    uint16_t done = 0;
    const uint16_t result = file.Write(std::string(20, 'x').data(), 20, done);
    EXPECT_TRUE(result != 0 || done < 20) << "result " << result << ", done " << done;
    EXPECT_EQ(result, file.lastError);
    EXPECT_EQ(kPrefix + std::string(done, 'x'), HostBytes());
}

TEST_F(DiskFull, StringWritersReportAWriteThatDidNotFit)
{
    struct Case {
        const char *label;
        std::string prefix;
        INTEGER (*write)(const STRING &, DiskFile &);
        const char *text;
    } cases[] = {
        {"text too long", kPrefix, [](const STRING &s, DiskFile &f) { return s.WriteText(f); },
         "twenty characters!!!"},
        {"line end does not fit", std::string(63, 'p'),
         [](const STRING &s, DiskFile &f) { return s.WriteLine(f); }, "t"},
        {"line text does not fit", kPrefix, [](const STRING &s, DiskFile &f) { return s.WriteLine(f); },
         "twenty characters!!!"},
        {"counted characters do not fit", kPrefix,
         [](const STRING &s, DiskFile &f) { return s.WriteCounted(f); }, "twelve chars"},
        {"counted length does not fit", std::string(63, 'p'),
         [](const STRING &s, DiskFile &f) { return s.WriteCounted(f); }, "ab"},
        {"counted terminator does not fit", std::string(59, 'p'),
         [](const STRING &s, DiskFile &f) { return s.WriteCounted(f); }, "abc"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        OpenWith(c.prefix);
        EXPECT_EQ(1, c.write(STRING(c.text), file));
        const std::string bytes = HostBytes();
        ASSERT_GE(bytes.size(), c.prefix.size());
        EXPECT_LE(bytes.size(), kLimit);
        EXPECT_EQ(c.prefix, bytes.substr(0, c.prefix.size()));
    }
}

// What fits is written and reported as written, right up to the limit.
TEST_F(DiskFull, WritesThatFitSucceedUpToTheLimit)
{
    OpenWith(std::string(57, 'p'));
    EXPECT_EQ(0, STRING("abc").WriteCounted(file));   // 6 bytes: 63
    EXPECT_EQ(0, STRING("z").WriteText(file));        // 64
    EXPECT_EQ(std::string(57, 'p') + std::string("\3\0abc\0z", 7), HostBytes());
}
