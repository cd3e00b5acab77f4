// SPDX-License-Identifier: GPL-3.0-or-later
// The batch of many files: the names results get, and every file converted
// as vorin-cli converts it, refused with its reason, or stopped by a cancel
// with nothing written.

#include <gtest/gtest.h>

#include <set>

#include "RunCommand.h"
#include "batch/Batch.h"

namespace vorin::testing {
namespace {

TEST(BatchOutputName, TakesTheTargetsSuffixAndTheFirstFreeNumber) {
    struct Case {
        const char* source;
        SubtitleFormat target;
        const char* folder;
        std::set<std::string> taken;
        const char* expected;
    };
    const Case cases[] = {
        {"/a/film.srt", SubtitleFormat::Mdvd, "", {}, "/a/film.txt"},
        {"/a/film.srt", SubtitleFormat::Sr, "", {"/a/film.srt"}, "/a/film (2).srt"},
        {"/a/film.txt", SubtitleFormat::Tm, "", {"/a/film.txt", "/a/film (2).txt"}, "/a/film (3).txt"},
        // A number freed in the middle is taken again.
        {"/a/film.txt", SubtitleFormat::Sr, "", {"/a/film.srt", "/a/film (3).srt"}, "/a/film (2).srt"},
        {"/a/film.srt", SubtitleFormat::Vtt, "", {}, "/a/film.vtt"},
        {"/a/film.srt", SubtitleFormat::Ass, "", {}, "/a/film.ass"},
        {"/a/film.ssa", SubtitleFormat::Mpl2, "", {}, "/a/film.txt"},
        // Only the last suffix goes; a name without one, or with a dot only in
        // front, keeps all of it.
        {"/a/film.pl.srt", SubtitleFormat::Tm, "", {}, "/a/film.pl.txt"},
        {"/a/film", SubtitleFormat::Sr, "", {}, "/a/film.srt"},
        {"/a/.napisy", SubtitleFormat::Sr, "", {}, "/a/.napisy.srt"},
        {"/a.b/film", SubtitleFormat::Sr, "", {}, "/a.b/film.srt"},
        {"/a/FILM.SRT", SubtitleFormat::Tm, "", {}, "/a/FILM.txt"},
        {"/a/film (2).srt", SubtitleFormat::Sr, "", {"/a/film (2).srt"}, "/a/film (2) (2).srt"},
        // Into a chosen folder, with or without its last slash.
        {"/a/film.srt", SubtitleFormat::Tm, "/out", {}, "/out/film.txt"},
        {"/a/film.srt", SubtitleFormat::Tm, "/out/", {"/out/film.txt"}, "/out/film (2).txt"},
        {"film.srt", SubtitleFormat::Tm, "", {}, "film.txt"},
    };
    for (const Case& c : cases) {
        const auto taken = [&](const std::string& path) { return c.taken.count(path) != 0; };
        EXPECT_EQ(BatchOutputName(c.source, c.target, c.folder, taken), c.expected) << c.source << " " << c.folder;
    }
}

TEST(SubtitleFilesIn, ListsTheFolderSubtitleFilesByName) {
    TempDir dir;
    for (const char* name : {"b.srt", "a.TXT", "c.ass", "d.ssa", "e.vtt", "f.sub", "film.avi", "notes", "g.srt.bak"})
        WriteBytes(dir / name, "x\n");
    fs::create_directory(dir / "sub.srt");
    WriteBytes(dir / "sub.srt" / "inner.srt", "x\n");
    std::vector<std::string> expected;
    for (const char* name : {"a.TXT", "b.srt", "c.ass", "d.ssa", "e.vtt", "f.sub"}) expected.push_back(dir.file(name));
    EXPECT_EQ(SubtitleFilesIn(dir.path().string()), expected);
    EXPECT_TRUE(SubtitleFilesIn(dir.file("missing")).empty());
}

// Numbers by value and letters by the Polish alphabet, whatever the case: a
// byte order would put "B" and "a10" first, and the order of the root
// collation "ąb" before "az" and "żaba" before "zima".
TEST(SubtitleFilesIn, ListsNamesInNaturalPolishOrder) {
    TempDir dir;
    const std::vector<std::string> names = {"a2.srt",   "a10.srt",  "A11.srt",  "az.srt",  "ąb.srt",  "B.srt",
                                            "lato.srt", "łąka.srt", "zima.srt", "źle.srt", "żaba.srt"};
    for (auto it = names.rbegin(); it != names.rend(); ++it) WriteBytes(dir / *it, "x\n");
    std::vector<std::string> listed;
    for (const std::string& path : SubtitleFilesIn(dir.path().string())) listed.push_back(fs::path(path).filename());
    EXPECT_EQ(listed, names);
}

// Every file of the batch gives the bytes vorin-cli gives it, in the same
// encoding; WebVTT in UTF-8 whatever the source was in.
TEST(RunBatch, WritesWhatVorinCliWrites) {
    TempDir dir;
    const std::string cp1250Sr =
        "1\r\n00:00:01,000 --> 00:00:03,500\r\n<i>Za\xbf\xf3\xb3\xe6</i> g\xea\x9cl\xb9 ja\xbc\xf1\r\n\r\n"
        "2\r\n00:00:04,000 --> 00:00:04,200\r\nZa szybko, \xbf"
        "eby to przeczyta\xe6\r\n\r\n";
    WriteBytes(dir / "cp.srt", cp1250Sr);
    WriteBytes(dir / "bom.srt", kBom + "1\r\n00:00:01,000 --> 00:00:03,500\r\nHello {\\i1}x{\\i0}\r\n\r\n");
    WriteBytes(dir / "rate.txt", "{1}{1}23.976\n{24}{72}{y:i}Cze\xb6\xe6|tam\n{100}{130}B\n");
    WriteBytes(dir / "tm.txt", "00:00:05:Ala ma kota\n00:00:06:Hi\n00:00:00:\n");
    WriteBytes(dir / "a.vtt", "WEBVTT\n\n00:01.000 --> 00:02.500 align:start\n<b>Bold</b> &amp; more\n");
    // UTF-16 LE with its mark: "1", the time line, "Żółw".
    std::string utf16 = "\xFF\xFE";
    for (const char c : std::string("1\r\n00:00:01,000 --> 00:00:02,000\r\n")) utf16 += {c, '\0'};
    utf16 += std::string("\x7B\x01\xF3\x00\x42\x01\x77\x00\r\0\n\0\r\0\n\0", 16);
    WriteBytes(dir / "u16.srt", utf16);
    const std::vector<std::string> names = {"cp.srt", "bom.srt", "rate.txt", "tm.txt", "a.vtt", "u16.srt"};
    for (const FormatRow& row : kFormats) {
        BatchOptions options;
        options.target = row.id;
        options.frameRate = row.id == SubtitleFormat::Tm ? 0 : 25;  // TM from the rate line's 23.976
        const std::string out = dir.file(std::string("out-") + row.commandName);
        fs::create_directory(out);
        options.folder = out;
        std::vector<std::string> sources;
        for (const std::string& name : names) sources.push_back(dir.file(name));
        const std::atomic<bool> cancel{false};
        const std::vector<BatchResult> results = RunBatch(sources, options, cancel, {});
        ASSERT_EQ(results.size(), names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            const BatchResult& r = results[i];
            const std::string what = names[i] + " to " + row.name;
            ASSERT_EQ(r.outcome, BatchOutcome::Converted) << what << ": " << r.detail;
            std::vector<std::string> args = {"convert", "--to", row.commandName, dir.file(names[i])};
            if (options.frameRate > 0)
                args.insert(args.end(), {"--fps", "25"});
            else if (names[i] == "rate.txt")
                args.insert(args.end(), {"--fps", "23.976"});
            const CommandRun run = RunCommand(args, dir.path());
            ASSERT_EQ(run.status, 0) << what << ": " << run.err;
            EXPECT_EQ(ReadBytes(r.output), run.out) << what;
            EXPECT_EQ(fs::path(r.output).parent_path(), fs::path(out)) << what;
        }
    }
}

TEST(RunBatch, RefusesWithTheReasonAndNeverReplacesAFile) {
    TempDir dir;
    WriteBytes(dir / "film.srt",
               "1\r\n00:00:01,000 --> 00:00:01,100\r\nA\r\n\r\n"
               "2\r\n00:00:01,050 --> 00:00:03,000\r\nB\r\n\r\n");
    WriteBytes(dir / "film.txt", "kept");
    WriteBytes(dir / "words.txt", "just words\n");
    WriteBytes(dir / "frames.txt", "{0}{50}Hi\n");
    BatchOptions options;
    options.target = SubtitleFormat::Tm;
    const std::atomic<bool> cancel{false};
    std::vector<std::size_t> started, done;
    BatchEvents events;
    events.started = [&](std::size_t i) { started.push_back(i); };
    events.done = [&](std::size_t i, const BatchResult&) { done.push_back(i); };
    const auto results =
        RunBatch({dir.file("film.srt"), dir.file("words.txt"), dir.file("frames.txt"), dir.file("missing.srt")},
                 options, cancel, events);
    ASSERT_EQ(results.size(), 4U);
    EXPECT_EQ(results[0].outcome, BatchOutcome::Converted);
    EXPECT_EQ(results[0].output, dir.file("film (2).txt"));
    EXPECT_EQ(ReadBytes(dir / "film.txt"), "kept");
    EXPECT_EQ(ReadBytes(dir / "film (2).txt"), "00:00:01:A\r\n00:00:01:B\r\n");
    // The written result's own findings: TM has starts only, so they are none.
    EXPECT_TRUE(results[0].checked);
    EXPECT_EQ(results[1].outcome, BatchOutcome::UnknownFormat);
    EXPECT_EQ(results[2].outcome, BatchOutcome::FrameRateNeeded);
    EXPECT_FALSE(results[2].checked);
    EXPECT_EQ(results[3].outcome, BatchOutcome::ReadFailed);
    EXPECT_FALSE(results[3].detail.empty());
    EXPECT_EQ(started, (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_EQ(done, started);

    // To SR the overlap of the source is in the result, and the check says
    // so; two sources of one name both get a number, the source untouched.
    options.target = SubtitleFormat::Sr;
    WriteBytes(dir / "film.tm", "00:00:01:A\n");
    const auto sr = RunBatch({dir.file("film.srt"), dir.file("film.tm")}, options, cancel, {});
    EXPECT_EQ(sr[0].output, dir.file("film (2).srt"));
    EXPECT_EQ(sr[1].output, dir.file("film (3).srt"));
    EXPECT_EQ(ReadBytes(dir / "film (3).srt"), "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n");
    EXPECT_TRUE(sr[0].checked);
    EXPECT_EQ(sr[0].findings[static_cast<std::size_t>(FindingKind::Overlap)], 1U);
}

// A name another program takes after the batch picked it, before the save,
// is left to that program and the next number is taken; so is a name in use
// that the look for free names misses.
TEST(RunBatch, ANameTakenBetweenThePickAndTheSaveIsLeftAndTheNextNumberTaken) {
    TempDir dir;
    WriteBytes(dir / "a.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n");
    BatchOptions options;
    options.target = SubtitleFormat::Mpl2;
    const std::atomic<bool> cancel{false};
    // Answers "free" and then writes a file of that name, as a program racing the batch would.
    const NameTaken takenThenPlanted = [&](const std::string& path) {
        if (NameTakenOnDisk(path)) return true;
        if (path != dir.file("a (3).txt")) WriteBytes(path, "theirs " + path);
        return false;
    };
    // Never sees the disk.
    const NameTaken blind = [](const std::string&) { return false; };
    struct Case {
        const char* what;
        const NameTaken& taken;
        std::vector<std::string> planted;
        std::string expected;
    };
    for (const Case& c : {Case{"planted", takenThenPlanted, {}, "a (3).txt"},
                          Case{"blind", blind, {"a.txt", "a (2).txt"}, "a (3).txt"}}) {
        for (const char* name : {"a.txt", "a (2).txt", "a (3).txt"}) fs::remove(dir / name);
        for (const std::string& name : c.planted) WriteBytes(dir / name, "theirs " + dir.file(name));
        const BatchResult result = ConvertBatchFile(dir.file("a.srt"), options, cancel, {}, c.taken);
        EXPECT_EQ(result.outcome, BatchOutcome::Converted) << c.what << ": " << result.detail;
        EXPECT_EQ(result.output, dir.file(c.expected)) << c.what;
        EXPECT_EQ(ReadBytes(dir / c.expected), "[10][20]A\r\n") << c.what;
        for (const char* name : {"a.txt", "a (2).txt"})
            EXPECT_EQ(ReadBytes(dir / name), "theirs " + dir.file(name)) << c.what << " " << name;
        EXPECT_EQ(dir.names(), (std::vector<std::string>{"a (2).txt", "a (3).txt", "a.srt", "a.txt"})) << c.what;
    }
}

TEST(RunBatch, ACancelWritesNothingMore) {
    TempDir dir;
    WriteBytes(dir / "a.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n");
    WriteBytes(dir / "b.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nB\r\n\r\n");
    WriteBytes(dir / "c.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nC\r\n\r\n");
    BatchOptions options;
    options.target = SubtitleFormat::Mpl2;
    std::atomic<bool> cancel{false};
    BatchEvents events;
    // Cancelled while the second file converts: it is given up before its save.
    events.started = [&](std::size_t i) {
        if (i == 1) cancel = true;
    };
    const auto results = RunBatch({dir.file("a.srt"), dir.file("b.srt"), dir.file("c.srt")}, options, cancel, events);
    ASSERT_EQ(results.size(), 3U);
    EXPECT_EQ(results[0].outcome, BatchOutcome::Converted);
    EXPECT_EQ(results[1].outcome, BatchOutcome::Cancelled);
    EXPECT_EQ(results[2].outcome, BatchOutcome::Cancelled);
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"a.srt", "a.txt", "b.srt", "c.srt"}));
}

}  // namespace
}  // namespace vorin::testing
