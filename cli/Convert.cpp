// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>

#include "cli/Cli.h"
#include "convert/Convert.h"
#include "translations/Language.h"

namespace vorin::cli {

// convert --to tm|mdvd|sr|mpl2|vtt|ass [--fps RATE] [--keep-codes | --drop-codes] [--encoding ENC] FILE [-o OUT]:
// the Convert page. Formatting is carried; --keep-codes copies every text as
// it is, --drop-codes leaves out the codes the target has no counterpart for.
int RunConvert(const std::vector<std::string>& args) {
    std::vector<std::string> rest = args;
    ConvertOptions options;
    options.carryMarkup = !TakeFlag(rest, "--keep-codes");
    if (TakeFlag(rest, "--drop-codes")) options.unmatched = UnmatchedCodes::Drop;
    Arguments parsed;
    if (!ParseArguments(rest, {"--to", "--fps", "--encoding"}, {}, parsed)) return kUsage;
    const auto to = parsed.value("--to");
    if (!to)
        return Usage(Translated(QT_TRANSLATE_NOOP("vorin", "convert wymaga opcji --to %1"),
                                CommandNames(", ", Translated(QT_TRANSLATE_NOOP("vorin", " lub ")))));
    SubtitleFormat target;
    if (!FormatFromCommandName(*to, target))
        return Usage(Translated(QT_TRANSLATE_NOOP("vorin", "--to przyjmuje %1, nie %2"),
                                {CommandNames(", ", Translated(QT_TRANSLATE_NOOP("vorin", " albo "))), *to}));
    OneSource one;
    if (const int status = LoadOneSource(parsed, "convert", one); status != kDone) return status;
    const LineList& source = one.lines;
    const SubtitleFormat format = one.format;
    double frameRate;
    if (!ReadFpsOption(parsed, frameRate)) return kRefused;
    // WebVTT is UTF-8 alone: the result is recoded into it, and no other
    // encoding is taken for it.
    std::optional<TargetEncoding> encoding = one.encoding;
    if (FormatOf(target).utf8Only) {
        if (encoding && encoding->encoding != Encoding::Utf8)
            return Usage(Translated(messages::kUtf8OnlyFormat, {FormatName(target)}));
        if (!encoding && source.encoding() != Encoding::Utf8 && source.encoding() != Encoding::Ascii)
            encoding = TargetEncoding{Encoding::Utf8, source.hasBom()};
    }

    std::vector<UnmatchedCode> listed;
    options.listed = &listed;
    // No progress bar here; the conversion needs none.
    const int status = EmitMade(
        source, parsed.files[0], parsed.output,
        [&](LineSink& result) {
            return ConvertTo(target, source, format, frameRate, result, {}, options) == ConvertOutcome::Converted;
        },
        encoding);
    if (status != kDone) return status;
    // What the target could not show, by the line of the result it stands in.
    const char* done = options.unmatched == UnmatchedCodes::Keep ? QT_TRANSLATE_NOOP("vorin", "zostawiony jako tekst")
                                                                 : QT_TRANSLATE_NOOP("vorin", "usunięty");
    for (const UnmatchedCode& code : listed) {
        const std::string message =
            Translated(QT_TRANSLATE_NOOP("vorin", "wiersz %1: kod %2 nie ma odpowiednika w formacie %3 (%4)"),
                       {std::to_string(code.line), code.code, FormatName(target), Translated(done)});
        std::fprintf(stderr, "%s\n", message.c_str());
    }
    return kDone;
}

}  // namespace vorin::cli
