// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/Generate.h"

#include <cstdio>
#include <random>
#include <vector>

namespace vorin::bench {

namespace {

// Everyday words with the letters that make Polish files special: in
// windows-1250 each is one byte, in UTF-8 two.
const char* const kWords[] = {
    "nie",        "tak",      "to",       "jest",      "się",     "że",     "już",      "tylko",
    "może",       "wszystko", "będzie",   "gdzie",     "jeszcze", "dobrze", "człowiek", "wiesz",
    "chodź",      "proszę",   "dziękuję", "źle",       "żeby",    "mówię",  "ciebie",   "światło",
    "zaraz",      "później",  "naprawdę", "pieniądze", "ręce",    "łódź",   "ojciec",   "miłość",
    "dziewczyna", "samochód", "zdjęcie",  "kłopot",    "szybko",
};

// windows-1250 bytes of the Polish letters used above.
std::string ToCp1250(const std::string& utf8) {
    // Each key is the letter's two UTF-8 bytes, matched as a whole; only these lower-case letters
    // have a row.
    static const std::pair<const char*, char> map[] = {
        {"ą", '\xB9'}, {"ć", '\xE6'}, {"ę", '\xEA'}, {"ł", '\xB3'}, {"ń", '\xF1'},
        {"ó", '\xF3'}, {"ś", '\x9C'}, {"ź", '\x9F'}, {"ż", '\xBF'},
    };
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        bool done = false;
        // A match writes one byte and steps over both bytes of the letter: "się" goes in as four
        // bytes and comes out as three, the last of them EA.
        for (const auto& [letter, byte] : map) {
            std::string_view l(letter);
            if (utf8.compare(i, l.size(), l) == 0) {
                out.push_back(byte);
                i += l.size();
                done = true;
                break;
            }
        }
        // A byte that starts none of the listed letters is copied as it is. That suits ASCII, but
        // a new word with another Polish letter would keep its UTF-8 bytes unless the map gets a
        // row for it.
        if (!done) out.push_back(utf8[i++]);
    }
    return out;
}

}  // namespace

std::string GenerateSubtitles(Kind kind, std::int64_t count, bool utf8, std::uint32_t seed) {
    std::vector<std::string> words;
    // Recoding the words here, before anything is drawn, keeps their number and order the same, so
    // one seed gives the same dialogue and times in both encodings.
    for (const char* w : kWords) words.push_back(utf8 ? std::string(w) : ToCp1250(w));
    std::mt19937 random(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // Two to seven words, one sentence in five opening with a dialogue dash and one in three
    // ending as a question. All draws come from one stream, so a draw added or moved changes
    // everything after it.
    auto sentence = [&] {
        std::string s = pick(0, 4) == 0 ? "- " : "";
        int n = pick(2, 7);
        for (int k = 0; k < n; ++k) {
            if (k) s.push_back(' ');
            s += words[static_cast<std::size_t>(pick(0, static_cast<int>(words.size()) - 1))];
        }
        s += pick(0, 2) == 0 ? "?" : ".";
        return s;
    };

    std::string out;
    // An estimate of the bytes per subtitle: 1,200,000 of them reserve 100.8 million. A longer
    // result still fits, at the cost of growing the string.
    out.reserve(static_cast<std::size_t>(count) * 84);
    std::int64_t ms = 1000;
    char buffer[96];
    for (std::int64_t i = 1; i <= count; ++i) {
        // The step is taken from the previous start, not its end, so starts always rise but
        // subtitles may overlap: one at 3000 lasting 4000 can be followed by one at 3500.
        ms += pick(500, 4000);
        std::int64_t end = ms + pick(1000, 4000);
        std::string text = sentence();
        bool twoLines = pick(0, 2) == 0;
        std::string second = twoLines ? sentence() : "";
        // Hours wrap at 100 to stay two digits wide. Starts are 2250 ms apart on average, so this
        // happens after roughly 160,000 subtitles. `to` must have room for 32 bytes.
        auto clock = [](std::int64_t t, char* to, bool withMs) {
            long long h = t / 3600000, m = t / 60000 % 60, s = t / 1000 % 60, f = t % 1000;
            if (withMs)
                std::snprintf(to, 32, "%02lld:%02lld:%02lld,%03lld", h % 100, m, s, f);
            else
                std::snprintf(to, 32, "%02lld:%02lld:%02lld", h % 100, m, s);
        };
        switch (kind) {
            case Kind::SR: {
                char a[32], b[32];
                clock(ms, a, true);
                clock(end, b, true);
                std::snprintf(buffer, sizeof buffer, "%lld\r\n%s --> %s\r\n", static_cast<long long>(i), a, b);
                out += buffer;
                out += text;
                out += "\r\n";
                if (twoLines) out += second + "\r\n";
                out += "\r\n";
                break;
            }
            case Kind::TM: {
                char a[32];
                // TM gets the start only, cut down to whole seconds: 1999 ms is written as
                // 00:00:01.
                clock(ms, a, false);
                out += a;
                out += ":" + text + (twoLines ? "|" + second : "") + "\r\n";
                break;
            }
            case Kind::MDVD: {
                // Frames at 25 per second, rounded down: 1500 ms is 37.5 and gives frame 37.
                std::snprintf(buffer, sizeof buffer, "{%lld}{%lld}", static_cast<long long>(ms * 25 / 1000),
                              static_cast<long long>(end * 25 / 1000));
                out += buffer;
                out += text + (twoLines ? "|" + second : "") + "\r\n";
                break;
            }
        }
    }
    if (kind == Kind::TM) out += "00:00:00:\r\n";
    return out;
}

}  // namespace vorin::bench
