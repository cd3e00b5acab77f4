#pragma once
// Runs the built vorin-cli in end-to-end tests.

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace vorin::testing {

struct CliResult {
    int status;
    std::string out;
    std::string err;
};

// Runs vorin-cli with `args` (already quoted for the shell) and collects its
// exit status, standard output and standard error; stderr goes through a file
// in `dir`.
inline CliResult RunCli(const std::string& args, const std::filesystem::path& dir) {
    const std::filesystem::path errFile = dir / "stderr.txt";
    const std::string command = std::string("'") + VORIN_BINARY_DIR + "/vorin-cli' " + args + " 2>'" +
                                errFile.string() + "'";
    CliResult run{};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return {-1, "", "popen failed"};
    std::array<char, 4096> buffer{};
    std::size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile, std::ios::binary);
    std::getline(err, run.err, '\0');
    std::filesystem::remove(errFile);
    return run;
}

}  // namespace vorin::testing
