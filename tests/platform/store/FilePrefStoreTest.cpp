// The file-backed preference store: saves that fail or crash at each step leave the previous
// or the new store on disk, never a torn one; damaged files are moved aside and reported;
// types survive the round trip; several changes in a frame make one save.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/store/FilePrefStore.h"
#include "platform/store/StoreLock.h"
#include "support/DeepJson.h"
#include "support/SpecialFiles.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

// The real file system with a fault at one chosen step. A crash makes that step fail and
// every later call fail too, as if the program had died there.
class FaultyFileSystem : public PrefFileSystem {
public:
    // Write fails before anything reaches the disk, TornWrite after half the data has. The rest
    // follow the order of a save: flush the temporary file, rename it over the store, flush the
    // folder.
    enum class Step { None, Write, TornWrite, Sync, Rename, SyncDir };
    Step failAt = Step::None;
    bool crash = false;
    // Counts attempts, failed ones included, but not calls after the crash, so tests can see how
    // often a save was tried.
    int writes = 0;

    // Reads pass through even after a crash; only calls that change or flush the disk are faulted.
    ReadResult ReadFile(const std::string& path, std::string& data, std::string& error) override {
        return _real->ReadFile(path, data, error);
    }
    bool WriteFile(const std::string& path, std::string_view data, std::string& error) override {
        if (Dead()) return Fail(error);
        ++writes;
        // Puts the first half on disk, then reports failure whatever the real write returned. Of
        // 40 bytes, 20 are written. Fail replaces any error text that write left.
        if (failAt == Step::TornWrite) {
            _real->WriteFile(path, data.substr(0, data.size() / 2), error);
            return Fail(error);
        }
        return Hit(Step::Write, error) ? false : _real->WriteFile(path, data, error);
    }
    bool SyncFile(const std::string& path, std::string& error) override {
        return Hit(Step::Sync, error) ? false : _real->SyncFile(path, error);
    }
    bool Rename(const std::string& from, const std::string& to, std::string& error) override {
        return Hit(Step::Rename, error) ? false : _real->Rename(from, to, error);
    }
    bool SyncDir(const std::string& dir, std::string& error) override {
        return Hit(Step::SyncDir, error) ? false : _real->SyncDir(dir, error);
    }
    bool Exists(const std::string& path) override { return _real->Exists(path); }
    // A dead program cleans up nothing, so its temporary file stays for the next run to find. The
    // choice in failAt has no effect on this call.
    bool Remove(const std::string& path) override { return !Dead() && _real->Remove(path); }

    // Clears the dead flag as well as the fault; without that every later step would go on
    // failing. The write count is kept.
    void Heal() {
        failAt = Step::None;
        crash = false;
        _dead = false;
    }

private:
    bool Dead() const { return _dead; }
    // Returns false so that callers can return it directly. Only a failure with crash set makes
    // the object dead.
    bool Fail(std::string& error) {
        error = "injected failure";
        if (crash) _dead = true;
        return false;
    }
    // True when `step` is to fail now.
    bool Hit(Step step, std::string& error) {
        // Once dead, any step fails, whatever failAt names; before that only the chosen one does.
        if (!Dead() && failAt != step) return false;
        Fail(error);
        return true;
    }

    std::shared_ptr<PrefFileSystem> _real = PrefFileSystem::Posix();
    bool _dead = false;
};

// Gives each test its own temporary folder with a store path in it, removed afterwards. Nothing
// exists at the path until the test or a store writes it, so a first open finds no store.
class FilePrefStoreTest : public ::testing::Test {
protected:
    fs::path dir;
    std::string path;
    // Shared, so that a test can still switch faults and read the count after it has handed the
    // file system to a store.
    std::shared_ptr<FaultyFileSystem> faulty = std::make_shared<FaultyFileSystem>();

    void SetUp() override {
        // mkdtemp replaces the X characters in place, so it needs a writable string, and the
        // folder's name is read back from it afterwards.
        std::string pattern = (fs::temp_directory_path() / "kitchen-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = (dir / "prefs.json").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // The temporary stream closes at the end of the statement, so the text is in the file when the
    // function returns.
    void WriteRaw(const std::string& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    std::string ReadRaw(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // What a fresh program run finds on disk.
    PrefStore::Entries Reopened() { return FilePrefStore(path).All(); }
};

// --- Interrupted saves -----------------------------------------------------------------------

struct InterruptCase {
    const char* label;
    FaultyFileSystem::Step step;
    bool crash;
    int coinsAfterReopen;  // 1: the previous store, 2: the new one
    const char* logged;
};

class InterruptedSaveTest : public FilePrefStoreTest, public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(InterruptedSaveTest, LeavesPreviousOrNewStoreAndSavesOnALaterFrame) {
    const InterruptCase& c = GetParam();
    Engine engine(std::make_unique<FilePrefStore>(path, faulty));
    engine.Prefs().SetInt("coins", 1);
    engine.Prefs().SetString("name", "Ann");
    engine.Step();
    // Makes sure a complete store is on disk first, so that the fault hits a replacement and not
    // the first save.
    ASSERT_EQ(Reopened().at("coins"), PrefStore::Entry(1));

    faulty->failAt = c.step;
    faulty->crash = c.crash;
    engine.Prefs().SetInt("coins", 2);
    engine.Step();

    EXPECT_TRUE(engine.Log().Contains("PrefStore: save failed; changes kept and tried again later"));
    EXPECT_TRUE(engine.Log().ContainsFragment(std::string("PrefStore: saving ") + path + " failed at " + c.logged));
    // The store still counts as unsaved, even in the folder flush case, where the new data is
    // already in place.
    EXPECT_TRUE(engine.Prefs().Dirty());
    // What a restart would find: complete, and the previous or the new store.
    PrefStore::Entries onDisk = Reopened();
    EXPECT_EQ(onDisk.at("coins"), PrefStore::Entry(c.coinsAfterReopen));
    EXPECT_EQ(onDisk.at("name"), PrefStore::Entry(std::string("Ann")));
    // Checked after Reopened: opening the store is what clears away a temporary file that a crash
    // left behind.
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    faulty->Heal();
    // The first retry comes one frame after the failure, so a single step is enough.
    engine.Step();
    EXPECT_FALSE(engine.Prefs().Dirty());
    EXPECT_EQ(Reopened().at("coins"), PrefStore::Entry(2));
}

// Every fault up to the rename leaves the old file in place, so coins reads back as 1. Only a
// failed folder flush gives 2, since the rename has already happened by then.
INSTANTIATE_TEST_SUITE_P(
    Steps, InterruptedSaveTest,
    ::testing::Values(InterruptCase{"WriteFails", FaultyFileSystem::Step::Write, false, 1, "write"},
                      InterruptCase{"CrashMidWrite", FaultyFileSystem::Step::TornWrite, true, 1, "write"},
                      InterruptCase{"FlushFails", FaultyFileSystem::Step::Sync, false, 1, "flush"},
                      InterruptCase{"CrashAtFlush", FaultyFileSystem::Step::Sync, true, 1, "flush"},
                      InterruptCase{"RenameFails", FaultyFileSystem::Step::Rename, true, 1, "rename"},
                      InterruptCase{"FolderFlushFails", FaultyFileSystem::Step::SyncDir, true, 2, "folder flush"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(FilePrefStoreTest, LeftoverTemporaryFileIsRemovedAndTheMainFileWins) {
    {
        FilePrefStore store(path);
        store.SetInt("level", 3);
        ASSERT_TRUE(store.Flush());
    }
    WriteRaw(path + ".tmp", "{\"int\": {\"lev");  // a save that died half-way
    FilePrefStore store(path);
    EXPECT_EQ(store.GetInt("level"), 3);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    auto reports = store.TakeReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("removed " + path + ".tmp"), std::string::npos) << reports[0];
}

// --- Damaged files ---------------------------------------------------------------------------

struct DamagedCase {
    const char* label;
    const char* content;
    const char* reason;  // part of the report
};

// Nested 105000 deep: it must be refused with a report like the other cases, without running out
// of stack. It lives at namespace scope because its case below holds only a pointer to the
// characters.
const std::string kDeepStore = "{\"int\": " + kitchen_test::NestedArrays(105000) + "}";

class DamagedFileTest : public FilePrefStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFileTest, IsMovedAsideReportedWithItsPathAndNeverOverwritten) {
    const DamagedCase& c = GetParam();
    WriteRaw(path, c.content);

    Engine engine(std::make_unique<FilePrefStore>(path));
    EXPECT_TRUE(engine.Log().ContainsFragment("PrefStore: " + path + " is damaged (" + c.reason))
        << (engine.Log().Lines().empty() ? "" : engine.Log().Lines()[0]);
    EXPECT_TRUE(engine.Log().ContainsFragment("moved it to " + path + ".damaged and started with an empty store"));
    EXPECT_TRUE(engine.Prefs().All().empty());
    EXPECT_EQ(ReadRaw(path + ".damaged"), c.content);

    // With the damaged file out of the way the path is free, so saving works at once and the copy
    // keeps its bytes.
    engine.Prefs().SetInt("coins", 5);
    engine.Step();
    EXPECT_EQ(Reopened().at("coins"), PrefStore::Entry(5));
    EXPECT_EQ(ReadRaw(path + ".damaged"), c.content);
}

INSTANTIATE_TEST_SUITE_P(
    Contents, DamagedFileTest,
    ::testing::Values(DamagedCase{"Empty", "", "1:1: The document is empty."},
                      DamagedCase{"Torn", "{\"int\": {\"coins\": 4", "1:20: Missing a comma"},
                      DamagedCase{"NotAnObject", "[1, 2]", "1:2: expected an object of sections"},
                      DamagedCase{"UnknownSection", "{\"int\": {}, \"bool\": {}}", "1:19: unknown section \"bool\""},
                      DamagedCase{"StringInIntSection", "{\"int\": {\"coins\": \"4\"}}",
                                  "1:22: \"coins\" in the int section is a string"},
                      DamagedCase{"IntOutOfRange", "{\n  \"int\": {\"coins\": 3000000000}\n}",
                                  "2:20: \"coins\" is not a 32-bit integer"},
                      DamagedCase{"NestedObject", "{\"string\": {\"name\": {}}}", "1:22: a value is a number"},
                      DamagedCase{"DeepNesting", kDeepStore.c_str(), "1:10: expected an object of sections"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(FilePrefStoreTest, SecondDamagedFileGetsANumberedName) {
    WriteRaw(path + ".damaged", "older");
    WriteRaw(path, "garbage");
    // Opening alone moves the file; the plain name is taken, so the copy gets .1 and the older one
    // stays.
    FilePrefStore store(path);
    EXPECT_EQ(ReadRaw(path + ".damaged"), "older");
    EXPECT_EQ(ReadRaw(path + ".damaged.1"), "garbage");
}

// A damaged file that cannot be moved aside blocks saves rather than being overwritten.
TEST_F(FilePrefStoreTest, DamagedFileThatCannotMoveBlocksSavesUntilItCan) {
    WriteRaw(path, "garbage");
    // Set before the store is made, because moving the damaged file aside is a rename too and
    // happens on opening.
    faulty->failAt = FaultyFileSystem::Step::Rename;
    Engine engine(std::make_unique<FilePrefStore>(path, faulty));
    EXPECT_TRUE(engine.Log().ContainsFragment("could not be moved aside (injected failure); nothing is saved"));
    engine.Prefs().SetInt("coins", 5);
    engine.Step();
    engine.Step();
    EXPECT_EQ(ReadRaw(path), "garbage");
    EXPECT_EQ(engine.Log().Count("PrefStore: save failed; changes kept and tried again later"), 1);

    faulty->Heal();
    // About 30 frames, enough to reach the next try, as the first waits are only a few frames
    // long. That try has to move the damaged file aside before it can save.
    engine.RunFor(0.5f);
    EXPECT_EQ(ReadRaw(path + ".damaged"), "garbage");
    EXPECT_EQ(Reopened().at("coins"), PrefStore::Entry(5));
}

// An unwritable location: saves are retried less and less often, and the log says once that
// saving fails and once that it works again.
TEST_F(FilePrefStoreTest, FailingSavesBackOffAndAreLoggedOncePerChange) {
    Engine engine(std::make_unique<FilePrefStore>(path, faulty));
    faulty->failAt = FaultyFileSystem::Step::Write;
    engine.Prefs().SetInt("coins", 1);
    engine.RunFor(60.0f);  // a minute at 60 frames a second
    // 1, 2, 4 ... 128 frames apart, then every 240: 9 + (3600 - 255) / 240 attempts.
    EXPECT_GE(faulty->writes, 9);
    // The sum above gives 22 whole attempts; the range leaves some room on either side.
    EXPECT_LE(faulty->writes, 25);
    EXPECT_EQ(engine.Log().Count("PrefStore: save failed; changes kept and tried again later"), 1);
    size_t linesWhileFailing = engine.Log().Lines().size();
    engine.Prefs().SetInt("coins", 2);  // more changes while failing log nothing new
    engine.RunFor(10.0f);
    EXPECT_EQ(engine.Log().Lines().size(), linesWhileFailing);

    faulty->Heal();
    // 300 frames, longer than the longest wait of 240, so one retry is sure to fall inside.
    engine.RunFor(5.0f);  // within one retry period
    EXPECT_FALSE(engine.Prefs().Dirty());
    EXPECT_EQ(Reopened().at("coins"), PrefStore::Entry(2));
    EXPECT_TRUE(engine.Log().ContainsFragment("PrefStore: saved again after "));
    // Failing again starts from a short wait and is logged again.
    faulty->failAt = FaultyFileSystem::Step::Write;
    engine.Prefs().SetInt("coins", 3);
    engine.Step();
    EXPECT_EQ(engine.Log().Count("PrefStore: save failed; changes kept and tried again later"), 2);
    faulty->Heal();
    // The wait is back to one frame after the good save, so this step already retries; with the
    // old wait of 240 it would not.
    engine.Step();
    EXPECT_EQ(Reopened().at("coins"), PrefStore::Entry(3));
}

// A folder at the store's path (a mistaken --prefs) is neither moved nor replaced.
TEST_F(FilePrefStoreTest, AFolderAtThePathIsLeftAloneAndNothingIsSaved) {
    fs::create_directory(path);
    WriteRaw(path + "/keep.txt", "user data");
    Engine engine(std::make_unique<FilePrefStore>(path));
    EXPECT_TRUE(engine.Log().ContainsFragment("PrefStore: " + path + " is a folder, not a store file"));
    engine.Prefs().SetInt("coins", 5);
    engine.RunFor(2.0f);
    // The change is kept in memory and stays unsaved; it is not dropped.
    EXPECT_TRUE(engine.Prefs().Dirty());
    EXPECT_EQ(ReadRaw(path + "/keep.txt"), "user data");
    EXPECT_FALSE(fs::exists(path + ".damaged"));
    EXPECT_EQ(engine.Log().Count("PrefStore: save failed; changes kept and tried again later"), 1);
}

// A FIFO, socket or device at the store's path, or at its temporary file's, is neither read
// (a FIFO would block), moved aside nor replaced; nothing is saved and the report says why.
class SpecialFileTest : public FilePrefStoreTest, public ::testing::WithParamInterface<kitchen_test::SpecialCase> {};

TEST_P(SpecialFileTest, AtTheStoreOrItsTemporaryFileIsLeftAloneAndNothingIsSaved) {
    const auto& c = GetParam();
    for (const std::string& node : {path, path + ".tmp"}) {
        SCOPED_TRACE(node);
        // Clears what the pass before made, so that just one of the two paths is occupied.
        fs::remove(path);
        fs::remove(path + ".tmp");
        std::string skip;
        if (!kitchen_test::MakeSpecial(c.kind, node, skip)) GTEST_SKIP() << skip;
        Engine engine(std::make_unique<FilePrefStore>(path));
        EXPECT_TRUE(engine.Log().ContainsFragment("PrefStore: " + node + " is " + c.named))
            << (engine.Log().Lines().empty() ? "" : engine.Log().Lines()[0]);
        engine.Prefs().SetInt("coins", 5);
        engine.RunFor(2.0f);
        EXPECT_TRUE(engine.Prefs().Dirty());
        EXPECT_TRUE(kitchen_test::IsStill(c.kind, node));
        EXPECT_FALSE(fs::exists(path + ".damaged"));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialFileTest, ::testing::ValuesIn(kitchen_test::kSpecialFiles),
                         [](const auto& info) { return std::string(info.param.label); });

// A store reached through a symbolic link (relative, into another folder) reads and saves the
// file the link leads to; the link stays a link.
TEST_F(FilePrefStoreTest, ASymlinkedStoreIsWrittenThroughToItsTarget) {
    fs::create_directory(dir / "real");
    const std::string target = (dir / "real" / "store.json").string();
    WriteRaw(target, "{\"int\": {\"Level_1\": 1}}\n");
    fs::create_symlink("real/store.json", path);
    {
        Engine engine(std::make_unique<FilePrefStore>(path));
        EXPECT_EQ(engine.Prefs().GetInt("Level_1", 0), 1);
        engine.Prefs().SetInt("Level_2", 1);
        engine.Step();
    }
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(fs::read_symlink(path), "real/store.json");
    // Opened by its own path, the target must show the new key; a save that renamed over the link
    // would have left it with the old data.
    EXPECT_EQ(FilePrefStore(target).All().at("Level_2"), PrefStore::Entry(1));
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    EXPECT_FALSE(fs::exists(target + ".tmp"));
}

// The lock of one store: a second taker is refused, in this process and in another one,
// until the holder lets go.
TEST_F(FilePrefStoreTest, TheStoreLockAdmitsOneRunAtATime) {
    {
        StoreLock first(path);
        ASSERT_TRUE(first.Held()) << first.Problem();
        // Refused although the same process holds the lock. Plain fcntl record locks would admit
        // it, since they belong to a process.
        StoreLock second(path);
        EXPECT_FALSE(second.Held());
        EXPECT_NE(second.Problem().find(path + " is in use by another run of the game"), std::string::npos)
            << second.Problem();
    }
    // One pipe carries the child's answer to the parent, the other the parent's leave to finish.
    // Each pair is read end, then write end.
    int held[2], release[2];
    ASSERT_EQ(pipe(held), 0);
    ASSERT_EQ(pipe(release), 0);
    // The block above has ended, so the first lock is released before the child tries for its own.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        StoreLock lock(path);
        char c = lock.Held() ? 'y' : 'n';
        // Reports the result, then waits with the lock held until the parent writes. _exit skips
        // destructors and the test framework's own end, so the child neither removes the shared
        // folder nor frees the lock by hand: the lock goes with the process.
        if (write(held[1], &c, 1) != 1 || read(release[0], &c, 1) != 1) _exit(3);
        _exit(0);
    }
    char c = 0;
    // Blocks until the child has tried, so the check below cannot run too early.
    ASSERT_EQ(read(held[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    EXPECT_FALSE(StoreLock(path).Held()) << "held by the other process";
    ASSERT_EQ(write(release[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(StoreLock(path).Held()) << "free once the other process ended";
    for (int fd : {held[0], held[1], release[0], release[1]}) close(fd);
}

// When every damaged-copy name is taken, no copy is overwritten and the report says the new
// damaged file is not kept.
TEST_F(FilePrefStoreTest, WhenDamagedCopyNamesRunOutTheOldestCopiesStay) {
    WriteRaw(path + ".damaged", "copy 0");
    // The plain name is copy 0, so numbering from 1 fills all kMaxDamagedCopies names.
    for (int n = 1; n < FilePrefStore::kMaxDamagedCopies; ++n)
        WriteRaw(path + ".damaged." + std::to_string(n), "copy " + std::to_string(n));
    WriteRaw(path, "newest garbage");

    Engine engine(std::make_unique<FilePrefStore>(path));
    EXPECT_TRUE(
        engine.Log().ContainsFragment("damaged-copy names are taken, so the oldest copies are kept and "
                                      "this file is not; started with an empty store"));
    EXPECT_FALSE(engine.Log().ContainsFragment("moved it to"));
    // Unlike a failed move, running out of names does not block saving: the damaged file is
    // replaced.
    engine.Prefs().SetInt("coins", 5);
    engine.Step();
    EXPECT_EQ(Reopened().at("coins"), PrefStore::Entry(5));
    EXPECT_EQ(ReadRaw(path + ".damaged"), "copy 0");
    for (int n = 1; n < FilePrefStore::kMaxDamagedCopies; ++n)
        ASSERT_EQ(ReadRaw(path + ".damaged." + std::to_string(n)), "copy " + std::to_string(n)) << n;
}

// --- Types and saving ------------------------------------------------------------------------

TEST_F(FilePrefStoreTest, RoundTripKeepsEveryTypeAndValueExactly) {
    // Values that a decimal text can easily lose: the sign of zero, the smallest positive and the
    // largest float, and infinities and NaN, for which JSON has no number.
    const float floats[] = {0.1f,
                            -0.0f,
                            1.0f / 3.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            16777216.0f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    {
        FilePrefStore store(path);
        store.SetInt("min", INT32_MIN);
        store.SetInt("max", INT32_MAX);
        store.SetInt("one", 1);
        store.SetFloat("whole", 2.0f);  // stays a float although it has no fraction
        for (size_t i = 0; i < std::size(floats); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
        store.SetString("text", "héllo \"quoted\" \\ back\nslash\ttab ✓");
        store.SetString("empty", "");
        // The lengths are given because a plain C string would stop at the zero byte: the key
        // would become nul.
        store.SetString(std::string("nul\0key", 7), std::string("a\0b", 3));
        store.SetString("shape", "5");  // a number-like string stays a string
        ASSERT_TRUE(store.Flush());
    }
    FilePrefStore reopened(path);
    EXPECT_TRUE(reopened.TakeReports().empty());
    EXPECT_EQ(reopened.All().at("min"), PrefStore::Entry(INT32_MIN));
    EXPECT_EQ(reopened.All().at("max"), PrefStore::Entry(INT32_MAX));
    EXPECT_EQ(reopened.All().at("one"), PrefStore::Entry(1));
    EXPECT_EQ(reopened.All().at("whole"), PrefStore::Entry(2.0f));
    for (size_t i = 0; i < std::size(floats); ++i) {
        const auto& e = reopened.All().at("f" + std::to_string(i));
        // Stops before std::get, which throws when the entry holds another type.
        ASSERT_TRUE(std::holds_alternative<float>(e)) << i;
        // Compares bits, since NaN is unequal to itself and -0.0 equals 0.0 by value.
        EXPECT_EQ(std::bit_cast<uint32_t>(std::get<float>(e)), std::bit_cast<uint32_t>(floats[i])) << i;
    }
    EXPECT_EQ(reopened.GetString("text"), "héllo \"quoted\" \\ back\nslash\ttab ✓");
    EXPECT_EQ(reopened.All().at("empty"), PrefStore::Entry(std::string()));
    EXPECT_EQ(reopened.GetString(std::string("nul\0key", 7)), std::string("a\0b", 3));
    EXPECT_EQ(reopened.All().at("shape"), PrefStore::Entry(std::string("5")));
    // Eight named entries plus nine floats make 17: nothing was lost, merged or added.
    EXPECT_EQ(reopened.All().size(), 8u + std::size(floats));
}

TEST_F(FilePrefStoreTest, SeveralChangesInOneFrameMakeOneSaveOnDiskByTheFrameEnd) {
    Engine engine(std::make_unique<FilePrefStore>(path, faulty));
    engine.Prefs().SetFloat("volume", 0.2f);
    engine.Prefs().SetFloat("volume", 0.4f);
    engine.Prefs().SetInt("level", 2);
    engine.Prefs().SetString("name", "Ann");
    // Setting values only marks the store as changed; the frame writes it, so four calls give one
    // file write.
    engine.Step();
    EXPECT_EQ(faulty->writes, 1);
    EXPECT_EQ(engine.Prefs().SaveCount(), 1);
    auto onDisk = Reopened();
    EXPECT_EQ(onDisk.at("volume"), PrefStore::Entry(0.4f));
    EXPECT_EQ(onDisk.at("level"), PrefStore::Entry(2));
    EXPECT_EQ(onDisk.at("name"), PrefStore::Entry(std::string("Ann")));

    engine.Step();                      // nothing changed: no save
    engine.Prefs().SetInt("level", 2);  // same value: no save either
    engine.Step();
    EXPECT_EQ(faulty->writes, 1);

    // Emptying the store is a change like others and costs one save; the file then holds no
    // entries.
    engine.Prefs().DeleteAll();
    engine.Step();
    EXPECT_EQ(faulty->writes, 2);
    EXPECT_TRUE(Reopened().empty());
}

}  // namespace
