// SPDX-License-Identifier: GPL-3.0-or-later
// `cmake --install` into a private DESTDIR, and the installed tree checked as
// the desktop's own tools check it: every file where Debian and the
// freedesktop.org standards put it, the desktop entry and metainfo
// through their validators, the TM type through a fresh MIME database.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <set>
#include <string>
#include <vector>

#include "RunCommand.h"
#include "TestFiles.h"
#include "Version.h"

namespace {

using namespace vorin::testing;

const std::string kId = VORIN_APP_ID;
const std::vector<int> kIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// One installation per test, under /usr as Debian installs.
class Installed : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dest.ok());
        const CommandRun run = RunProgram(VORIN_CMAKE, {"--install", VORIN_BINARY_DIR, "--prefix", "/usr"}, dest.path(),
                                          {"DESTDIR=" + dest.path().string()});
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        usr = dest.path() / "usr";
    }
    std::string Share(const std::string& rest) const { return (usr / "share" / rest).string(); }

    TempDir dest{"vorin-install"};
    fs::path usr;
};

TEST_F(Installed, PutsEveryFileWhereTheDesktopLooksAndNothingElse) {
    std::set<std::string> expected = {
        "bin/vorin",
        "bin/vorin-cli",
        std::string(VORIN_INSTALL_LIBDIR) + "/vorin/vorin-cli-probe.so",
        "share/applications/" + kId + ".desktop",
        "share/metainfo/" + kId + ".metainfo.xml",
        "share/mime/packages/" + kId + ".xml",
        "share/icons/hicolor/scalable/apps/" + kId + ".svg",
        "share/man/man1/vorin.1.gz",
        "share/man/man1/vorin-cli.1.gz",
        "share/man/pl/man1/vorin.1.gz",
        "share/man/pl/man1/vorin-cli.1.gz",
        "share/vorin/translations/vorin_en.qm",
        "share/bash-completion/completions/vorin-cli",
        "share/zsh/vendor-completions/_vorin-cli",
        "share/icons/hicolor/symbolic/apps/" + kId + "-symbolic.svg",
        "share/doc/vorin/README.md",
        "share/doc/vorin/CHANGELOG.md",
    };
    for (int size : kIconSizes)
        expected.insert("share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/" + kId +
                        ".png");
    std::set<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(dest.path())) {
        if (entry.is_directory()) continue;
        found.insert(fs::relative(entry.path(), usr).string());
    }
    EXPECT_EQ(found, expected);
    for (const char* program : {"bin/vorin", "bin/vorin-cli"}) {
        struct stat info {};
        ASSERT_EQ(::stat((usr / program).c_str(), &info), 0) << program;
        EXPECT_TRUE(info.st_mode & S_IXOTH) << program << " is not executable";
    }
}

// A PNG says its width and height in its first chunk, big-endian at bytes 16 and 20.
TEST_F(Installed, IconBitmapsAreDrawnAtTheSizeTheirFolderNames) {
    auto be32 = [](const std::string& b, std::size_t at) {
        return (static_cast<unsigned char>(b[at]) << 24) | (static_cast<unsigned char>(b[at + 1]) << 16) |
               (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
    };
    for (int size : kIconSizes) {
        const std::string side = std::to_string(size);
        const std::string png = ReadBytes(Share("icons/hicolor/" + side + "x" + side + "/apps/" + kId + ".png"));
        ASSERT_GE(png.size(), 24u) << side;
        EXPECT_EQ(png.substr(1, 3), "PNG") << side;
        EXPECT_EQ(be32(png, 16), static_cast<unsigned>(size)) << side;
        EXPECT_EQ(be32(png, 20), static_cast<unsigned>(size)) << side;
    }
}

// Both programs answer from where they were installed; vorin-cli finds its
// video measuring library from there too (a refused file, not a missing library).
TEST_F(Installed, ProgramsRunFromTheInstalledTree) {
    const CommandRun window = RunProgram((usr / "bin/vorin").string(), {"--version"}, dest.path());
    EXPECT_EQ(window.status, 0);
    EXPECT_EQ(window.out.rfind(std::string("vorin ") + VORIN_VERSION + "\nLicencja GPL-3.0-or-later", 0), 0u);
    const CommandRun cli = RunProgram((usr / "bin/vorin-cli").string(), {"--version"}, dest.path());
    EXPECT_EQ(cli.status, 0);
    EXPECT_EQ(cli.out.rfind(std::string("vorin-cli ") + VORIN_VERSION + "\nLicencja GPL-3.0-or-later", 0), 0u);

    // The installed window finds its installed translation.
    const CommandRun english = RunProgram((usr / "bin/vorin").string(), {"--help"}, dest.path(),
                                          {"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG=en_US.UTF-8"});
    EXPECT_EQ(english.out.rfind("Usage: vorin [FILE...]\n", 0), 0u) << english.out;

    WriteBytes(dest / "not-a-video.avi", "RIFF");
    const CommandRun probe = RunProgram((usr / "bin/vorin-cli").string(), {"probe", "not-a-video.avi"}, dest.path());
    EXPECT_EQ(probe.status, 1);
    EXPECT_EQ(probe.err.find("biblioteki"), std::string::npos) << probe.err;
    EXPECT_NE(probe.err.find("not-a-video.avi"), std::string::npos) << probe.err;
}

TEST_F(Installed, DesktopEntryValidatesAndSaysWhatTheMenuNeeds) {
    const std::string entry = Share("applications/" + kId + ".desktop");
    const CommandRun run = RunProgram("desktop-file-validate", {entry}, dest.path());
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out + run.err, "");

    const std::string text = ReadBytes(entry);
    for (const std::string& line : std::vector<std::string>{
             "Exec=vorin %F", "TryExec=vorin", "Icon=" + kId, "Terminal=false", "StartupNotify=true",
             "StartupWMClass=vorin", "Categories=AudioVideo;Video;AudioVideoEditing;Qt;"})
        EXPECT_NE(text.find("\n" + line + "\n"), std::string::npos) << line;
    for (const std::string key : {"Name", "GenericName", "Comment", "Keywords"}) {
        EXPECT_NE(text.find("\n" + key + "="), std::string::npos) << key;
        EXPECT_NE(text.find("\n" + key + "[pl]="), std::string::npos) << key;
    }
}

// The entry and the metainfo claim the subtitle types and nothing else: a
// claim on text/plain made the window the program for every text file
// wherever the desktop names no default of its own.
TEST_F(Installed, ClaimsExactlyTheSubtitleTypes) {
    const std::set<std::string> subtitles = {"application/x-subrip", "text/x-microdvd", "text/x-mpl2",
                                             "text/x-tmplayer",      "text/vtt",        "text/x-ssa"};
    const std::string entry = ReadBytes(Share("applications/" + kId + ".desktop"));
    const std::string key = "\nMimeType=";
    const std::size_t at = entry.find(key);
    ASSERT_NE(at, std::string::npos);
    const std::string value = entry.substr(at + key.size(), entry.find('\n', at + 1) - at - key.size());
    std::set<std::string> claimed;
    for (std::size_t from = 0, semicolon; (semicolon = value.find(';', from)) != std::string::npos;
         from = semicolon + 1)
        claimed.insert(value.substr(from, semicolon - from));
    EXPECT_EQ(claimed, subtitles) << value;

    const std::string metainfo = ReadBytes(Share("metainfo/" + kId + ".metainfo.xml"));
    std::set<std::string> provided;
    const std::string open = "<mediatype>", close = "</mediatype>";
    for (std::size_t from = 0; (from = metainfo.find(open, from)) != std::string::npos; from += open.size())
        provided.insert(metainfo.substr(from + open.size(), metainfo.find(close, from) - from - open.size()));
    EXPECT_EQ(provided, subtitles);
}

TEST_F(Installed, MetainfoValidatesAndNamesTheRelease) {
    const std::string metainfo = Share("metainfo/" + kId + ".metainfo.xml");
    const CommandRun run = RunProgram("appstreamcli", {"validate", "--no-net", metainfo}, dest.path());
    EXPECT_EQ(run.status, 0) << run.out << run.err;

    const std::string text = ReadBytes(metainfo);
    for (const std::string& part : std::vector<std::string>{
             "<id>" + kId + "</id>", "<launchable type=\"desktop-id\">" + kId + ".desktop</launchable>",
             std::string("<release version=\"") + VORIN_VERSION + "\"", "<binary>vorin</binary>",
             "<binary>vorin-cli</binary>", "<summary xml:lang=\"pl\">",
             "<project_license>GPL-3.0-or-later</project_license>", "<url type=\"homepage\">https://",
             "<url type=\"bugtracker\">https://", "<screenshot type=\"default\">", "/convert.png</image>",
             "/joinsplit.png</image>", "/correction.png</image>", "<p xml:lang=\"pl\">Pierwsze wydanie"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
}

TEST_F(Installed, ManualPagesCarryTheVersionAndRenderWithoutWarnings) {
    for (const std::string page : {"man1/vorin", "man1/vorin-cli", "pl/man1/vorin", "pl/man1/vorin-cli"}) {
        const std::string path = Share("man/" + page + ".1.gz");
        const CommandRun text = RunProgram("gzip", {"-dc", path}, dest.path());
        ASSERT_EQ(text.status, 0) << page;
        EXPECT_EQ(text.out.rfind(".\\\" SPDX-License-Identifier: GPL-3.0-or-later\n.TH ", 0), 0u) << page;
        EXPECT_NE(text.out.find(std::string("\"Vorin ") + VORIN_VERSION + "\""), std::string::npos) << page;
        const CommandRun shown = RunProgram("man", {"--warnings", "-l", "-Tutf8", path}, dest.path(), {"MANWIDTH=80"});
        EXPECT_EQ(shown.status, 0) << page << shown.err;
        EXPECT_EQ(shown.err, "") << page;
    }
}

// The MIME package, compiled into a database of its own and read the way a
// Qt program reads the desktop's: TM is told by its first bytes wherever the
// name says nothing, and a .txt name stays plain text, since TM files share
// that extension with every text file.
TEST_F(Installed, MimePackageTellsTmByContentAndLeavesTxtAlone) {
    const fs::path mime = usr / "share/mime";
    const CommandRun update = RunProgram("update-mime-database", {mime.string()}, dest.path());
    ASSERT_EQ(update.status, 0) << update.err;

    struct Sample {
        std::string name;
        std::string bytes;
        std::string type;  // with the package installed
    };
    const Sample samples[] = {
        {"napisy", "00:00:01:Dzień dobry\r\n00:00:04:Do widzenia\r\n", "text/x-tmplayer text/plain"},
        {"napisy-bom",
         "\xEF\xBB\xBF"
         "01:02:03:Tekst\r\n",
         "text/x-tmplayer text/plain"},
        {"napisy-krotkie", "0:00:05:Tekst\n", "text/x-tmplayer text/plain"},
        {"napisy.txt", "00:00:01:Dzień dobry\r\n", "text/plain"},
        {"notatki", "Zakupy na jutro\n12:30 obiad\n", "text/plain"},
        {"godzina", "12:30:00 spotkanie\n", "text/plain"},
        {"film.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nTekst\r\n\r\n", "application/x-subrip text/plain"},
        {"film.sub", "{1}{25}Tekst\r\n", "text/x-microdvd text/plain"},
        {"film.mpl", "[10][25]Tekst\r\n", "text/x-mpl2 text/plain"},
        {"film.vtt", "WEBVTT\r\n\r\n00:01.000 --> 00:02.000\r\nTekst\r\n", "text/vtt text/plain"},
        {"film.ass", "[Events]\r\nDialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Tekst\r\n",
         "text/x-ssa text/plain"},
    };
    TempDir files("vorin-mime");
    ASSERT_TRUE(files.ok());
    std::vector<std::string> names;
    std::string withPackage, without;
    for (const Sample& s : samples) {
        WriteBytes(files / s.name, s.bytes);
        names.push_back(s.name);
        withPackage += s.type + "\n";
        without += (s.type.rfind("text/x-tmplayer", 0) == 0 ? std::string("text/plain") : s.type) + "\n";
    }
    // Two databases of our own, freedesktop.org's types alone and with the
    // package: neither the user's folder nor whatever else the system has
    // installed (this package included) may answer instead.
    const fs::path freedesktop = "/usr/share/mime/packages/freedesktop.org.xml";
    const fs::path base = files.path().parent_path() / (files.path().filename().string() + ".base");
    const fs::path ours = files.path().parent_path() / (files.path().filename().string() + ".ours");
    for (const fs::path& data : {base, ours}) {
        fs::create_directories(data / "mime/packages");
        fs::copy_file(freedesktop, data / "mime/packages/freedesktop.org.xml");
    }
    fs::copy_file(mime / "packages" / (kId + ".xml"), ours / "mime/packages" / (kId + ".xml"));
    for (const fs::path& data : {base, ours}) {
        const CommandRun made = RunProgram("update-mime-database", {(data / "mime").string()}, files.path());
        ASSERT_EQ(made.status, 0) << made.err;
    }
    const std::string home = "XDG_DATA_HOME=" + (files / "no-such-folder").string();
    const CommandRun with = RunProgram(VORIN_MIME_OF, names, files.path(), {home, "XDG_DATA_DIRS=" + ours.string()});
    EXPECT_EQ(with.status, 0) << with.err;
    EXPECT_EQ(with.out, withPackage);
    // And without the package the same files are plain text: the type is ours.
    const CommandRun plain = RunProgram(VORIN_MIME_OF, names, files.path(), {home, "XDG_DATA_DIRS=" + base.string()});
    EXPECT_EQ(plain.out, without);
    fs::remove_all(base);
    fs::remove_all(ours);
}

}  // namespace
