// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Cli.h"
#include "translations/Language.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include "core/LineFile.h"
#include "core/SafeFile.h"
#include "core/format/Detect.h"
#include "core/format/Mdvd.h"

namespace vorin::cli {

std::optional<std::string> Arguments::value(const std::string& name) const {
    for (const auto& [key, val] : options)
        if (key == name) return val;
    return std::nullopt;
}

std::vector<std::string> Arguments::values(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& [key, val] : options)
        if (key == name) out.push_back(val);
    return out;
}

bool TakeFlag(std::vector<std::string>& args, const char* flag) {
    const auto at = std::remove(args.begin(), args.end(), std::string(flag));
    const bool given = at != args.end();
    args.erase(at, args.end());
    return given;
}

bool ParseArguments(const std::vector<std::string>& args, const std::set<std::string>& single,
                    const std::set<std::string>& repeatable, Arguments& parsed) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" and anything not starting with "-" is a file.
        if (arg.size() < 2 || arg[0] != '-') {
            parsed.files.push_back(arg);
            continue;
        }
        const bool isOutput = arg == "-o";
        if (!isOutput && !single.count(arg) && !repeatable.count(arg)) {
            Usage(Translated(QT_TRANSLATE_NOOP("vorin", "nieznana opcja: %1"), arg));
            return false;
        }
        if (i + 1 >= args.size()) {
            Usage(Translated(QT_TRANSLATE_NOOP("vorin", "brak wartości opcji %1"), arg));
            return false;
        }
        const std::string& value = args[++i];
        if (isOutput) {
            if (parsed.output) {
                Usage(QT_TRANSLATE_NOOP("vorin", "opcja -o podana dwa razy"));
                return false;
            }
            parsed.output = value;
            continue;
        }
        if (single.count(arg) && parsed.value(arg)) {
            Usage(Translated(QT_TRANSLATE_NOOP("vorin", "opcja %1 podana dwa razy"), arg));
            return false;
        }
        parsed.options.emplace_back(arg, value);
    }
    return true;
}

namespace {

// A message quotes arguments and file names as they were given; a line break
// or another control byte among them is shown as \xNN, so that the message
// stays one line.
std::string OneLine(const std::string& message) {
    std::string line;
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            line += c;
            continue;
        }
        static const char kHex[] = "0123456789abcdef";
        line += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
    }
    return line;
}

// `lines` recoded into `out`; false, with the line and the character printed,
// when the target cannot hold one of them.
bool RecodeInto(const LineList& lines, const TargetEncoding& target, LineList& out) {
    Unencodable where;
    if (Recode(lines, target.encoding, target.mark, out, where)) return true;
    Refuse(UnencodableMessage(where, target.encoding));
    return false;
}

}  // namespace

// A message marked for translation prints in the user's language; one made
// from parts was translated as it was made.
int Usage(const std::string& message) {
    std::fprintf(stderr, "vorin-cli: %s\n", OneLine(Translated(message.c_str())).c_str());
    return kUsage;
}

int Refuse(const std::string& message) {
    std::fprintf(stderr, "%s\n", OneLine(Translated(message.c_str())).c_str());
    return kRefused;
}

bool LoadRecognised(const std::string& path, LineList& lines, SubtitleFormat& format) {
    FileError error;
    if (!MapLineList(path, lines, error)) {
        Refuse(error.message);
        return false;
    }
    format = DetectFormat(lines);
    if (format == SubtitleFormat::None) {
        Refuse(kUnknownFormat);
        return false;
    }
    // A mark the bytes contradict was not believed: that is said.
    const std::string note = ContradictedMarkNote(lines.hasBom(), lines.encoding());
    if (!note.empty()) std::fprintf(stderr, "%s\n", note.c_str());
    return true;
}

int LoadOneSource(const Arguments& parsed, const std::string& command, OneSource& source) {
    if (parsed.files.size() != 1)
        return Usage(Translated(QT_TRANSLATE_NOOP("vorin", "%1 przyjmuje dokładnie jeden plik"), command));
    if (!ReadEncodingOption(parsed, source.encoding)) return kUsage;
    if (!LoadRecognised(parsed.files[0], source.lines, source.format)) return kRefused;
    return kDone;
}

bool ReadEncodingOption(const Arguments& args, std::optional<TargetEncoding>& target, const std::string& option) {
    target.reset();
    const auto name = args.value(option);
    if (!name) return true;
    TargetEncoding chosen{};
    if (!SaveEncodingFromName(*name, chosen.encoding, chosen.mark)) {
        Usage(Translated(
            QT_TRANSLATE_NOOP("vorin", "nieznane kodowanie: %1 (utf-8, utf-8-bom, windows-1250, iso-8859-2, utf-16le)"),
            *name));
        return false;
    }
    target = chosen;
    return true;
}

bool ToTarget(LineList& lines, const std::optional<TargetEncoding>& target) {
    if (!target) return true;
    LineList recoded;
    if (!RecodeInto(lines, *target, recoded)) return false;
    lines = std::move(recoded);
    return true;
}

int Emit(const LineList& lines, const std::optional<std::string>& output, const std::optional<TargetEncoding>& target) {
    if (target) {
        // Recoded straight from the lines: a copy of them first would cost the
        // whole result once more.
        LineList recoded;
        if (!RecodeInto(lines, *target, recoded)) return kRefused;
        return Emit(recoded, output);
    }
    FileError error;
    bool ok = output ? SaveLineList(lines, *output, error) : WriteLineList(lines, stdout, error);
    return ok ? kDone : Refuse(error.message);
}

bool StillAsRead(const LineList& lines, const std::string& path) {
    if (!lines.sourceChanged()) return true;
    Refuse(ChangedWhileRead(path).message);
    return false;
}

int EmitMade(const LineList& source, const std::string& sourcePath, const std::optional<std::string>& output,
             const MakeLines& make, const std::optional<TargetEncoding>& target) {
    return EmitMade(
        source, output, make, [&] { return StillAsRead(source, sourcePath); }, target);
}

int EmitMade(const LineList& source, const std::optional<std::string>& output, const MakeLines& make,
             const std::function<bool()>& unchanged, const std::optional<TargetEncoding>& target) {
    if (target) {
        // Recoding works on the whole result.
        LineList lines = LineList::derivedFrom(source);
        if (!make(lines)) return Refuse(kFrameRateNeeded);
        if (!unchanged()) return kRefused;
        return Emit(lines, output, target);
    }
    // The lines go out while they are made: into the safe writer, which keeps
    // the old file until commit, or to standard output, past stdio's buffer,
    // which holds nothing meanwhile. The writer's blocks hold whole lines, so
    // a UTF-16 source's are encoded back one by one. A missing frame rate is
    // found before any line is made, and comes before a target that cannot
    // be written.
    SafeFile file;
    const bool opened = !output || file.open(*output);
    LineWriter writer(SavedForm(source,
                                [&](std::string_view block) {
                                    if (output) return opened && file.write(block);
                                    return std::fwrite(block.data(), 1, block.size(), stdout) == block.size();
                                }),
                      source.hasBom());
    if (!make(writer)) return Refuse(kFrameRateNeeded);
    // Standard output cannot call back what went out already, but its end is
    // not written and the command fails; a file is not written at all.
    if (!unchanged()) return kRefused;
    if (output) {
        if (opened && writer.finish() && file.commit()) return kDone;
        if (!file.failed()) file.abandon(writer.error());
        return Refuse(file.error().message);
    }
    bool ok = writer.finish();
    int err = writer.error();
    if (ok && std::fflush(stdout) != 0) {
        ok = false;
        err = errno;
    }
    return ok ? kDone : Refuse(StdoutFailure(err).message);
}

bool FlushStdout() { return std::fflush(stdout) == 0 && !std::ferror(stdout); }

bool ReadFpsOption(const Arguments& args, double& rate) {
    rate = 0;
    auto text = args.value("--fps");
    if (!text) return true;
    if (ReadFrameRate(*text, rate)) return true;
    Refuse(kBadValue);
    return false;
}

bool ReadRateOption(const Arguments& args, const std::string& name, const LineList& source, SubtitleFormat format,
                    ExactRate& rate) {
    rate = ExactRate{};
    if (const auto text = args.value(name)) {
        if (ReadExactRate(*text, rate)) return true;
        Refuse(kBadValue);
        return false;
    }
    if (format == SubtitleFormat::Mdvd) {
        const FrameRateLine line = FindFrameRateLine(source);
        if (line.found) ReadExactRate(line.text, rate);
    }
    return true;
}

bool SplitClockText(const std::string& text, OffsetFields& fields) {
    const std::size_t first = text.find(':');
    if (first == std::string::npos) return false;
    const std::size_t second = text.find(':', first + 1);
    if (second == std::string::npos) return false;
    fields.hours = text.substr(0, first);
    fields.minutes = text.substr(first + 1, second - first - 1);
    const std::string rest = text.substr(second + 1);
    const std::size_t comma = rest.find(',');
    fields.seconds = rest.substr(0, comma);
    fields.milliseconds = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
    return true;
}

}  // namespace vorin::cli
