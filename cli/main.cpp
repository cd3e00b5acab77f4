// vorin-cli: the window's page operations as batch commands on files.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/Cli.h"

namespace {

const char kHelp[] =
    "Użycie:\n"
    "  vorin-cli detect FILE\n"
    "  vorin-cli convert --to tm|mdvd [--fps RATE] FILE [-o OUT]\n"
    "  vorin-cli shift --by OFFSET [--fps RATE] FILE [-o OUT]\n"
    "  vorin-cli join --length L [--length L]... FILE1 FILE2 [FILE3 ...] [-o OUT]\n"
    "  vorin-cli split [--length L]... FILE -o PATTERN\n"
    "  vorin-cli probe VIDEO\n";

struct Command {
    const char* name;
    int (*run)(const std::vector<std::string>&);
};

const Command kCommands[] = {
    {"detect", vorin::cli::RunDetect}, {"convert", vorin::cli::RunConvert},
    {"shift", vorin::cli::RunShift},   {"join", vorin::cli::RunJoin},
    {"split", vorin::cli::RunSplit},   {"probe", vorin::cli::RunProbe},
};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fputs(kHelp, stderr);
        return vorin::cli::kUsage;
    }
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::fputs(kHelp, stdout);
        return vorin::cli::kDone;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const Command& command : kCommands)
        if (std::strcmp(argv[1], command.name) == 0) return command.run(args);
    return vorin::cli::Usage(std::string("nieznane polecenie: ") + argv[1] + " (vorin-cli --help)");
}
