// SPDX-License-Identifier: GPL-3.0-or-later
// Every page operation over every file of the shared corpus of real subtitle
// files: how many subtitles each one yields, against a count made here without
// the code under test. With VORIN_CORPUS_OUT set to a folder, the results are
// also written there, one file per source and operation, with a table of the
// counts, so that two builds can be compared byte for byte.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "convert/Convert.h"
#include "core/LineFile.h"
#include "core/format/Detect.h"
#include "correct/Correct.h"
#include "joinsplit/JoinSplit.h"

namespace vorin {
namespace {

namespace fs = std::filesystem;

bool Digits(std::string_view s, std::size_t at, std::size_t count) {
    if (at + count > s.size()) return false;
    for (std::size_t k = at; k < at + count; ++k)
        if (s[k] < '0' || s[k] > '9') return false;
    return true;
}

// One clock of a time line as a careful reader takes it: 1 to 3 digits of
// hours, two of minutes, two of seconds, then optionally "," "." or ":" and 1
// to 3 digits of a fraction; a "-" in front is a time before the start. Gives
// the length read, 0 when it does not read.
std::size_t ClockLength(std::string_view s, std::int64_t& ms) {
    if (!s.empty() && s[0] == '-') {
        const std::size_t n = ClockLength(s.substr(1), ms);
        ms = -ms;
        return n == 0 ? 0 : n + 1;
    }
    std::size_t h = 0;
    while (h < s.size() && h < 4 && s[h] >= '0' && s[h] <= '9') ++h;
    if (h == 0 || h > 3 || !Digits(s, h + 1, 2) || !Digits(s, h + 4, 2) || s[h] != ':' || s[h + 3] != ':') return 0;
    auto number = [&](std::size_t at, std::size_t count) { return std::stoll(std::string(s.substr(at, count))); };
    ms = (number(0, h) * 3600 + number(h + 1, 2) * 60 + number(h + 4, 2)) * 1000;
    std::size_t at = h + 6;
    if (at < s.size() && (s[at] == ',' || s[at] == '.' || s[at] == ':') && Digits(s, at + 1, 1)) {
        std::size_t f = 0;
        while (at + 1 + f < s.size() && s[at + 1 + f] >= '0' && s[at + 1 + f] <= '9') ++f;
        if (f > 3) return 0;
        std::string fraction(s.substr(at + 1, f));
        fraction.resize(3, '0');
        ms += std::stoll(fraction);
        at += 1 + f;
    }
    if (at < s.size() && s[at] >= '0' && s[at] <= '9') return 0;
    return at;
}

// A line that holds two readable times around "-->": a subtitle with a time.
bool ReadableTimeLine(std::string_view line) {
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    std::int64_t start, end;
    std::size_t n = ClockLength(line, start);
    if (n == 0) return false;
    line.remove_prefix(n);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    if (line.substr(0, 3) != "-->") return false;
    line.remove_prefix(3);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    return ClockLength(line, end) != 0;
}

std::size_t CountTimeLines(const LineList& lines) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) count += ReadableTimeLine(lines[i]);
    return count;
}

// A time line as the program writes one, its start at `hour` or later.
bool WrittenTimeLine(std::string_view line, int hour = 0) {
    if (line.size() != 29 || line.substr(12, 5) != " --> ") return false;
    for (std::size_t at : {0, 17})
        if (!Digits(line, at, 2) || line[at + 2] != ':' || !Digits(line, at + 3, 2) || line[at + 5] != ':' ||
            !Digits(line, at + 6, 2) || line[at + 8] != ',' || !Digits(line, at + 9, 3))
            return false;
    return std::stoi(std::string(line.substr(0, 2))) >= hour;
}

struct OperationRun {
    std::string name;
    std::size_t count = 0;
    LineList lines;
};

// The page operations on one file in format `format`. Shifts add 1.5 s; the
// join appends the file to itself ten hours later; the split cuts that joined
// list at ten hours, so that its second part is the file again, moved back.
std::vector<OperationRun> RunAll(const LineList& source, SubtitleFormat format) {
    std::vector<OperationRun> runs;
    const ConvertResult tm = ConvertToTM(source, format, 25, {});
    const ConvertResult mdvd = ConvertToMDVD(source, format, 25, {});
    const std::size_t closing = format == SubtitleFormat::Mdvd && !tm.lines.empty() ? 1 : 0;
    runs.push_back({"tm", tm.lines.size() - closing, tm.lines});
    runs.push_back({"mdvd", mdvd.lines.size(), mdvd.lines});

    const TimeShift shift{ClockOffset{0, 0, 1, 500}, ShiftDirection::Add};
    LineList shifted;
    if (format == SubtitleFormat::Sr) shifted = ShiftSR(source, shift, {});
    if (format == SubtitleFormat::Tm)
        shifted = ShiftTM(source, TimeShift{ClockOffset{0, 0, 1, 0}, ShiftDirection::Add}, {});
    if (format == SubtitleFormat::Mdvd) shifted = ShiftMDVD(source, shift, 25, {});
    std::size_t moved = 0;
    if (format == SubtitleFormat::Sr) {
        for (std::size_t i = 0; i < shifted.size() && i < source.size(); ++i) moved += shifted[i] != source[i];
    } else {
        moved = shifted.size();
    }
    runs.push_back({"shift", moved, shifted});

    const std::int64_t tenHours = format == SubtitleFormat::Mdvd ? 900000 : 36000000;
    LineList joined = source;
    JoinPart(joined, source, format, tenHours, {});
    std::size_t appended = 0;
    if (format == SubtitleFormat::Sr) {
        // The time lines written after the source's lines (a block before the
        // start lands just before ten hours); the join takes the source's
        // trailing blank lines off first.
        std::size_t from = source.size();
        while (from > 0 && source[from - 1].find_first_not_of(' ') == std::string_view::npos) --from;
        for (std::size_t i = from; i < joined.size(); ++i) appended += WrittenTimeLine(joined[i]);
    } else {
        appended = joined.size() >= source.size() ? joined.size() - source.size() : 0;
    }
    runs.push_back({"join", appended, joined});

    const std::vector<PartFile> parts = CutJoinedLines(joined, format, {static_cast<std::int32_t>(tenHours)}, {});
    for (const PartFile& part : parts) {
        const std::size_t count = format == SubtitleFormat::Sr ? CountTimeLines(part.lines) : part.lines.size();
        runs.push_back({"split" + std::to_string(part.number), count, part.lines});
    }
    return runs;
}

// Small files of each kind that real SR files show, through every page
// operation: each keeps all its subtitles, once each, with their times.
TEST(SrFiles, EveryOperationKeepsEverySubtitleOnce) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::size_t subtitles;
    };
    const Case cases[] = {
        {"a number as text under a title",
         {"1", "00:00:01,000 --> 00:00:02,000", "Warszawa", "2012", "", "2", "00:00:03,000 --> 00:00:04,000", "1944",
          "", "3", "00:00:05,000 --> 00:00:06,000", "Koniec"},
         3},
        {"a number with blanks after it",
         {"1 ", "00:00:01,000 --> 00:00:02,000", "a", "", "2  ", "00:00:03,000 --> 00:00:04,000", "b"},
         2},
        {"no numbers at all",
         {"00:00:01,000 --> 00:00:02,000", "a", "", "00:00:03,000 --> 00:00:04,000", "b", "c", "",
          "00:00:05,000 --> 00:00:06,000", "d"},
         3},
        {"the first block without a number",
         {"00:00:01,000 --> 00:00:02,000", "a", "", "2", "00:00:03,000 --> 00:00:04,000", "b"},
         2},
        {"a block without text and without a blank line",
         {"1", "00:00:01,000 --> 00:00:02,000", "2", "00:00:03,000 --> 00:00:04,000", "b"},
         2},
        {"a point before the milliseconds",
         {"1", "00:00:38.500 --> 00:00:41.628", " a", "", "2", "00:00:42.000 --> 00:00:43.100", " b"},
         2},
        {"no milliseconds and a one-digit hour",
         {"1", "0:00:00 --> 0:00:05", "a", "", "2", "00:00:00 --> 00:00:10", "b"},
         2},
        {"two digits of milliseconds and coordinates",
         {"1", "00:05:01,77  --> 00:05:03,08 X1:193 X2:250 Y1:20 Y2:50", "a", "", "2", "00:05:04,5 --> 00:05:06,25",
          "b"},
         2},
    };
    for (const Case& c : cases) {
        LineList source;
        for (const std::string& line : c.lines) source.push_back(line);
        ASSERT_EQ(DetectFormat(source), SubtitleFormat::Sr) << c.what;
        ASSERT_EQ(CountTimeLines(source), c.subtitles) << c.what;
        std::size_t split = 0;
        for (const OperationRun& run : RunAll(source, SubtitleFormat::Sr)) {
            if (run.name.compare(0, 5, "split") == 0) {
                split += run.count;
                continue;
            }
            EXPECT_EQ(run.count, c.subtitles) << c.what << ": " << run.name;
        }
        EXPECT_EQ(split, 2 * c.subtitles) << c.what << ": split";
    }
}

TEST(Corpus, EveryOperationKeepsEverySubtitleWithAReadableTime) {
    const fs::path corpus = VORIN_CORPUS_DIR;
    if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus beside the checkout";
    const char* outEnv = std::getenv("VORIN_CORPUS_OUT");
    const fs::path out = outEnv != nullptr ? fs::path(outEnv) : fs::path();
    if (!out.empty()) fs::create_directories(out);
    std::ofstream table;
    if (!out.empty()) table.open(out / "counts.txt");

    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(corpus))
        if (entry.is_regular_file() && entry.path().extension() != ".md") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());

    for (const fs::path& path : files) {
        LineList source;
        FileError error;
        ASSERT_TRUE(LoadLineList(path.string(), source, error)) << error.message;
        const SubtitleFormat format = DetectFormat(source);
        const std::string name = fs::relative(path, corpus).string();
        const std::size_t timed = CountTimeLines(source);
        std::string row = name + " " + FormatName(format) + " timed=" + std::to_string(timed);
        if (format != SubtitleFormat::None) {
            std::size_t split = 0;
            for (const OperationRun& run : RunAll(source, format)) {
                row += " " + run.name + "=" + std::to_string(run.count);
                if (!out.empty()) {
                    std::string file = name + "." + run.name;
                    for (char& c : file) c = c == '/' ? '_' : c;
                    testing::WriteBytes(out / file, run.lines.toBytes());
                }
                if (format != SubtitleFormat::Sr) continue;
                if (run.name.compare(0, 5, "split") == 0) {
                    split += run.count;
                } else {
                    EXPECT_EQ(run.count, timed) << name << " " << run.name;
                }
            }
            // The parts of the split hold the file's blocks twice: as they are,
            // and moved back from ten hours.
            if (format == SubtitleFormat::Sr) {
                EXPECT_EQ(split, 2 * timed) << name << " split";
            }
        }
        if (table.is_open()) table << row << "\n";
    }
}

}  // namespace
}  // namespace vorin
