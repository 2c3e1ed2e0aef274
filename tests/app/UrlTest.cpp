// Which links the window hands to the system's browser: web links only, and on Linux only
// with xdg-open on the PATH (a folder of this test's own, with or without one). Nothing is
// opened: the check alone runs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/sdl/Url.h"

namespace {

// A fresh folder under the system's temporary folder, removed with its contents at the end.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kitchen-url-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string File(const std::string& name) const { return (path / name).string(); }
};

TEST(UrlTest, OnlyWebLinksGoToTheBrowserAndOnlyWhenSomethingCanOpenThem) {
    TempFolder withOpener, without;
    const std::string opener = withOpener.File("xdg-open");
    std::ofstream(opener) << "#!/bin/sh\nexit 0\n";
    ASSERT_EQ(chmod(opener.c_str(), 0755), 0);
    const std::string path = without.path.string() + ":" + withOpener.path.string();

    struct Case {
        const char* url;
        bool opens;
    };
    const Case kCases[] = {
        {"https://example.org/for-parents", true},
        {"http://example.org/", true},
        {"market://dev?id=brindle.kitchen", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(platform::sdl::UrlProblem(c.url, path.c_str()).empty(), c.opens) << c.url;
    }
#if defined(__linux__)
    EXPECT_EQ(platform::sdl::UrlProblem("https://example.org/", without.path.c_str()),
              "no program to open links (xdg-open) is installed");
    EXPECT_FALSE(platform::sdl::UrlProblem("https://example.org/", nullptr).empty());
#endif
    EXPECT_EQ(platform::sdl::UrlProblem("market://dev?id=x", path.c_str()),
              "only web links (https) open on this computer");
}

}  // namespace
