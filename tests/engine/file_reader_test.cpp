/*
 * Checks ReadFileChecked against real files: the text it returns for what it can read, and the
 * exact reason it reports for what it refuses. The fixture makes an empty directory before a test
 * and removes it afterwards, and tests plant something at one name in it and read that name.
 * Refusals that differ only in what is planted and in the limit are rows of a table run through
 * one parameterised test. The permission test reads in a child process, which sends its result
 * back through a pipe.
 */
#include "engine/file_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace tide::engine {
namespace {

namespace fs = std::filesystem;

// The process id and the test's name go into the path, so tests running at the same time in
// several processes do not share a directory.
struct FileReaderTest : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("tide-reader-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Built from `dir`, so it must stay declared after it: members are initialised in that order.
  fs::path file = dir / "settings.json";
  FileReaderTest() {
    fs::remove_all(dir);
    // A parameterised test's name holds a slash, as in "WithTheReason/Missing", so there can be
    // two levels to create.
    fs::create_directories(dir);
  }
  ~FileReaderTest() override { fs::remove_all(dir); }
  // The temporary stream is closed at the end of the statement, so the text is in the file before
  // a test reads it.
  void Write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
};

TEST_F(FileReaderTest, ReadsAWholeFileWithSpareRoomPastIt) {
  const std::string text = std::string(100000, 'x') + "\n{\"a\":1}";
  Write(text);
  const FileText got = ReadFileChecked(file, kFileReadLimit, 64);
  ASSERT_TRUE(got.read) << got.problem;
  EXPECT_EQ(got.text, text);
  // The text is 100008 bytes, so the string must have room for at least 100072.
  EXPECT_GE(got.text.capacity(), text.size() + 64);
  EXPECT_TRUE(got.problem.empty());
}

TEST_F(FileReaderTest, ReadsAnEmptyFileAndOneExactlyAtTheLimit) {
  Write("");
  EXPECT_TRUE(ReadFileChecked(file).read);
  Write("12345");
  // The limit is inclusive: 5 bytes pass a limit of 5, while the OverTheLimit case below is
  // refused with 6.
  const FileText got = ReadFileChecked(file, 5);
  ASSERT_TRUE(got.read) << got.problem;
  EXPECT_EQ(got.text, "12345");
}

// Whatever is at the name, the read returns at once with the reason, and never throws.
struct Refusal {
  const char* name;
  // Runs before the read, when nothing is at `file` yet; `dir` is for a case that needs a second
  // path.
  std::function<void(const fs::path& file, const fs::path& dir)> plant;
  std::size_t limit;
  const char* problem;
  bool missing;
};

// The case's name, not its bytes: test names stay the same from build to build.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class FileReaderRefuses : public FileReaderTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(FileReaderRefuses, WithTheReason) {
  GetParam().plant(file, dir);
  FileText got;
  EXPECT_NO_THROW(got = ReadFileChecked(file, GetParam().limit));
  EXPECT_FALSE(got.read);
  EXPECT_TRUE(got.text.empty());
  EXPECT_EQ(got.problem, GetParam().problem);
  EXPECT_EQ(got.missing, GetParam().missing);
}

// Links are judged by their target, so a dangling one counts as missing. Opening a pipe that has
// no writer normally blocks, and /dev/zero never ends, so a reader that did not check the kind of
// file first could hang here.
const Refusal kRefusals[] = {
    {"Missing", [](const fs::path&, const fs::path&) {}, kFileReadLimit, "does not exist", true},
    {"Folder", [](const fs::path& f, const fs::path&) { fs::create_directory(f); }, kFileReadLimit,
     "is a folder, not a regular file", false},
    {"NamedPipe", [](const fs::path& f, const fs::path&) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, kFileReadLimit,
     "is a named pipe, not a regular file", false},
    {"LinkToDevZero", [](const fs::path& f, const fs::path&) { fs::create_symlink("/dev/zero", f); }, kFileReadLimit,
     "is a device, not a regular file", false},
    {"DanglingLink", [](const fs::path& f, const fs::path& d) { fs::create_symlink(d / "gone", f); }, kFileReadLimit,
     "does not exist", true},
    // Its size says 0 and its first read fails: what was read is no text of it.
    {"ReadError", [](const fs::path& f, const fs::path&) { fs::create_symlink("/proc/self/mem", f); }, kFileReadLimit,
     "cannot be read (Input/output error)", false},
    {"OverTheLimit", [](const fs::path& f, const fs::path&) { std::ofstream(f) << "123456"; }, 5,
     "is larger than the limit of 5 bytes (6 bytes)", false},
};

// The case's name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Names, FileReaderRefuses, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileReaderTest, ANameThroughAFileIsRefused) {
  Write("x");
  const FileText got = ReadFileChecked(file / "inner.json");
  EXPECT_FALSE(got.read);
  // Nothing exists at that path, yet it does not count as missing: a parent in it is a regular
  // file.
  EXPECT_FALSE(got.missing);
  EXPECT_EQ(got.problem, "cannot be opened (Not a directory)");
}

// Root reads every file, and CI runs as root: the read is made in a child that gives the
// privilege up first, as the user nobody, when there is one to give up.
TEST_F(FileReaderTest, AFileThePlayerMayNotReadSaysSo) {
  Write("{}");
  ASSERT_EQ(::chmod(file.c_str(), 0), 0);
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves only through _exit: returning would run the fixture's destructor and delete
  // the directory the parent still uses.
  if (child == 0) {
    ::close(pipe[0]);
    constexpr uid_t kNobody = 65534;
    // The group goes first, because after setuid the process no longer has the right to change it.
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(2);
    const FileText got = ReadFileChecked(file);
    const std::string said = got.read ? "read" : got.problem;
    if (::write(pipe[1], said.data(), said.size()) < 0) ::_exit(3);
    ::_exit(0);
  }
  ::close(pipe[1]);
  // The loop ends when no write end is open, so the parent had to close its own copy first or it
  // would wait forever.
  std::string said;
  char buffer[256];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
  ::close(pipe[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not give up root or write";
  EXPECT_EQ(said, "cannot be opened (Permission denied)");
}

TEST_F(FileReaderTest, AFileThatSaysItIsEmptyIsReadToItsEndUpToTheLimit) {
  // Files of /proc report a size of 0 and still have text.
  const FileText status = ReadFileChecked("/proc/self/status");
  ASSERT_TRUE(status.read) << status.problem;
  EXPECT_NE(status.text.find("Name:"), std::string::npos);
  const FileText capped = ReadFileChecked("/proc/self/status", 8);
  EXPECT_FALSE(capped.read);
  // No actual size follows, unlike the "(6 bytes)" above: the file reports 0, so the excess shows
  // only while reading.
  EXPECT_EQ(capped.problem, "is larger than the limit of 8 bytes");
}

}  // namespace
}  // namespace tide::engine
