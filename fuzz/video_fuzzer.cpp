// SPDX-License-Identifier: GPL-3.0-or-later
// The video measuring layer on damaged files: the input's bytes are written
// to a file of this process and measured. Whatever the headers say, the
// measurement ends and either gives figures the movie data panel's fields can
// hold, or a one-line reason with the measure untouched.

#include <fcntl.h>
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzCheck.h"
#include "media/VideoInfo.h"

using namespace vorin;
using namespace vorin::fuzz;

namespace {

std::string* path = nullptr;

void RemoveFile() {
    if (path != nullptr) ::unlink(path->c_str());
}

bool WriteAll(const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = true;
    while (ok && size > 0) {
        const ssize_t done = ::write(fd, data, size);
        ok = done > 0;
        if (ok) {
            data += done;
            size -= static_cast<std::size_t>(done);
        }
    }
    return ::close(fd) == 0 && ok;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // One file per process, in memory where the system offers it.
    const std::string dir =
        ::access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm") : std::filesystem::temp_directory_path().string();
    static std::string made = dir + "/vorin-fuzz-video-" + std::to_string(::getpid()) + ".avi";
    path = &made;
    std::atexit(RemoveFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!WriteAll(data, size)) std::abort();
    VideoMeasure measure{-5, -6};
    std::string error;
    if (MeasureVideo(*path, measure, error)) {
        Require(measure.frames >= 1 && measure.frames <= 2147483647, "a measured frame count fits the panel's field");
        Require(measure.milliseconds >= 1 && measure.milliseconds <= 2147483647,
                "a measured duration fits the panel's field");
        Require(measure.frames <= measure.milliseconds, "a measured rate is at most 1000 frames a second");
        double rate = 0;
        Require(MeasuredFrameRate(measure, rate) && rate > 0, "a measurement gives a frame rate");
        Require(!PanelFrameRateText(measure).empty(), "a measurement gives the panel a frame rate text");
    } else {
        Require(measure.frames == -5 && measure.milliseconds == -6, "a failed measurement leaves the measure alone");
        Require(!error.empty(), "a failed measurement says why");
        Require(error.find('\n') == std::string::npos && error.find('\r') == std::string::npos,
                "the reason is one line");
    }
    return 0;
}
