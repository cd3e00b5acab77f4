// SPDX-License-Identifier: GPL-3.0-or-later
// vorin-cli's command line: any vector of arguments, run in this process in a
// folder of its own that holds a small file of each format. Whatever the
// arguments, the program ends normally with 0, 1 or 2; wrong usage (2) says
// so in exactly one line on standard error and prints nothing else; a refusal
// (1) says its reason in at most one line; --version and --help answer on
// standard output.
//
// The input is the arguments, separated by NUL bytes. A "/" becomes "_", so
// that every path the arguments name stays inside the folder.

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sanitizer/common_interface_defs.h>

#include "FuzzCheck.h"
#include "Version.h"
#include "cli/Cli.h"

using namespace vorin;
using namespace vorin::fuzz;

namespace {

constexpr std::size_t kMostArguments = 24;

struct Sandbox {
    std::string dir;
    int out = -1, err = -1;          // what the command prints, caught
    int realOut = -1, realErr = -1;  // the fuzzer's own
};

Sandbox* sandbox = nullptr;

const std::pair<const char*, std::string_view> kFiles[] = {
    {"a.txt", "{100}{150}Tekst|druga linia\r\n{200}{250}Dalej\r\n"},
    {"b.srt", "1\r\n00:00:01,000 --> 00:00:02,500\r\nTekst\r\n\r\n2\r\n00:01:00,700 --> 00:01:03,000\r\nDwa\r\n\r\n"},
    {"c.txt", "00:00:10:Tekst\r\n00:01:02:Drugi|wiersz\r\n00:00:00:\r\n"},
    {"d.txt", "to nie są napisy\r\n"},
    {"e.avi",
     "RIFF\x10\x00\x00\x00"
     "AVI LIST"},
    // UTF-16 with its mark, and text a code page lacks: "{1}{2}Zażółć €".
    {"f.txt", std::string_view("\xFF\xFE{\0"
                               "1\0}\0{\0"
                               "2\0}\0Z\0a\0\x7C\x01\xF3\0\x42\x01\x07\x01 \0\xAC\x20\r\0\n\0",
                               34)},
};

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

// Everything the last run wrote goes, and the fixtures come back as they were.
void ResetFolder() {
    if (DIR* folder = ::opendir(".")) {
        std::vector<std::string> names;
        while (dirent* entry = ::readdir(folder)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(folder);
        for (const std::string& name : names) std::filesystem::remove_all(name);
    }
    for (const auto& [name, bytes] : kFiles)
        if (!WriteFile(name, std::string(bytes))) Broken("the fuzz folder can be written");
}

std::string Caught(int fd) {
    std::string text;
    char buffer[4096];
    off_t at = 0;
    for (ssize_t got; (got = ::pread(fd, buffer, sizeof buffer, at)) > 0; at += got) text.append(buffer, got);
    return text;
}

// Emptied and rewound: the command's descriptor shares the offset.
void Empty(int fd) {
    if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) Broken("a caught stream can be emptied");
}

struct Run {
    int status;
    std::string out, err;
};

Run RunCaught(const std::vector<std::string>& args) {
    Empty(sandbox->out);
    Empty(sandbox->err);
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(sandbox->out, 1);
    ::dup2(sandbox->err, 2);
    std::clearerr(stdout);
    Run run;
    run.status = cli::RunCommandLine(args);
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(sandbox->realOut, 1);
    ::dup2(sandbox->realErr, 2);
    run.out = Caught(sandbox->out);
    run.err = Caught(sandbox->err);
    return run;
}

bool OneLine(const std::string& text) { return !text.empty() && text.find('\n') == text.size() - 1; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static Sandbox made;
    std::string pattern = (std::filesystem::temp_directory_path() / "vorin-fuzz-cli-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr || ::chdir(pattern.c_str()) != 0) std::abort();
    made.dir = pattern;
    made.out = ::memfd_create("vorin-cli-stdout", MFD_CLOEXEC);
    made.err = ::memfd_create("vorin-cli-stderr", MFD_CLOEXEC);
    made.realOut = ::dup(1);
    made.realErr = ::dup(2);
    const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    // No command may wait for a terminal.
    if (made.out < 0 || made.err < 0 || made.realOut < 0 || made.realErr < 0 || devNull < 0 || ::dup2(devNull, 0) < 0)
        std::abort();
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(made.realErr)));
    sandbox = &made;
    std::atexit([] {
        if (::chdir("/") == 0) std::filesystem::remove_all(sandbox->dir);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c != '\0') {
            args.back() += c == '/' ? '_' : c;
        } else if (args.size() == kMostArguments) {
            break;
        } else {
            args.emplace_back();
        }
    }
    if (size == 0) args.clear();
    ResetFolder();

    const Run run = RunCaught(args);
    Require(run.status == cli::kDone || run.status == cli::kRefused || run.status == cli::kUsage,
            "the exit status is 0, 1 or 2");
    if (run.status == cli::kUsage) {
        Require(OneLine(run.err), "wrong usage is said in exactly one line");
        Require(run.out.empty(), "wrong usage prints nothing on standard output");
    }
    if (run.status == cli::kRefused) Require(run.err.empty() || OneLine(run.err), "a refusal says one line");
    if (!args.empty() && args[0] == "--version")
        Require(run.status == cli::kDone && run.out.rfind(std::string("vorin-cli ") + VORIN_VERSION + "\n", 0) == 0,
                "--version prints the version");
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h"))
        Require(run.status == cli::kDone && run.out.rfind("Użycie:", 0) == 0, "--help prints the usage");
    return 0;
}
