#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Shared plumbing of the vorin-cli commands: argument parsing, reading inputs,
// writing outputs and reporting failures.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Encoding.h"
#include "core/FrameRate.h"
#include "core/LineList.h"
#include "core/Messages.h"
#include "core/format/Format.h"
#include "correct/Correct.h"
#include "translations/Language.h"

namespace vorin::cli {

// The program's own texts for faults the window reports too; Usage and
// Refuse print them in the user's language.
using messages::kBadOffset;
using messages::kBadValue;
using messages::kOtherFormat;
using messages::kUnknownFormat;
// What detect, split and probe print cannot be written (a full disk, a closed pipe).
// Any command that runs out of memory stops with this, and writes no file.
inline constexpr const char* kOutOfMemory = QT_TRANSLATE_NOOP("vorin", "Za mało pamięci, by wykonać polecenie.");
inline constexpr const char* kStdoutFailed =
    QT_TRANSLATE_NOOP("vorin", "Nie można zapisać wyniku na standardowe wyjście.");
// The window asks for the frame rate in a panel; the command can only say so.
inline constexpr const char* kFrameRateNeeded =
    QT_TRANSLATE_NOOP("vorin", "Potrzebna jest liczba klatek na sekundę filmu: podaj ją opcją --fps.");

// The frame-rate change needs the rate the file was made for.
inline constexpr const char* kSourceRateNeeded = QT_TRANSLATE_NOOP(
    "vorin", "Potrzebna jest liczba klatek na sekundę, dla której zrobiono plik: podaj ją opcją --from.");
// The refusals of the two-point synchronisation.
using messages::kEqualTimes;
using messages::kNoSuchSubtitle;
using messages::kSameSubtitle;

// The exit statuses: done, the input refused, wrong usage.
inline constexpr int kDone = 0;
inline constexpr int kRefused = 1;
inline constexpr int kUsage = 2;

// Options and files in any order; every option takes the next argument as its
// value, whatever it looks like.
struct Arguments {
    std::vector<std::string> files;
    std::optional<std::string> output;                         // -o
    std::vector<std::pair<std::string, std::string>> options;  // in command-line order

    std::optional<std::string> value(const std::string& name) const;
    std::vector<std::string> values(const std::string& name) const;
};

// `single` may appear once, `repeatable` any number of times; "-o" is always
// known. On a usage fault prints it and returns false.
bool ParseArguments(const std::vector<std::string>& args, const std::set<std::string>& single,
                    const std::set<std::string>& repeatable, Arguments& parsed);

// Takes every `flag` (an option without a value) out of `args`, before they
// are parsed; true when it was given.
bool TakeFlag(std::vector<std::string>& args, const char* flag);

int Usage(const std::string& message);   // prints, returns kUsage
int Refuse(const std::string& message);  // prints, returns kRefused

// Reads and recognises an input file; prints the reason and returns false when
// it cannot be read or is not recognised. The file is mapped, not copied
// (MapLineList): before a command keeps what it made from the lines, it asks
// StillAsRead.
bool LoadRecognised(const std::string& path, LineList& lines, SubtitleFormat& format);

// False, with the reason printed, when the file `lines` were mapped from has
// been truncated or written since.
bool StillAsRead(const LineList& lines, const std::string& path);

// --encoding ENC of the commands that write subtitles: the encoding to write
// in (and whether with a byte order mark); without it a result is written
// like its source.
struct TargetEncoding {
    Encoding encoding;
    bool mark;
};
// False, with the usage fault printed, when ENC names no encoding.
bool ReadEncodingOption(const Arguments& args, std::optional<TargetEncoding>& target,
                        const std::string& option = "--encoding");

// `lines` in the target encoding; false, with the line and the character
// printed, when the target cannot hold one of them.
bool ToTarget(LineList& lines, const std::optional<TargetEncoding>& target);

// What the commands that make one result from one subtitle file take: that
// file, read and recognised, and the encoding to write in.
struct OneSource {
    LineList lines;
    SubtitleFormat format = SubtitleFormat::None;
    std::optional<TargetEncoding> encoding;
};
// Exactly one FILE (or the usage fault naming `command`), --encoding, then the
// file loaded as LoadRecognised loads it. kDone, or the status to end with.
int LoadOneSource(const Arguments& parsed, const std::string& command, OneSource& source);

// Writes the result to -o through the safe save, or to standard output, in
// the target encoding when one is given.
int Emit(const LineList& lines, const std::optional<std::string>& output,
         const std::optional<TargetEncoding>& target = std::nullopt);

// Makes a command's result into `sink`; false when it needs the frame rate.
using MakeLines = std::function<bool(LineSink& sink)>;
// Writes what `make` gives while it is being made, to -o through the safe
// save or to standard output. The result saves like `source` (its byte order
// mark and encoding: a UTF-16 source gives UTF-16). A missing frame rate is
// refused with nothing written, and nothing is saved when `source` (read from
// `sourcePath`) changed meanwhile. With a target encoding the whole result is
// made first, then recoded.
int EmitMade(const LineList& source, const std::string& sourcePath, const std::optional<std::string>& output,
             const MakeLines& make, const std::optional<TargetEncoding>& target = std::nullopt);
// The same for a result made from several sources, saved like `like`;
// `unchanged` says, with the reason printed, whether the result may be saved:
// every source still as it was read (and, for a recoding, every character
// held by the target).
int EmitMade(const LineList& like, const std::optional<std::string>& output, const MakeLines& make,
             const std::function<bool()>& unchanged, const std::optional<TargetEncoding>& target);

// True when everything printed so far has reached standard output.
bool FlushStdout();

// A given --fps is checked even where no frame rate is needed; none gives 0.
bool ReadFpsOption(const Arguments& args, double& rate);

// The names --encoding takes, as the usage lists them.
inline constexpr const char* kEncodingNames[] = {"utf-8", "utf-8-bom", "windows-1250", "iso-8859-2", "utf-16le"};

// A row of the command table as --help shows it: the name and the arguments
// (in Polish, the language the table is written in). The shell completion is
// made from these at build time.
struct CommandSummary {
    const char* name;
    const char* arguments;
};
std::vector<CommandSummary> CommandSummaries();

// The whole command line after the program's name: --help, --version, or a
// command and its arguments; gives the exit code.
int RunCommandLine(const std::vector<std::string>& args);

// The rate of option `name` read exactly; without the option, an MDVD file's
// rate line gives it, and otherwise it stays invalid. A text that is no rate
// is refused here (false).
bool ReadRateOption(const Arguments& args, const std::string& name, const LineList& source, SubtitleFormat format,
                    ExactRate& rate);

// H:M:S[,mmm] cut into the offset panel's four fields: the first two ":" end
// the hours and minutes, the first "," after them the seconds. False when
// there are not two ":".
bool SplitClockText(const std::string& text, OffsetFields& fields);

// One command: its arguments after the command name, its exit code back.
int RunDetect(const std::vector<std::string>& args);
int RunConvert(const std::vector<std::string>& args);
int RunShift(const std::vector<std::string>& args);
int RunJoin(const std::vector<std::string>& args);
int RunSplit(const std::vector<std::string>& args);
int RunProbe(const std::vector<std::string>& args);
int RunRecode(const std::vector<std::string>& args);
int RunInfo(const std::vector<std::string>& args);
int RunRetime(const std::vector<std::string>& args);
int RunSync(const std::vector<std::string>& args);
int RunAutoSync(const std::vector<std::string>& args);
int RunCheck(const std::vector<std::string>& args);

}  // namespace vorin::cli
