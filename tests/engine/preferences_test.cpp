/*
 * Checks how PreferenceStore loads, saves and merges its JSON file, where that file lives by
 * default, and how log lines written before a sink exists reach the first one. The program defines
 * its own fsync and getrandom, steered by globals that a test sets just before a save and resets
 * after it, so the save's order of steps and its temporary name can be observed or fixed. The
 * PreferenceFile fixture gives a test its own folder and a log whose lines it can inspect. Where
 * another user or several writers are needed, a forked child does the work and answers through its
 * exit status.
 */
#include "engine/preferences.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/capture_log_sink.h"
#include "engine/log.h"
#include "engine/world.h"

// Every fsync of this program comes through here, so that a test can see what a save syncs.
namespace {
struct SyncRecord {
  std::string path;
  std::string target;  // the preference file's contents at that moment
};
// Switched on only around the one save under test, so that syncs made by other tests neither read
// the target file nor pile up in gSyncs.
bool gRecordSyncs = false;
std::string gSyncTarget;
std::vector<SyncRecord> gSyncs;

// A file that does not exist gives the same empty string as an empty one; the sync test relies on
// this to see that the target is not there yet.
std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

// A definition in the program takes the place of the C library's at link time. It must reach the
// kernel through syscall, since a call to fsync here would call itself.
extern "C" int fsync(int fd) {
  if (gRecordSyncs) {
    char buffer[4096];
    // The descriptor is all fsync gets, so its path is read back from /proc. readlink adds no
    // terminating zero, hence the string built from n below.
    const ssize_t n = ::readlink(fmt::format("/proc/self/fd/{}", fd).c_str(), buffer, sizeof buffer);
    // Recorded before the sync is passed on, so the target's contents are those at the moment the
    // writer asked for it.
    gSyncs.push_back({n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string(), Slurp(gSyncTarget)});
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

// The temporary names the writer draws come through here, so that a test can know the next one
// and plant something at it.
namespace {
// Lives in this process's memory and counts down once per fixed draw. A test that sets it must put
// it back to 0, or a later save would get the fixed name.
int gFixedDraws = 0;  // how many of the next draws give kFixedBytes
// Written as hex these bytes read 0123456789abcdef, the ending of the temporary name that
// PlantedLink occupies beforehand.
constexpr unsigned char kFixedBytes[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};
}  // namespace

extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned int flags) {
  // Only a request for exactly 8 bytes counts as a draw. Requests of other lengths get real random
  // bytes and do not use up a fixed one.
  if (gFixedDraws > 0 && length == sizeof kFixedBytes) {
    --gFixedDraws;
    std::memcpy(buffer, kFixedBytes, length);
    return static_cast<ssize_t>(length);
  }
  return static_cast<ssize_t>(::syscall(SYS_getrandom, buffer, length, flags));
}

namespace tide::engine {
namespace {

namespace fs = std::filesystem;

// Serves as both the group and the user id that InChild switches to.
constexpr uid_t kNobody = 65534;

// The folder's name holds the process id and the test's name, so test programs running at once do
// not share one. dir must stay declared before file, which is built from it.
struct PreferenceFile : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("tide-prefs-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path file = dir / "preferences.json";
  Log log;
  std::shared_ptr<CaptureLogSink> sink = std::make_shared<CaptureLogSink>();

  // Clears what an earlier run with the same process id may have left. The name of a parameterised
  // test contains a slash, which makes dir two levels deep, so create_directories is needed rather
  // than create_directory.
  PreferenceFile() {
    fs::remove_all(dir);
    fs::create_directories(dir);
    log.AddSink(sink);
  }
  ~PreferenceFile() override { fs::remove_all(dir); }

  // Level and text must match in the same entry; a matching text at another level does not count.
  bool Logged(LogLevel level, std::string_view part) const {
    for (const auto& e : sink->entries)
      if (e.level == level && e.message.find(part) != std::string::npos) return true;
    return false;
  }
  // A directory iterator gives names in no particular order, so they are sorted to be compared
  // with a fixed list.
  std::vector<fs::path> Entries() const {
    std::vector<fs::path> out;
    for (auto& entry : fs::directory_iterator(dir)) out.push_back(entry.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  }
};

// Runs `body` in a child process and returns its exit status, as another user when the tests
// run as root (so that file permissions apply to it).
int InChild(bool asOtherUser, const std::function<int()>& body) {
  // The child works on a copy of this process's memory, so nothing it changes there is seen by the
  // parent. Files on disk and the exit status are the only ways back.
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The group goes first: once the user id is given up, the process may no longer change its
    // group. _exit, here and below, skips destructors and exit handlers; the fixture's destructor
    // would otherwise delete the folder while the parent still uses it.
    if (asOtherUser && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(100);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // 200 stands for a child that did not exit by itself, for example one killed by a signal, and
  // 100 above for a failed change of user. Bodies should keep to other values.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

TEST_F(PreferenceFile, ValuesSurviveAReopenAndNoTemporaryFileIsLeft) {
  {
    // The block ends this store before the next one opens the file, so what is read below can only
    // have come from disk.
    PreferenceStore store(log, file);
    store.SetText("orv.editor.cheatmode", "true");
    store.SetInteger("slot", 3);
    store.SetNumber("volume", 0.25f);
    store.SetText("gone", "x");
    store.Remove("gone");
  }
  PreferenceStore reopened(log, file);
  EXPECT_EQ(reopened.Text("orv.editor.cheatmode"), "true");
  EXPECT_EQ(reopened.Integer("slot"), 3);
  EXPECT_EQ(reopened.Number("volume"), 0.25f);
  EXPECT_FALSE(reopened.Contains("gone"));
  EXPECT_EQ(reopened.Text("missing", "false"), "false");
  // The exact list is the check for leftovers: a forgotten temporary file would be a third entry.
  // The lock file is expected to stay.
  EXPECT_EQ(Entries(), (std::vector<fs::path>{"preferences.json", "preferences.json.lock"}));
  EXPECT_TRUE(sink->entries.empty());
}

TEST(PreferenceStore, NumbersThatDoNotParseGiveTheFallback) {
  Log log;
  PreferenceStore store(log, {});
  // The text starts with a valid number, so a parser that stopped at the first bad character would
  // give 12. The whole text has to parse.
  store.SetText("n", "12abc");
  EXPECT_EQ(store.Integer("n", -1), -1);
  EXPECT_EQ(store.Number("n", 0.5f), 0.5f);
}

// What the store makes of the file it finds, and what a save then does to it.
struct FileCase {
  const char* name;
  std::function<void(const fs::path& file)> plant;
  std::vector<std::pair<std::string, std::string>> texts;  // read back after loading
  // Whether the store may save after this load. When false, the save in LoadAndSave must log an
  // error and leave what was planted in place.
  bool writable;
  // Not looked at when `logged` is empty, since then no line may be written at all.
  LogLevel level;
  const char* logged;  // part of the one line the load writes; empty for none
  // Runs after the test has set "new" to "1", so the contents expected of a writable file include
  // that key.
  std::function<void(const fs::path& file)> afterSave;
};

// GoogleTest finds this by the argument's type and prints the case's name instead of the bytes of
// the struct.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

// The stream is a temporary: it replaces the old contents and is flushed and closed by the end of
// the statement, so a store made next sees all the bytes.
void WriteFile(const fs::path& file, std::string_view bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// Throws when the file is not valid JSON, which fails the calling test.
nlohmann::json ReadJson(const fs::path& file) { return nlohmann::json::parse(Slurp(file)); }

// Each row plants something at the preference path, says what the load must make of it, and checks
// the disk after one save. The oversized row is valid JSON, 2 bytes of braces and 4,194,303
// spaces, so its size of 4,194,305 is the only ground for refusing it.
const FileCase kFileCases[] = {
    {"DamagedIsKeptAside",
     [](const fs::path& f) { WriteFile(f, "{\"half\": "); },
     {},
     true,
     LogLevel::Warning,
     "is damaged; it was kept as",
     [](const fs::path& f) {
       auto aside = f;
       // Appends to the file name itself; `/=` would make a path inside a folder instead.
       aside += ".damaged";
       EXPECT_EQ(Slurp(aside), "{\"half\": ");
       // The nested braces are one pair of a text and a value, which the JSON library reads as the
       // object {"new": "1"}. The damaged contents must not leak into the new file.
       EXPECT_EQ(ReadJson(f), nlohmann::json({{"new", "1"}}));
     }},
    {"NotAnObjectIsDamaged",
     [](const fs::path& f) { WriteFile(f, "[1, 2]"); },
     {},
     true,
     LogLevel::Warning,
     "is damaged; it was kept as",
     [](const fs::path& f) {
       auto aside = f;
       aside += ".damaged";
       EXPECT_EQ(Slurp(aside), "[1, 2]");
     }},
    // Written out again, a value 100,000 lists deep would take the stack with it.
    {"NestingNoPreferenceHasIsDamaged",
     [](const fs::path& f) { WriteFile(f, "{\"deep\": " + std::string(100000, '[') + std::string(100000, ']') + "}"); },
     {},
     true,
     LogLevel::Warning,
     "is damaged; it was kept as",
     [](const fs::path& f) { EXPECT_EQ(ReadJson(f), nlohmann::json({{"new", "1"}})); }},
    {"NestingWithinReasonAndBracketsInTextsRead",
     [](const fs::path& f) {
       // The list is 60 deep, which must still be accepted. The brackets and braces in the text
       // must not count as nesting, even those after the escaped quote, which does not end the
       // text.
       WriteFile(f, "{\"list\": " + std::string(60, '[') + std::string(60, ']') + ", \"text\": \"[[[[\\\"{{{{\"}");
     },
     {{"text", "[[[[\"{{{{"}},
     true,
     LogLevel::Info,
     "",
     [](const fs::path&) {}},
    {"OneByteThatIsNotUtf8KeepsEveryOtherKey",
     [](const fs::path& f) { WriteFile(f, "{\"name\": \"Jos\xe9\", \"slot\": \"2\", \"sound\": \"on\"}"); },
     {{"name", "Jos\xef\xbf\xbd"}, {"slot", "2"}, {"sound", "on"}},
     true,
     LogLevel::Warning,
     "not UTF-8",
     [](const fs::path& f) {
       // The lone byte E9 has become U+FFFD, three bytes in UTF-8, and that replacement is what
       // the save writes. The other keys are unchanged.
       EXPECT_EQ(ReadJson(f),
                 nlohmann::json({{"name", "Jos\xef\xbf\xbd"}, {"slot", "2"}, {"sound", "on"}, {"new", "1"}}));
     }},
    {"ValuesThatAreNotTextAreKeptAsTheyWere",
     [](const fs::path& f) {
       // The value of "big" is 2^64 - 1, too large for a signed 64-bit integer and not exact as a
       // double, so it survives only if kept as an unsigned integer. "count" is present but reads
       // as empty text, because it is no text.
       WriteFile(f, R"({"slot": "2", "count": 7, "ratio": 0.1, "big": 18446744073709551615, "on": true,
                        "list": [1, "a"], "nested": {"a": null}})");
     },
     {{"slot", "2"}, {"count", ""}},
     true,
     LogLevel::Info,
     "",
     [](const fs::path& f) {
       // Parsed values are compared, not bytes, so the order of keys and the spacing of the saved
       // file do not matter.
       EXPECT_EQ(ReadJson(f), nlohmann::json::parse(R"({"slot": "2", "count": 7, "ratio": 0.1,
                              "big": 18446744073709551615, "on": true, "list": [1, "a"], "nested": {"a": null},
                              "new": "1"})"));
     }},
    // Past the store's limit of 4 MB a file is read no further, and left as it is.
    {"ALargerFileThanAnyStoreWritesIsRefused",
     [](const fs::path& f) { WriteFile(f, "{}" + std::string((std::size_t{4} << 20) - 1, ' ')); },
     {},
     false,
     LogLevel::Error,
     "is larger than the limit of 4194304 bytes (4194305 bytes)",
     [](const fs::path& f) { EXPECT_EQ(fs::file_size(f), (std::uintmax_t{4} << 20) + 1); }},
    {"AFifoIsRefusedWithoutBlocking",
     [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
     {},
     false,
     LogLevel::Error,
     "is a named pipe, not a regular file",
     [](const fs::path& f) { EXPECT_TRUE(fs::is_fifo(f)); }},
    {"AFolderIsRefused",
     [](const fs::path& f) { fs::create_directory(f); },
     {},
     false,
     LogLevel::Error,
     "is a folder, not a regular file",
     [](const fs::path& f) { EXPECT_TRUE(fs::is_directory(f)); }},
    {"ALinkToADeviceIsRefused",
     [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
     {},
     false,
     LogLevel::Error,
     "is a device, not a regular file",
     [](const fs::path& f) { EXPECT_TRUE(fs::is_symlink(f)); }},
};

struct PreferenceFileCases : PreferenceFile, ::testing::WithParamInterface<FileCase> {};

// The order matters: the file is planted before the store is made, because the constructor is what
// loads it, and the load's log lines are checked before the save can add its own.
TEST_P(PreferenceFileCases, LoadAndSave) {
  const FileCase& c = GetParam();
  c.plant(file);
  PreferenceStore store(log, file);
  for (const auto& [key, text] : c.texts) {
    EXPECT_TRUE(store.Contains(key)) << key;
    EXPECT_EQ(store.Text(key), text) << key;
  }
  EXPECT_EQ(store.writable(), c.writable);
  if (*c.logged) {
    ASSERT_EQ(sink->entries.size(), 1u);
    EXPECT_EQ(sink->entries[0].level, c.level);
    EXPECT_NE(sink->entries[0].message.find(c.logged), std::string::npos) << sink->entries[0].message;
  } else {
    EXPECT_TRUE(sink->entries.empty());
  }
  // Drops the load's line, so that the search below sees only what the save wrote.
  sink->Clear();
  store.SetText("new", "1");
  // Holds for refused files too: a change that cannot be saved still counts in memory.
  EXPECT_EQ(store.Text("new"), "1");
  EXPECT_EQ(Logged(LogLevel::Error, "Preferences were not saved"), !c.writable);
  c.afterSave(file);
}

INSTANTIATE_TEST_SUITE_P(Files, PreferenceFileCases, ::testing::ValuesIn(kFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceFile, EachDamagedFileIsKeptUnderItsOwnName) {
  const std::string damage[] = {"{\"first\": ", "[\"second\"]", "{\"third"};
  for (const std::string& bytes : damage) {
    // The previous round moved its file aside, so this creates a new one under the same name.
    WriteFile(file, bytes);
    // Making the store is enough to move the damaged file; nothing is saved in this test.
    PreferenceStore store(log, file);
    EXPECT_TRUE(store.writable());
  }
  auto named = [&](const char* suffix) {
    auto aside = file;
    aside += suffix;
    return aside;
  };
  EXPECT_EQ(Slurp(named(".damaged")), damage[0]);
  EXPECT_EQ(Slurp(named(".damaged-2")), damage[1]);
  EXPECT_EQ(Slurp(named(".damaged-3")), damage[2]);
  EXPECT_TRUE(Logged(LogLevel::Warning, "it was kept as " + named(".damaged-3").string()));
}

TEST_F(PreferenceFile, AFileThatCannotBeReadIsNeverOverwritten) {
  WriteFile(file, R"({"kept": "yes"})");
  // Takes all permissions from the file, its owner's included.
  ASSERT_EQ(::chmod(file.c_str(), 0), 0);
  // Replacing a file by rename needs write permission on the folder only, so the file's mode alone
  // would not stop a save. It is the store that has to hold back.
  ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
  // Root reads anything: the store then runs as another user, who may write the folder but not
  // read the file.
  const bool root = ::geteuid() == 0;
  // Failed expectations in a child would not reach the parent's results, so each check has its own
  // exit code, and the status tells which one failed.
  const int status = InChild(root, [&] {
    Log childLog;
    auto childSink = std::make_shared<CaptureLogSink>();
    childLog.AddSink(childSink);
    PreferenceStore store(childLog, file);
    if (store.writable() || store.Contains("kept")) return 1;
    if (childSink->Messages(LogLevel::Error).size() != 1 ||
        childSink->Messages(LogLevel::Error)[0].find("cannot be opened (Permission denied)") == std::string::npos)
      return 2;
    store.SetText("new", "1");
    if (store.Text("new") != "1") return 3;
    // One error from the load and one from the refused save.
    if (childSink->Messages(LogLevel::Error).size() != 2) return 4;
    return 0;
  });
  EXPECT_EQ(status, 0);
  // Made readable again so that the parent can check the contents when it is not root.
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  EXPECT_EQ(Slurp(file), R"({"kept": "yes"})");
  EXPECT_FALSE(fs::exists(dir / "preferences.json.damaged"));
}

TEST_F(PreferenceFile, ASaveKeepsTheFileModeAndMakesItsFolderPrivate) {
  // Neither of the two folders in between exists yet, so the save has to create them.
  const fs::path nested = dir / "config" / "tidewater" / "preferences.json";
  PreferenceStore fresh(log, nested);
  fresh.SetText("k", "v");
  struct stat info {};
  ASSERT_EQ(::stat(nested.c_str(), &info), 0);
  // The mask drops the file type bits, leaving the permission bits and the three special ones.
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  ASSERT_EQ(::stat(nested.parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0700u);

  WriteFile(file, "{}");
  // Differs from the 0600 of a new file. A save puts a new file in the old one's place, so the
  // mode lasts only if it is carried over.
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  PreferenceStore store(log, file);
  store.SetText("k", "v");
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_TRUE(sink->entries.empty());
}

// A link planted at the very name a save draws for its temporary file, by the player or by
// another user who can write the folder, is never written through: the file it points at stays
// as it was, and the save goes on under another name.
class PlantedLink : public PreferenceFile, public ::testing::WithParamInterface<bool> {};

TEST_P(PlantedLink, AtTheTemporaryNameIsLeftAlone) {
  const bool byOtherUser = GetParam();
  if (byOtherUser && ::geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
  const fs::path victim = dir / "victim.txt";
  WriteFile(victim, "precious");
  // Lets the other user create the link in a folder that belongs to the one running the test.
  ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
  auto drawn = file;
  drawn += ".tmp-0123456789abcdef";  // what the writer draws first below
  // Returns 0 for success, so that the same function can serve as a child's exit status.
  const auto plant = [&] { return ::symlink(victim.c_str(), drawn.c_str()) == 0 ? 0 : 1; };
  ASSERT_EQ(byOtherUser ? InChild(true, plant) : plant(), 0);

  PreferenceStore store(log, file);
  // Only the first draw is fixed. The next one is random, so a save that finds the planted name
  // taken can go on to a free one.
  gFixedDraws = 1;
  store.SetText("orv.editor.cheatmode", "true");
  // A count still at 1 would mean the planted name was never tried, and the checks below would
  // prove nothing.
  EXPECT_EQ(gFixedDraws, 0) << "the save drew no name";
  gFixedDraws = 0;

  EXPECT_EQ(Slurp(victim), "precious");
  EXPECT_TRUE(fs::is_symlink(drawn));
  // symlink_status does not follow links, so this also shows that the planted link was not renamed
  // into the preference file's place.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
  EXPECT_EQ(PreferenceStore(log, file).Text("orv.editor.cheatmode"), "true");
}

INSTANTIATE_TEST_SUITE_P(Planters, PlantedLink, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ByAnotherUser" : "ByThePlayer"; });

TEST_F(PreferenceFile, ASaveSyncsTheFileBeforeTheRenameAndTheFolderAfter) {
  PreferenceStore store(log, file);
  gSyncTarget = file.string();
  gSyncs.clear();
  gRecordSyncs = true;
  store.SetText("k", "v");
  gRecordSyncs = false;
  ASSERT_EQ(gSyncs.size(), 2u);
  // The path the descriptor had when it was synced; by now the rename has given that file its
  // final name.
  const fs::path temp = gSyncs[0].path;
  EXPECT_EQ(temp.parent_path(), dir);
  EXPECT_EQ(temp.filename().string().rfind("preferences.json.tmp-", 0), 0u) << temp;
  // The file did not exist before this first save, so an empty text means that the new contents
  // were not yet in place.
  EXPECT_EQ(gSyncs[0].target, "");  // not renamed yet
  EXPECT_EQ(fs::path(gSyncs[1].path), dir);
  // By the folder's sync the new contents stand under the final name, so the rename came between
  // the two syncs.
  EXPECT_EQ(nlohmann::json::parse(gSyncs[1].target), nlohmann::json({{"k", "v"}}));
}

TEST_F(PreferenceFile, ProcessesSavingAtOnceKeepEveryKey) {
  constexpr int kProcesses = 4;
  constexpr int kKeys = 200;
  // Every save is synced to disk, which on a loaded machine's disk takes seconds for these
  // 800; what is tested is the lock and the merge, so the file lives in memory where there is
  // a file system there.
  const fs::path shared = fs::path("/dev/shm") / dir.filename();
  // With an error code, a system without /dev/shm does not throw; the test then keeps the file in
  // the fixture's folder.
  std::error_code inMemory;
  if (fs::create_directories(shared, inMemory) && !inMemory) file = shared / "preferences.json";
  // The fixture's destructor removes only dir, so this one removes the folder in memory at the end
  // of the test. The children leave through _exit and so do not delete it under the others.
  struct Remove {
    fs::path folder;
    ~Remove() {
      std::error_code ignored;
      fs::remove_all(folder, ignored);
    }
  } removed{shared};
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      Log childLog;
      auto childSink = std::make_shared<CaptureLogSink>();
      childLog.AddSink(childSink);
      // Made after the fork, so each process has a store of its own. What it loaded soon lags
      // behind the file, and a save that wrote back only its own view would lose the others' keys.
      PreferenceStore store(childLog, file);
      for (int k = 0; k < kKeys; ++k) store.SetText(fmt::format("p{}.k{}", p, k), std::to_string(k));
      // Each removal is this process's own, and must not take another's key with it.
      store.Remove(fmt::format("p{}.k0", p));
      // Puts the removed key back, so that the full count of 4 * 200 = 800 is expected at the end.
      store.SetText(fmt::format("p{}.k0", p), "0");
      ::_exit(childSink->entries.empty() ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child exits with 0 only if its store logged nothing at all.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  PreferenceStore store(log, file);
  int kept = 0;
  // Each comparison adds 1 when the key has its own number as text and 0 when it is missing or
  // wrong.
  for (int p = 0; p < kProcesses; ++p)
    for (int k = 0; k < kKeys; ++k) kept += store.Text(fmt::format("p{}.k{}", p, k)) == std::to_string(k);
  EXPECT_EQ(kept, kProcesses * kKeys);
}

TEST_F(PreferenceFile, ClearRemovesTheKeysOnDiskTooAndLaterChangesStay) {
  {
    PreferenceStore other(log, file);
    other.SetText("a", "1");
  }
  PreferenceStore store(log, file);
  // Loaded beside `store`, so the "b" it saves next is on disk but was not there when `store`
  // loaded.
  PreferenceStore late(log, file);
  late.SetText("b", "2");
  // The file goes from a and b to no keys, and then to c alone. Had only the keys known to `store`
  // been removed, "b" would be left.
  store.Clear();
  store.SetText("c", "3");
  EXPECT_EQ(ReadJson(file), nlohmann::json({{"c", "3"}}));
}

// --- where the file lives ---

struct EnvCase {
  const char* name;
  const char* xdg;   // nullptr: unset
  const char* home;  // nullptr: unset
  // A function, because one case depends on the account that runs the test and is worked out only
  // then.
  std::function<fs::path()> expected;
};

void PrintTo(const EnvCase& c, std::ostream* os) { *os << c.name; }

fs::path AccountHome() {
  // Gives null when the account has no entry. The entry lies in storage the C library reuses, so
  // its text is copied into a path at once.
  const passwd* entry = ::getpwuid(::getuid());
  return entry && entry->pw_dir ? fs::path(entry->pw_dir) : fs::path();
}

const EnvCase kEnvCases[] = {
    {"ConfigHome", "/cfg", "/home/p", [] { return fs::path("/cfg/tidewater/preferences.json"); }},
    {"Home", nullptr, "/home/p", [] { return fs::path("/home/p/.config/tidewater/preferences.json"); }},
    {"EmptyConfigHome", "", "/home/p", [] { return fs::path("/home/p/.config/tidewater/preferences.json"); }},
    {"RelativeConfigHomeIsIgnored", "cfg", "/home/p",
     [] { return fs::path("/home/p/.config/tidewater/preferences.json"); }},
    {"NeitherFallsBackToTheAccountHome", nullptr, nullptr,
     [] {
       const auto home = AccountHome();
       // Without a home folder there is no place for the file, and an empty path is the expected
       // answer.
       return home.empty() ? fs::path() : home / ".config" / "tidewater" / "preferences.json";
     }},
};

class DefaultFile : public ::testing::TestWithParam<EnvCase> {
 protected:
  // Keeps "unset" apart from "set but empty", and copies the text, since a later setenv may
  // invalidate the pointer getenv gave.
  static std::optional<std::string> Get(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }
  static void Put(const char* name, const char* value) {
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  // The environment belongs to the whole process, so both variables are put back, or unset again
  // if they were, for the tests that follow.
  ~DefaultFile() override {
    Put("XDG_CONFIG_HOME", xdg_ ? xdg_->c_str() : nullptr);
    Put("HOME", home_ ? home_->c_str() : nullptr);
  }
  // Read while the fixture is being made, before the test body changes either variable.
  std::optional<std::string> xdg_ = Get("XDG_CONFIG_HOME");
  std::optional<std::string> home_ = Get("HOME");
};

TEST_P(DefaultFile, IsAPrivateFolderNeverASharedOne) {
  Put("XDG_CONFIG_HOME", GetParam().xdg);
  Put("HOME", GetParam().home);
  std::string problem;
  const fs::path found = PreferenceStore::DefaultFile(&problem);
  EXPECT_EQ(found, GetParam().expected());
  // rfind from position 0 matches only at the start, so this says that the path does not begin
  // with the shared temporary folder.
  EXPECT_EQ(found.string().rfind(fs::temp_directory_path().string(), 0), std::string::npos) << found;
  // A reason is given exactly when no path was found.
  EXPECT_EQ(problem.empty(), !found.empty()) << problem;
}

INSTANTIATE_TEST_SUITE_P(Environments, DefaultFile, ::testing::ValuesIn(kEnvCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the load's warning reaches the log the program attaches ---

TEST_F(PreferenceFile, TheDamagedFileWarningReachesASinkAttachedAfterTheWorldIsMade) {
  WriteFile(file, "{\"half\": ");
  // The damaged file is loaded while the world is made, before a sink is attached, so the log has
  // to hold the warning until the next lines attach one.
  World world{WorldOptions{.consoleLog = false, .preferencesFile = file}};
  auto attached = std::make_shared<CaptureLogSink>();
  world.log().AddSink(attached);
  ASSERT_EQ(attached->entries.size(), 1u);
  EXPECT_EQ(attached->entries[0].level, LogLevel::Warning);
  EXPECT_EQ(attached->entries[0].message,
            fmt::format("Preference file {} is damaged; it was kept as {}.damaged and preferences start empty",
                        file.string(), file.string()));
}

TEST(Log, LinesBeforeTheFirstSinkGoToItOnceAndNoFurther) {
  Log log;
  // Five lines more than the log holds back, so that the limit is reached.
  for (size_t i = 0; i < Log::kEarlyLines + 5; ++i) log.Info(fmt::format("early {}", i));
  auto first = std::make_shared<CaptureLogSink>();
  log.AddSink(first);
  auto second = std::make_shared<CaptureLogSink>();
  log.AddSink(second);
  log.Info("late");
  // The held lines and "late" make kEarlyLines + 1; the five above the limit are gone. As the
  // front is "early 0", the oldest lines are the ones kept.
  ASSERT_EQ(first->entries.size(), Log::kEarlyLines + 1);
  EXPECT_EQ(first->entries.front().message, "early 0");
  EXPECT_EQ(first->entries.back().message, "late");
  // The held lines were handed over to the first sink, so a sink added later starts with what is
  // logged after it.
  EXPECT_EQ(second->Messages(), std::vector<std::string>{"late"});
}

}  // namespace
}  // namespace tide::engine
