// SPDX-License-Identifier: GPL-3.0-or-later
// The texts a user types: integer text, the frame rate of the movie data panel,
// the four fields of the time offset panel, vorin-cli sync's --at point, and
// vorin-cli shift's --by OFFSET,
// which is split into those fields inside the command (so the command itself
// is run, on small files of each format). Each is checked against a reading
// written here from the rules, not only for not crashing.

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <sanitizer/common_interface_defs.h>

#include "FuzzCheck.h"
#include "cli/Cli.h"
#include "cli/Sync.h"
#include "core/IntegerText.h"
#include "correct/Correct.h"
#include "media/VideoInfo.h"

using namespace vorin;
using namespace vorin::fuzz;

namespace {

// The same text is read raw by ReadInteger and IsInteger, and with its outer blanks off by
// ReadFieldInteger, so the reference runs twice.
void CheckInteger(const std::string& text) {
    std::int32_t expected = 0, value = 0;
    const bool reads = ReferenceInteger(text, expected);
    Require(ReadInteger(text, value) == reads, "integer text is told apart as the rule says");
    if (reads) Require(value == expected, "integer text reads as its value");
    Require(IsInteger(text) == reads, "IsInteger agrees with ReadInteger");
    std::int32_t field = 0;
    // This second reading overwrites expected, so the raw value has to be compared before it.
    const bool fieldReads = ReferenceInteger(TrimBlanks(text), expected);
    Require(ReadFieldInteger(text, field) == fieldReads, "a field loses its outer blanks, then is integer text");
    if (fieldReads) Require(field == expected, "a field reads as its value");
}

// A text of the wrong shape must be refused, and one whose value is zero or a normal double must
// be read exactly. In between, as with "1e999", which has the shape but overflows, either answer
// passes, provided a rate read is finite and a refusal leaves the value alone.
void CheckFrameRate(const std::string& text) {
    // "25", "25.", ".5" and "2e1" match; "." and "1e" do not. Being static, the pattern is built
    // once and not for each input.
    static const std::regex shape(R"(^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$)");
    std::string s(TrimBlanks(text));
    const std::size_t comma = s.find(',');
    // Only the first comma becomes a point: "23,976" turns into "23.976", while "1,2,3" keeps its
    // second comma and fails the shape.
    if (comma != std::string::npos) s[comma] = '.';
    double rate = -7;
    const bool read = ReadFrameRate(text, rate);
    // strtod below stops at the first zero byte, so a text that holds one is settled here.
    if (s.find('\0') != std::string::npos || !std::regex_match(s, shape)) {
        Require(!read, "a frame rate of any other shape is refused");
        return;
    }
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // spoil the test below.
    errno = 0;
    const double expected = std::strtod(s.c_str(), nullptr);
    // Zero is named apart because isnormal is false for it; subnormal values stay outside the
    // range that must be read.
    const bool inRange = errno != ERANGE && std::isfinite(expected) && (expected == 0 || std::isnormal(expected));
    if (inRange) {
        Require(read, "a frame rate of the panel's shape is read");
        Require(rate == expected, "a frame rate reads as its value");
    }
    if (read)
        Require(std::isfinite(rate), "a frame rate read is finite");
    else
        Require(rate == -7, "a refused frame rate leaves the value alone");
}

// The cleaned fields are compared even when the offset is refused, the numbers only when it is
// valid.
void CheckOffset(const OffsetFields& fields, ShiftDirection direction, SubtitleFormat format) {
    const OffsetReading reading = ReadOffset(fields, direction, format);
    // After the trim, the milliseconds are filled up on the right like a decimal fraction: "5"
    // becomes "500" and an empty field "000". A longer field is not cut.
    OffsetFields cleaned{std::string(TrimBlanks(fields.hours)), std::string(TrimBlanks(fields.minutes)),
                         std::string(TrimBlanks(fields.seconds)), std::string(TrimBlanks(fields.milliseconds))};
    while (cleaned.milliseconds.size() < 3) cleaned.milliseconds.push_back('0');
    Require(reading.cleaned.hours == cleaned.hours && reading.cleaned.minutes == cleaned.minutes &&
                reading.cleaned.seconds == cleaned.seconds && reading.cleaned.milliseconds == cleaned.milliseconds,
            "the offset fields are cleaned as the panel cleans them");
    // For TM the milliseconds are not read at all, so ms stays 0 and any text in that field leaves
    // the offset valid.
    std::int32_t h = 0, m = 0, s = 0, ms = 0;
    bool valid = ReferenceInteger(cleaned.hours, h) && ReferenceInteger(cleaned.minutes, m) &&
                 ReferenceInteger(cleaned.seconds, s) &&
                 (format == SubtitleFormat::Tm || ReferenceInteger(cleaned.milliseconds, ms));
    // Hours have no lower limit here and milliseconds no upper one, so 1500 milliseconds pass.
    valid = valid && m >= 0 && m <= 59 && s >= 0 && s <= 59 && ms >= 0;
    Require(reading.valid == valid, "an offset is taken exactly when the panel's checks pass");
    if (!valid) return;
    Require(reading.shift.offset.hours == h && reading.shift.offset.minutes == m && reading.shift.offset.seconds == s &&
                reading.shift.offset.milliseconds == ms && reading.shift.direction == direction,
            "a valid offset reads as its fields");
}

// vorin-cli shift's OFFSET: a sign, then H:M:S[,mmm] cut at the first two ":"
// and the first "," after them, then the panel's checks.
bool ReferenceByValid(std::string text, SubtitleFormat format) {
    ShiftDirection direction = ShiftDirection::Add;
    // Only one sign is cut off: "--1:00:00" leaves "-1" as the hours field, which ReadOffset then
    // judges.
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        if (text[0] == '-') direction = ShiftDirection::Subtract;
        text.erase(0, 1);
    }
    const std::size_t first = text.find(':');
    if (first == std::string::npos) return false;
    const std::size_t second = text.find(':', first + 1);
    if (second == std::string::npos) return false;
    const std::string rest = text.substr(second + 1);
    // The search starts after the second ":", so an earlier comma stays in its own field, and a
    // third ":" stays in the seconds: "1:2:3:4" gives "3:4". With no comma the milliseconds are
    // empty, which the cleaning turns into "000".
    const std::size_t comma = rest.find(',');
    OffsetFields fields{text.substr(0, first), text.substr(first + 1, second - first - 1), rest.substr(0, comma),
                        comma == std::string::npos ? std::string() : rest.substr(comma + 1)};
    // Only the cutting is done independently here; the field checks are ReadOffset's own, which
    // CheckOffset tests against the rules.
    return ReadOffset(fields, direction, format).valid;
}

// vorin-cli sync's N=H:M:S[,mmm]: integer text with blanks around it before the
// first "=", then the time cut as OFFSET is (no sign), the hours not below 0.
void CheckSyncPoint(const std::string& text) {
    // Both members start with a marker value, so that a write by a refused reading shows.
    SyncPoint point{-5, -5};
    const bool read = cli::ReadSyncPoint(text, point);
    const std::size_t equals = text.find('=');
    std::int32_t number = 0;
    bool valid = equals != std::string::npos && ReferenceInteger(TrimBlanks(text.substr(0, equals)), number);
    OffsetReading reading;
    if (valid) {
        const std::string time = text.substr(equals + 1);
        const std::size_t first = time.find(':');
        // A missing first ":" passes npos on to second, so the one test below covers both.
        const std::size_t second = first == std::string::npos ? first : time.find(':', first + 1);
        valid = second != std::string::npos;
        if (valid) {
            const std::string rest = time.substr(second + 1);
            const std::size_t comma = rest.find(',');
            OffsetFields fields{time.substr(0, first), time.substr(first + 1, second - first - 1),
                                rest.substr(0, comma),
                                comma == std::string::npos ? std::string() : rest.substr(comma + 1)};
            // SR makes ReadOffset check the milliseconds too, which TM would skip.
            reading = ReadOffset(fields, ShiftDirection::Add, SubtitleFormat::Sr);
            valid = reading.valid && reading.shift.offset.hours >= 0;
        }
    }
    Require(read == valid, "a sync point is taken exactly when its number and time read");
    if (!read) {
        Require(point.subtitle == -5 && point.milliseconds == -5, "a refused sync point is left alone");
        return;
    }
    const ClockOffset& t = reading.shift.offset;
    Require(point.subtitle == number, "a sync point's number is its integer text");
    // The LL factors keep the sum in 64 bits, as 597 hours already exceed 2^31 - 1 milliseconds.
    // For example, "1:02:03,5" gives 3723500.
    Require(point.milliseconds == t.hours * 3600000LL + t.minutes * 60000LL + t.seconds * 1000LL + t.milliseconds,
            "a sync point's time is its fields in milliseconds");
}

struct Files {
    std::string dir;
    std::string sr, tm, mdvd;
    int devNull = -1;
    // Duplicate of the standard error the process started with: RunShiftQuietly restores from it
    // and the sanitizers report to it.
    int stderrCopy = -1;
};

// Null until LLVMFuzzerInitialize has everything ready; then it points to that function's static
// object.
Files* files = nullptr;

void RemoveFiles() {
    if (files == nullptr) return;
    // The files go first, because rmdir removes only an empty directory.
    for (const std::string* path : {&files->sr, &files->tm, &files->mdvd}) ::unlink(path->c_str());
    ::rmdir(files->dir.c_str());
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // fclose flushes, so a late write error shows up here. It stands before ok so that the file is
    // closed after a short write too.
    return std::fclose(out) == 0 && ok;
}

// The command prints its message on a refused offset and its result on
// success; neither is wanted a million times, so both go to /dev/null while
// it runs. The sanitizers keep reporting to the real standard error.
int RunShiftQuietly(const std::vector<std::string>& args) {
    // Text buffered earlier has to leave before descriptor 2 is switched. Descriptor 1 needs no
    // switch, as it has pointed to /dev/null since LLVMFuzzerInitialize.
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(files->devNull, 2);
    const int status = cli::RunShift(args);
    // Whatever the command left in the buffers must go out before the restore, or it would reach
    // the real standard error.
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(files->stderrCopy, 2);
    return status;
}

void CheckShiftCommand(const std::string& by, int which) {
    const SubtitleFormat formats[] = {SubtitleFormat::Sr, SubtitleFormat::Tm, SubtitleFormat::Mdvd};
    // The format also decides what is valid: after the comma, text that is no integer passes for
    // TM but not for SR or MDVD.
    const SubtitleFormat format = formats[which];
    const std::string& path = format == SubtitleFormat::Sr   ? files->sr
                              : format == SubtitleFormat::Tm ? files->tm
                                                             : files->mdvd;
    std::vector<std::string> args = {"--by", by, path};
    // MDVD lines count frames, so a shift given as time needs a rate.
    if (format == SubtitleFormat::Mdvd) args.insert(args.end(), {"--fps", "25"});
    const int status = RunShiftQuietly(args);
    Require(status == cli::kDone || status == cli::kRefused, "shift never takes a value of --by as wrong usage");
    Require((status == cli::kDone) == ReferenceByValid(by, format), "shift takes exactly the offsets the panel takes");
}

void CheckFrameRateText(double rate) {
    if (!std::isfinite(rate)) return;
    const std::string text = FrameRateText(rate);
    Require(text.size() >= 5, "a frame rate text is at least five characters");
    // In "25.000" the point is at index 2 of 6 characters, which leaves 4: the point and three
    // decimals.
    const std::size_t point = text.find('.');
    Require(point != std::string::npos && text.size() - point == 4, "a frame rate text has three decimals and a point");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static Files made;
    // mkdtemp writes the real name over the six X's, so the pattern must be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "vorin-fuzz-numbers-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    made.dir = pattern;
    made.sr = made.dir + "/a.srt";
    made.tm = made.dir + "/a.txt";
    made.mdvd = made.dir + "/b.txt";
    if (!WriteFile(made.sr, "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n") ||
        !WriteFile(made.tm, "00:00:10:Tekst\r\nx\r\n00:00:00:\r\n") || !WriteFile(made.mdvd, "{100}{150}Tekst\r\n"))
        std::abort();
    made.devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Has to come before the first RunShiftQuietly, which points descriptor 2 elsewhere.
    made.stderrCopy = ::dup(2);
    if (made.devNull < 0 || made.stderrCopy < 0 || ::dup2(made.devNull, 1) < 0) std::abort();
    // The sanitizer call takes the descriptor in the form of a pointer, hence the two casts.
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(made.stderrCopy)));
    files = &made;
    // Registered after made is constructed, so at exit it runs before the path strings it reads
    // are destroyed.
    std::atexit(RemoveFiles);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    const std::string number = provider.ConsumeRandomLengthString(40);
    CheckInteger(number);
    CheckFrameRate(number);
    CheckSyncPoint(number);

    OffsetFields fields;
    fields.hours = provider.ConsumeRandomLengthString(16);
    fields.minutes = provider.ConsumeRandomLengthString(16);
    fields.seconds = provider.ConsumeRandomLengthString(16);
    fields.milliseconds = provider.ConsumeRandomLengthString(16);
    const ShiftDirection direction = provider.ConsumeBool() ? ShiftDirection::Add : ShiftDirection::Subtract;
    const SubtitleFormat format = static_cast<SubtitleFormat>(provider.ConsumeIntegralInRange(0, 3));
    CheckOffset(fields, direction, format);

    CheckFrameRateText(provider.ConsumeFloatingPoint<double>());

    // Drawn before the next call takes all the bytes left; after it, this would always give 0.
    const int which = provider.ConsumeIntegralInRange(0, 2);
    CheckShiftCommand(provider.ConsumeRemainingBytesAsString(), which);
    return 0;
}
