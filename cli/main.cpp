// vorin-cli: the window's page operations as batch commands on files.

#include <string>
#include <vector>

#include "cli/Cli.h"

int main(int argc, char* argv[]) {
    return vorin::cli::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc));
}
