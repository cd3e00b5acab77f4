// SPDX-License-Identifier: GPL-3.0-or-later
// vorin-bench-floor PAIR FILE: the least a converter of one pair has to do,
// as the yardstick vorin-cli's conversions are measured against. It maps the
// file, walks it once with no recognition, no encoding or number checks and no
// special cases, and writes the same bytes vorin-cli writes for the files
// bench/vorin-bench-gen makes (CR LF lines, windows-1250 or UTF-8 text, two-
// digit fields, no formatting codes) to standard output in 1 MB writes.
// bench/floors.sh checks that the bytes are the same before it times them.
//
// PAIR: sr-mdvd and mdvd-sr (at 25 fps), sr-tm, tm-sr, tm-mdvd (25 fps).

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

constexpr double kRate = 25;
constexpr std::size_t kOutSize = 1 << 20;

char out[kOutSize + 4096];
std::size_t used = 0;
bool utf8 = false;

void flush() {
    for (std::size_t done = 0; done < used;) {
        const ssize_t n = ::write(1, out + done, used - done);
        if (n <= 0) _exit(1);
        done += static_cast<std::size_t>(n);
    }
    used = 0;
}
// Room for `n` more bytes (n stays far below the slack of 4096).
inline char* room(std::size_t n) {
    if (used + n > kOutSize) flush();
    return out + used;
}
inline void put(const char* p, std::size_t n) {
    if (n > 4000) {
        flush();
        if (::write(1, p, n) != static_cast<ssize_t>(n)) _exit(1);
        return;
    }
    std::memcpy(room(n), p, n);
    used += n;
}
inline void put(std::string_view s) { put(s.data(), s.size()); }

inline std::int64_t roundEven(double v) { return static_cast<std::int64_t>(std::rint(v)); }

// Decimal digits of v >= 0 into `to`, the number of them back.
inline std::size_t decimal(std::int64_t v, char* to) {
    char tmp[24];
    char* p = tmp + sizeof tmp;
    do {
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    const auto n = static_cast<std::size_t>(tmp + sizeof tmp - p);
    std::memcpy(to, p, n);
    return n;
}
inline void putDecimal(std::int64_t v) { used += decimal(v, room(24)); }

inline int two(const char* p) { return (p[0] - '0') * 10 + (p[1] - '0'); }

// SR clocks hold two-digit hours: later times are written as the last one.
inline void putClock(std::int64_t ms) {
    if (ms > 359999999) ms = 359999999;
    char* p = room(12);
    const std::int64_t h = ms / 3600000, m = ms / 60000 % 60, s = ms / 1000 % 60, f = ms % 1000;
    p[0] = static_cast<char>('0' + h / 10 % 10);
    p[1] = static_cast<char>('0' + h % 10);
    p[2] = ':';
    p[3] = static_cast<char>('0' + m / 10);
    p[4] = static_cast<char>('0' + m % 10);
    p[5] = ':';
    p[6] = static_cast<char>('0' + s / 10);
    p[7] = static_cast<char>('0' + s % 10);
    p[8] = ',';
    p[9] = static_cast<char>('0' + f / 100);
    p[10] = static_cast<char>('0' + f / 10 % 10);
    p[11] = static_cast<char>('0' + f % 10);
    used += 12;
}

// The file's lines without their CR LF, one at a time.
struct Lines {
    const char* at;
    const char* end;
    bool next(std::string_view& line) {
        if (at >= end) return false;
        const char* nl = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        const char* stop = nl ? nl : end;
        line = std::string_view(at, static_cast<std::size_t>(stop - at - (stop > at && stop[-1] == '\r')));
        at = nl ? nl + 1 : end;
        return true;
    }
};

// Frames of an SR clock at column `c`, each part rounded on its own and summed.
std::int64_t hourFrames[100], minuteFrames[100], secondFrames[100], msFrames[1000];
inline std::int64_t frames(const char* c) {
    return hourFrames[two(c)] + minuteFrames[two(c + 3)] + secondFrames[two(c + 6)] +
           msFrames[(c[9] - '0') * 100 + two(c + 10)];
}

void srToMdvd(Lines in) {
    for (int v = 0; v < 100; ++v) {
        hourFrames[v] = roundEven(3600.0 * v * kRate);
        minuteFrames[v] = roundEven(60.0 * v * kRate);
        secondFrames[v] = roundEven(v * kRate);
    }
    for (int v = 0; v < 1000; ++v) msFrames[v] = roundEven(v / 1000.0 * kRate);
    std::string_view line;
    while (in.next(line)) {  // the number
        in.next(line);       // the time line
        *room(1) = '{';
        ++used;
        putDecimal(frames(line.data()));
        put("}{", 2);
        putDecimal(frames(line.data() + 17));
        *room(1) = '}';
        ++used;
        bool first = true;
        while (in.next(line) && !line.empty()) {
            if (!first) put("|", 1);
            first = false;
            put(line);
        }
        put("\r\n", 2);
    }
}

void srToTm(Lines in) {
    std::string_view line;
    while (in.next(line)) {
        in.next(line);
        const char* c = line.data();
        const int s = two(c + 6), ms = (c[9] - '0') * 100 + two(c + 10);
        const int shown = ms > 700 && s != 59 ? s + 1 : s;
        char* p = room(9);
        std::memcpy(p, c, 6);
        p[6] = static_cast<char>('0' + shown / 10);
        p[7] = static_cast<char>('0' + shown % 10);
        p[8] = ':';
        used += 9;
        bool first = true;
        while (in.next(line) && !line.empty()) {
            if (!first) put("|", 1);
            first = false;
            put(line);
        }
        put("\r\n", 2);
    }
}

// A TM line "hh:mm:ss:text": its start in seconds and its text.
inline std::int64_t tmSeconds(std::string_view line) {
    const char* c = line.data();
    return 3600 * two(c) + 60 * two(c + 3) + two(c + 6);
}
inline std::size_t characters(std::string_view text) {
    if (!utf8) return text.size();
    std::size_t n = 0;
    for (const char ch : text) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    return n;
}
inline int displaySeconds(std::size_t n) { return n <= 21 ? 1 : n <= 41 ? 2 : 3; }

void srBlock(std::int64_t number, std::int64_t start, std::int64_t end, std::string_view text) {
    putDecimal(number);
    put("\r\n", 2);
    putClock(start);
    put(" --> ", 5);
    putClock(end);
    put("\r\n", 2);
    for (;;) {
        const std::size_t bar = text.find('|');
        put(text.substr(0, bar));
        put("\r\n", 2);
        if (bar == std::string_view::npos) break;
        text.remove_prefix(bar + 1);
    }
    put("\r\n", 2);
}

void tmToSr(Lines in) {
    std::string_view line, text;
    std::int64_t start = 0, end = 0, number = 0;
    bool pending = false;
    while (in.next(line)) {
        const std::int64_t t = tmSeconds(line) * 1000;
        if (line.size() <= 9) continue;  // the closing line "00:00:00:"
        if (pending) srBlock(++number, start, t > start && t < end ? t - 1 : end, text);
        pending = true;
        start = t;
        text = line.substr(9);
        end = t + displaySeconds(characters(text)) * 1000;
    }
    if (pending) srBlock(++number, start, end, text);
}

void tmToMdvd(Lines in) {
    std::string_view line;
    // The line before is held until this one says whether it ends earlier.
    std::string_view heldText;
    std::int64_t heldStart = 0, heldEnd = -1;
    bool holding = false;
    auto emit = [&] {
        *room(1) = '{';
        ++used;
        putDecimal(heldStart);
        put("}{", 2);
        putDecimal(heldEnd < 0 ? 0 : heldEnd);
        *room(1) = '}';
        ++used;
        put(heldText);
        put("\r\n", 2);
    };
    std::int64_t lastEnd = -1;
    while (in.next(line)) {
        const std::int64_t start = roundEven(static_cast<double>(tmSeconds(line)) * kRate);
        if (start == 0) continue;
        if (holding) {
            if (start < lastEnd) heldEnd = start - 1;
            emit();
        }
        heldText = line.substr(9);
        heldStart = start;
        heldEnd = lastEnd = roundEven(static_cast<double>(start) + displaySeconds(characters(heldText)) * kRate - 1);
        holding = true;
    }
    if (holding) emit();
}

void mdvdToSr(Lines in) {
    std::string_view line;
    std::int64_t number = 0;
    while (in.next(line)) {
        const char* p = line.data() + 1;
        std::int64_t a = 0, b = 0;
        while (*p != '}') a = a * 10 + (*p++ - '0');
        p += 2;
        while (*p != '}') b = b * 10 + (*p++ - '0');
        ++p;
        srBlock(++number, roundEven(static_cast<double>(a) * 1000 / kRate),
                roundEven(static_cast<double>(b) * 1000 / kRate),
                line.substr(static_cast<std::size_t>(p - line.data())));
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: vorin-bench-floor sr-mdvd|sr-tm|tm-sr|tm-mdvd|mdvd-sr FILE [--utf8]\n");
        return 2;
    }
    utf8 = argc > 3 && std::strcmp(argv[3], "--utf8") == 0;
    const int fd = ::open(argv[2], O_RDONLY);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    const auto size = static_cast<std::size_t>(st.st_size);
    const char* bytes = static_cast<const char*>(size ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : "");
    if (bytes == MAP_FAILED) {
        std::perror(argv[2]);
        return 1;
    }
    const Lines in{bytes, bytes + size};
    const std::string_view pair = argv[1];
    if (pair == "sr-mdvd")
        srToMdvd(in);
    else if (pair == "sr-tm")
        srToTm(in);
    else if (pair == "tm-sr")
        tmToSr(in);
    else if (pair == "tm-mdvd")
        tmToMdvd(in);
    else if (pair == "mdvd-sr")
        mdvdToSr(in);
    else
        return 2;
    flush();
    return 0;
}
