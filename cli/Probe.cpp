// SPDX-License-Identifier: GPL-3.0-or-later
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>
#include <cstdio>
#include <string>

#include "cli/Cli.h"
#include "cli/ProbeModule.h"
#include "translations/Language.h"

namespace vorin::cli {

namespace {

// The probe library sits beside the executable in the build tree, and in the
// program's own library folder once installed, found from wherever the
// executable was started.
// Empty when the executable cannot be found: the library is then not loaded
// by its bare name, which LD_LIBRARY_PATH could point anywhere.
std::string ProbeLibraryPath() {
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return {};
    std::string folder(self, static_cast<std::size_t>(n));
    const std::size_t slash = folder.rfind('/');
    if (slash == std::string::npos) return {};
    folder.resize(slash + 1);
    std::string beside = folder + VORIN_PROBE_LIBRARY;
    if (::access(beside.c_str(), F_OK) == 0) return beside;
    return folder + VORIN_PROBE_FROM_BIN "/" VORIN_PROBE_LIBRARY;
}

}  // namespace

void* MediaEntry(const char* name, std::string& error) {
    // Loaded once and never unloaded: the process ends soon after.
    static const std::string library = ProbeLibraryPath();
    if (library.empty()) {
        error = Translated(QT_TRANSLATE_NOOP(
            "vorin", "Nie można wczytać biblioteki pomiaru filmów: nie da się ustalić folderu programu."));
        return nullptr;
    }
    static void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* entry = handle ? ::dlsym(handle, name) : nullptr;
    if (entry == nullptr) {
        // dlerror() speaks English; what went wrong is told from what is there.
        const char* why = handle ? QT_TRANSLATE_NOOP("vorin", "brak w niej funkcji %1")
                          : ::access(library.c_str(), F_OK) == 0
                              ? QT_TRANSLATE_NOOP("vorin", "jest uszkodzona albo brakuje bibliotek, których potrzebuje")
                              : QT_TRANSLATE_NOOP("vorin", "nie istnieje");
        error = Translated(QT_TRANSLATE_NOOP("vorin", "Nie można wczytać biblioteki pomiaru filmów \"%1\": %2."),
                           {library, Translated(why, name)});
    }
    return entry;
}

// The movie data panel's measurement of a video: frames, milliseconds and the
// rate the panel would show, one "name=value" line each.
int RunProbe(const std::vector<std::string>& args) {
    Arguments parsed;
    if (!ParseArguments(args, {}, {}, parsed)) return kUsage;
    if (parsed.files.size() != 1 || parsed.output)
        return Usage(QT_TRANSLATE_NOOP("vorin", "probe przyjmuje dokładnie jeden plik filmowy"));

    std::string text, error;
    auto probe = reinterpret_cast<VorinProbeVideoFn>(MediaEntry(VORIN_PROBE_ENTRY, error));
    if (probe == nullptr) return Refuse(error);
    if (!probe(parsed.files[0].c_str(), &text, &error)) return Refuse(error);
    if (std::fputs(text.c_str(), stdout) == EOF || !FlushStdout()) return Refuse(kStdoutFailed);
    return kDone;
}

}  // namespace vorin::cli
