// SPDX-License-Identifier: GPL-3.0-or-later
// vorin-cli: the window's page operations as batch commands on files.

#include <csignal>
#include <string>
#include <vector>

#include "cli/Cli.h"

int main(int argc, char* argv[]) {
    // A file that outgrows the size limit of the process (ulimit -f) is a
    // failed write with a message, not the end of the program.
    std::signal(SIGXFSZ, SIG_IGN);
    return vorin::cli::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc));
}
