// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>

#include "cli/Cli.h"
#include "core/LineFile.h"
#include "core/format/Detect.h"
#include "translations/Language.h"

namespace vorin::cli {

int RunDetect(const std::vector<std::string>& args) {
    Arguments parsed;
    if (!ParseArguments(args, {}, {}, parsed)) return kUsage;
    if (parsed.files.size() != 1 || parsed.output)
        return Usage(QT_TRANSLATE_NOOP("vorin", "detect przyjmuje dokładnie jeden plik"));
    LineList lines;
    FileError error;
    if (!LoadLineList(parsed.files[0], lines, error)) return Refuse(error.message);
    SubtitleFormat format = DetectFormat(lines);
    std::printf("%s\n", FormatName(format));
    // An answer that never arrived is no answer: say so instead of exiting 0.
    if (!FlushStdout()) return Refuse(kStdoutFailed);
    return format == SubtitleFormat::None ? kRefused : kDone;
}

}  // namespace vorin::cli
