#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// What the failure tests share: running a command without root's powers,
// file systems of their own, and the check that a message is Polish.

#include <gtest/gtest.h>

#include <linux/securebits.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace vorin::testing {

inline bool IsRoot() { return ::geteuid() == 0; }

// While one lives, programs started by this process run without root's
// exemption from file permissions (they get no capabilities at exec), so a
// mode of 000 stops them as it stops any user.
class WithoutRootPowers {
public:
    static bool Possible() {
        const int bits = ::prctl(PR_GET_SECUREBITS);
        return bits >= 0 && ::prctl(PR_SET_SECUREBITS, bits) == 0;
    }
    WithoutRootPowers() : bits_(::prctl(PR_GET_SECUREBITS)) {
        active_ = bits_ >= 0 && ::prctl(PR_SET_SECUREBITS, bits_ | SECBIT_NOROOT) == 0;
    }
    ~WithoutRootPowers() {
        if (active_) ::prctl(PR_SET_SECUREBITS, bits_);
    }
    WithoutRootPowers(const WithoutRootPowers&) = delete;
    WithoutRootPowers& operator=(const WithoutRootPowers&) = delete;
    bool active() const { return active_; }

private:
    int bits_;
    bool active_ = false;
};

// Fills the file system of `folder` up to its last byte, with the file "filler".
inline void Fill(const std::filesystem::path& folder) {
    std::FILE* filler = std::fopen((folder / "filler").c_str(), "wb");
    ASSERT_NE(filler, nullptr);
    std::setvbuf(filler, nullptr, _IONBF, 0);
    const std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
    }
    while (std::fputc('x', filler) != EOF) {
    }
    std::fclose(filler);
}

// A message the user reads holds none of the system's English reasons.
inline void ExpectPolish(const std::string& message) {
    for (int err = 1; err < 134; ++err) {
        const std::string english = std::strerror(err);
        EXPECT_EQ(message.find(english), std::string::npos) << message << " has \"" << english << "\"";
    }
}

}  // namespace vorin::testing
