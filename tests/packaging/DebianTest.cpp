// SPDX-License-Identifier: GPL-3.0-or-later
// The Debian source package against the tree it packages: which package each
// installed file goes to (debian/*.install), what vorin-cli links, and the
// version and maintainer debian/ repeats from the top CMakeLists.txt. The
// packages themselves are built and checked by tools/package.sh, which takes
// minutes; this takes a second.

#include <gtest/gtest.h>

#include <fnmatch.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "RunCommand.h"
#include "TestFiles.h"
#include "Version.h"

namespace {

using namespace vorin::testing;

const std::string kId = VORIN_APP_ID;
const fs::path kDebian = fs::path(VORIN_SOURCE_DIR) / "debian";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

// What each package holds under /usr, by the patterns of its .install file
// (a pattern that names a folder takes everything below it).
std::set<std::string> Selected(const std::set<std::string>& files, const std::string& package) {
    std::set<std::string> selected;
    for (const std::string& pattern : Lines(ReadBytes(kDebian / (package + ".install"))))
        for (const std::string& file : files)
            if (fnmatch(pattern.c_str(), file.c_str(), FNM_PATHNAME) == 0 || file.rfind(pattern + "/", 0) == 0)
                selected.insert(file);
    return selected;
}

std::set<std::string> Expected(const std::string& package) {
    std::set<std::string> files;
    if (package == "vorin") {
        files = {
            "usr/bin/vorin",
            "usr/share/applications/" + kId + ".desktop",
            "usr/share/metainfo/" + kId + ".metainfo.xml",
            "usr/share/mime/packages/" + kId + ".xml",
            "usr/share/icons/hicolor/scalable/apps/" + kId + ".svg",
            "usr/share/icons/hicolor/symbolic/apps/" + kId + "-symbolic.svg",
            "usr/share/man/man1/vorin.1.gz",
            "usr/share/man/pl/man1/vorin.1.gz",
            "usr/share/vorin/translations/vorin_en.qm",
        };
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            files.insert("usr/share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/" +
                         kId + ".png");
    } else if (package == "vorin-cli") {
        files = {
            "usr/bin/vorin-cli",
            "usr/share/man/man1/vorin-cli.1.gz",
            "usr/share/man/pl/man1/vorin-cli.1.gz",
            "usr/share/bash-completion/completions/vorin-cli",
            "usr/share/zsh/vendor-completions/_vorin-cli",
        };
    } else if (package == "vorin-cli-probe") {
        files = {"usr/lib/" + std::string(VORIN_LIBRARY_ARCHITECTURE) + "/vorin/vorin-cli-probe.so"};
    }
    return files;
}

TEST(DebianPackages, EveryInstalledFileGoesToExactlyOnePackage) {
    TempDir dest("vorin-debian");
    ASSERT_TRUE(dest.ok());
    const CommandRun run = RunProgram(VORIN_CMAKE, {"--install", VORIN_BINARY_DIR, "--prefix", "/usr"}, dest.path(),
                                      {"DESTDIR=" + dest.path().string()});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    std::set<std::string> installed;
    for (const auto& entry : fs::recursive_directory_iterator(dest.path()))
        if (!entry.is_directory()) installed.insert(fs::relative(entry.path(), dest.path()).string());
    // A tree configured for another prefix than /usr puts libraries in lib/;
    // Debian's build, configured for /usr, in the architecture's folder.
    const std::string plain = "usr/lib/vorin/vorin-cli-probe.so";
    if (installed.erase(plain))
        installed.insert("usr/lib/" + std::string(VORIN_LIBRARY_ARCHITECTURE) + "/vorin/vorin-cli-probe.so");
    for (const std::string& file : Lines(ReadBytes(kDebian / "not-installed"))) EXPECT_EQ(installed.erase(file), 1u);

    std::map<std::string, int> owners;
    for (const std::string package : {"vorin", "vorin-cli", "vorin-cli-probe"}) {
        const std::set<std::string> selected = Selected(installed, package);
        EXPECT_EQ(selected, Expected(package)) << package;
        for (const std::string& file : selected) ++owners[file];
    }
    for (const std::string& file : installed) EXPECT_EQ(owners[file], 1) << file;
}

// vorin-cli installs on a server: no window system, no video libraries.
TEST(DebianPackages, CommandLineLinksNoToolkitAndNoVideoLibraries) {
    TempDir dir("vorin-debian");
    ASSERT_TRUE(dir.ok());
    const CommandRun dump = RunProgram("objdump", {"-p", std::string(VORIN_BINARY_DIR) + "/vorin-cli"}, dir.path());
    ASSERT_EQ(dump.status, 0) << dump.err;
    std::set<std::string> needed;
    std::istringstream lines(dump.out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string key, library;
        if (words >> key >> library && key == "NEEDED") needed.insert(library.substr(0, library.find(".so")));
    }
    const std::set<std::string> allowed = {"libicuuc", "libicui18n", "libuchardet", "libstdc++", "libm", "libgcc_s",
                                           "libc", "libasan", "libubsan",
                                           // the FFT of the automatic synchronisation's fit
                                           "libkissfft-float"};
    EXPECT_TRUE(needed.count("libicuuc") && needed.count("libuchardet"));
    for (const std::string& library : needed) EXPECT_TRUE(allowed.count(library)) << library;
}

// The field `name` of the stanza of `package` in debian/control, its lines
// joined by blanks.
std::string ControlField(const std::string& control, const std::string& package, const std::string& name) {
    const std::size_t stanza = control.find("\nPackage: " + package + "\n");
    if (stanza == std::string::npos) return "";
    const std::size_t end = control.find("\n\n", stanza + 1);
    const std::string text = control.substr(stanza, end == std::string::npos ? std::string::npos : end - stanza);
    const std::size_t at = text.find("\n" + name + ": ");
    if (at == std::string::npos) return "";
    std::string value;
    std::istringstream lines(text.substr(at + name.size() + 3));
    for (std::string line; std::getline(lines, line);) {
        if (!value.empty() && (line.empty() || line[0] != ' ')) break;
        value += (value.empty() ? "" : " ") + line.substr(line.find_first_not_of(' '));
    }
    return value;
}

// What the packages ask for beyond the libraries they link: the window the
// fonts its fixed layout is measured in (without them its texts are clipped
// on a bare system) and Qt's own texts; the command line nothing but its
// libraries, with the video plug-in only recommended.
TEST(DebianPackages, DependOnWhatEachNeedsOnABareSystem) {
    const std::string control = ReadBytes(kDebian / "control");
    const std::string window = ControlField(control, "vorin", "Depends");
    for (const char* package : {"fonts-liberation2", "qt6-qpa-plugins", "qt6-translations-l10n", "${shlibs:Depends}"})
        EXPECT_NE(window.find(package), std::string::npos) << package << " in " << window;
    EXPECT_EQ(ControlField(control, "vorin-cli", "Depends"), "${misc:Depends}, ${shlibs:Depends}");
    EXPECT_EQ(ControlField(control, "vorin-cli", "Recommends"), "vorin-cli-probe");
    EXPECT_NE(ControlField(control, "vorin-cli-probe", "Depends").find("vorin-cli (= ${binary:Version})"),
              std::string::npos);
}

// debian/ cannot read CMake, so it repeats two facts, which must agree.
TEST(DebianPackages, SayTheVersionAndMaintainerOfCMakeLists) {
    const std::string changelog = ReadBytes(kDebian / "changelog");
    EXPECT_EQ(changelog.rfind(std::string("vorin (") + VORIN_VERSION + ") ", 0), 0u) << changelog.substr(0, 40);
    EXPECT_NE(changelog.find(std::string("\n -- ") + VORIN_MAINTAINER + "  "), std::string::npos)
        << "debian/changelog's last line names another maintainer than VORIN_MAINTAINER";
    EXPECT_NE(ReadBytes(kDebian / "control").find(std::string("\nMaintainer: ") + VORIN_MAINTAINER + "\n"),
              std::string::npos)
        << "debian/control names another maintainer than VORIN_MAINTAINER";
}

}  // namespace
