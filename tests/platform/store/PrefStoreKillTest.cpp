// The preference file under kills: a child process saves the store in a loop and is killed
// (SIGKILL) at unforeseen moments of a save, again and again. After every kill the file on
// disk opens without a report and holds one complete generation: the one before the kill or
// a later one, never a mix and never a torn file.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "platform/store/FilePrefStore.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 40;
constexpr int kKills = 200;

// One generation of the store: every key and the payload say `generation`.
void Fill(PrefStore& store, int generation) {
    for (int k = 0; k < kKeys; ++k) store.SetInt("key" + std::to_string(k), generation);
    store.SetString("payload",
                    std::string(static_cast<size_t>(200 + generation % 97), static_cast<char>('a' + generation % 26)));
    store.SetFloat("ratio", static_cast<float>(generation) / 7.0f);
    store.SetInt("generation", generation);
}

// The generation the file holds, or -1 (with the reason) when it is not one whole generation.
int GenerationOnDisk(const std::string& path, std::string& why) {
    FilePrefStore store(path);
    for (const auto& report : store.TakeReports())
        if (report.find("removed " + path + ".tmp") == std::string::npos) why += report + "\n";
    if (!why.empty()) return -1;
    int g = store.GetInt("generation", 0);
    MemoryPrefStore expected;
    if (g > 0) Fill(expected, g);
    if (store.All() != expected.All()) {
        why = "the keys are not all of generation " + std::to_string(g);
        return -1;
    }
    return g;
}

// The child: saves generation after generation, writing one byte to `progress` before each.
[[noreturn]] void SaveForever(const std::string& path, int progress) {
    FilePrefStore store(path);
    for (int g = store.GetInt("generation", 0) + 1;; ++g) {
        char dot = '.';
        if (write(progress, &dot, 1) != 1) _exit(3);
        Fill(store, g);
        if (!store.Flush()) _exit(4);
    }
}

TEST(PrefStoreKill, EveryKillLeavesTheOldOrANewCompleteStore) {
    std::string pattern = (fs::temp_directory_path() / "kitchen-kill-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const std::string path = (dir / "prefs.json").string();
    std::mt19937 rng(20261225);
    int last = 0;
    int interrupted = 0;  // kills that left a temporary file behind: caught mid-save
    for (int kill = 0; kill < kKills; ++kill) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            SaveForever(path, pipeFds[1]);
        }
        close(pipeFds[1]);
        // Let it start 1 to 12 saves, then kill it wherever it is.
        int saves = std::uniform_int_distribution<int>(1, 12)(rng);
        char buf;
        for (int i = 0; i < saves && read(pipeFds[0], &buf, 1) == 1; ++i) {
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
        if (fs::exists(path + ".tmp")) ++interrupted;

        std::string why;
        int g = GenerationOnDisk(path, why);
        ASSERT_GE(g, 0) << "after kill " << kill << ": " << why;
        ASSERT_GE(g, last) << "after kill " << kill << ": the store went back";
        last = g;
    }
    EXPECT_GT(last, kKills) << "the children saved";
    std::cout << "[ kills    ] " << kKills << " kills, " << interrupted << " mid-save, generation " << last << "\n";
    fs::remove_all(dir);
}

}  // namespace
