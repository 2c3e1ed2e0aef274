// kitchen: the game in a window, or, with --headless, the scripted headless player.
#include <iostream>
#include <string>
#include <vector>

#include "KitchenVersion.h"
#include "frontend/HeadlessMode.h"
#include "frontend/Options.h"
#include "frontend/WindowMode.h"

int main(int argc, char** argv) {
    kitchen::Options options;
    std::string error;
    // Starts at argv + 1 to leave out the program name. Bad options exit with 2 and print the
    // usage to the error stream, while a requested help text goes to standard output.
    if (!kitchen::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "kitchen: " << error << "\n" << kitchen::Usage();
        return 2;
    }
    // Tested first, so the version wins when help or headless is also given.
    if (options.version) {
        std::cout << "kitchen " KITCHEN_VERSION;
        if (*KITCHEN_COMMIT) std::cout << " (" KITCHEN_COMMIT ")";
        std::cout << "\n";
        return 0;
    }
    if (options.help) {
        std::cout << kitchen::Usage();
        return 0;
    }
    if (options.headless) return kitchen::RunHeadless(options, std::cout, std::cerr);
    return kitchen::RunWindow(options);
}
