// SPDX-License-Identifier: GPL-3.0-or-later
// vorin-bench-savefloor LIKE OUT: the least a safe save of LIKE's size into OUT
// costs. It writes as many bytes as the file LIKE holds into a temporary file
// beside OUT, in 1 MB write()s of LIKE's first megabyte over and over (so that
// nothing is read or made on the way), flushes it to disk (fsync), renames it
// over OUT and flushes the folder: the steps every save of vorin-cli -o takes,
// with none of the work of making the bytes. bench/window.sh times `vorin-cli
// convert -o` beside it with LIKE the output vorin-cli wrote.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

int Fail(const char* what) {
    std::perror(what);
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vorin-bench-savefloor LIKE OUT\n");
        return 2;
    }
    const std::string out = argv[2];
    const int like = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (like < 0 || ::fstat(like, &st) != 0) return Fail(argv[1]);
    const auto total = static_cast<std::size_t>(st.st_size);
    std::vector<char> block(std::size_t{1} << 20, '\n');
    const ssize_t got = ::read(like, block.data(), block.size());
    if (got <= 0) return Fail(argv[1]);
    block.resize(static_cast<std::size_t>(got));
    ::close(like);

    const std::string::size_type slash = out.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : out.substr(0, slash == 0 ? 1 : slash);
    const std::string temp = out + ".floor-tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(temp.c_str());
    for (std::size_t left = total; left > 0;) {
        const std::size_t n = std::min(left, block.size());
        if (!WriteAll(fd, block.data(), n)) return Fail(temp.c_str());
        left -= n;
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) return Fail(temp.c_str());
    if (::rename(temp.c_str(), out.c_str()) != 0) return Fail(out.c_str());
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::fsync(dir) != 0) return Fail(folder.c_str());
    ::close(dir);
    return 0;
}
