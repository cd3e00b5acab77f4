// SPDX-License-Identifier: GPL-3.0-or-later
// A short film made here (espeak-ng speaks, the test mixes the voices over a
// hiss, a held chord and a few bangs at known places, ffmpeg muxes it as
// MKV), fitted end to end: through vorin-cli and through the speech API the
// window calls. Skipped, saying why, when a tool is missing.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "RunCommand.h"
#include "TestFiles.h"
#include "sync/FilmSpeech.h"

namespace vorin::testing {
namespace {

// Clips are added to the mix sample by sample without resampling, so a rate other than that of the
// clips would play the voices too fast or too slow.
constexpr int kRate = 22050;  // espeak-ng's own

// A tool counts as present if it can print its version with status 0. ffmpeg spells that option
// with one dash.
bool Has(const std::string& tool) {
    return RunProgram(tool, {tool == "ffmpeg" ? "-version" : "--version"}, fs::temp_directory_path()).status == 0;
}

// The samples of a 16-bit mono WAV file: the bytes of its data chunk.
std::vector<std::int16_t> ReadWav(const fs::path& path) {
    const std::string bytes = ReadBytes(path);
    std::vector<std::int16_t> samples;
    // Skips "RIFF", the file size and "WAVE", 4 bytes each; the chunks begin after them.
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::uint32_t size;
        std::memcpy(&size, bytes.data() + at + 4, 4);
        if (bytes.compare(at, 4, "data") == 0) {
            // A chunk may declare more bytes than the file holds, so the size is cut to what is
            // there before copying. Halving turns bytes into samples and drops an odd last byte.
            const std::size_t n = std::min<std::size_t>(size, bytes.size() - at - 8) / 2;
            samples.resize(n);
            std::memcpy(samples.data(), bytes.data() + at + 8, n * 2);
            break;
        }
        // Passes the 8 bytes of name and size and the body of a chunk that is not the data. If
        // none is, the loop runs out and the result is empty.
        at += 8 + size;
    }
    return samples;
}

void WriteWav(const fs::path& path, const std::vector<std::int16_t>& samples) {
    // Copies the number as it lies in memory. WAV is little-endian, so this, like the memcpy in
    // ReadWav, relies on a little-endian machine.
    auto u32 = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    const auto data = static_cast<std::uint32_t>(samples.size() * 2);
    // A header of 44 bytes: the RIFF size counts all after its own field, so 36 plus the samples.
    // Then come PCM, one channel, the rate, bytes a second, 2 bytes a sample and 16 bits.
    std::string out = "RIFF" + u32(36 + data) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(kRate) + u32(kRate * 2) +
                      u16(2) + u16(16) + "data" + u32(data);
    out.append(reinterpret_cast<const char*>(samples.data()), data);
    WriteBytes(path, out);
}

// What the film is known to contain. Unless ok is set, why holds the reason that the tests give
// for being skipped.
struct Made {
    bool ok = false;
    std::string why;
    // Start and end of each voice in the film, in order and without overlap. This is the truth
    // that the fitted subtitles and the speech track are measured against.
    std::vector<std::pair<double, double>> speech;  // seconds
};

// About two and a half minutes of film at `dir`/film.mkv.
Made MakeFilm(const fs::path& dir) {
    Made made;
    for (const char* tool : {"espeak-ng", "ffmpeg"})
        if (!Has(tool)) {
            made.why = std::string(tool) + " is not installed (tools/packages.txt lists it)";
            return made;
        }
    const char* words[] = {"morning", "river",  "station", "never",  "window", "letter", "garden", "doctor",
                           "believe", "summer", "winter",  "island", "coffee", "street", "quiet",  "story"};
    std::mt19937 random(9);
    std::normal_distribution<double> hiss(0, 120);
    std::vector<std::int16_t> mix(static_cast<std::size_t>(150 * kRate), 0);
    // The sum is kept in doubles because voice, chord and bang together can exceed 16 bits; the
    // chord alone can come near 7500 and a bang near 8000.
    std::vector<double> bed(mix.size());
    const double pi = std::acos(-1.0);
    for (std::size_t i = 0; i < bed.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        bed[i] = hiss(random);
        // A held chord from 60 s to 80 s, loud as the voices.
        if (t >= 60 && t < 80)
            bed[i] += 2500 * (std::sin(2 * pi * 220 * t) + std::sin(2 * pi * 277 * t) + std::sin(2 * pi * 330 * t));
        // Bangs in some pauses.
        const double b = std::fmod(t, 17.0);
        // A bang begins at each multiple of 17 s and fades from 8000 to nothing in a quarter of a
        // second. Flipping the sign at random for every sample makes it a burst of noise, not a
        // tone.
        if (b < 0.25) bed[i] += 8000 * (1 - b / 0.25) * std::sin(2 * pi * 90 * t) * (random() % 2 ? 1 : -1);
    }
    double t = 5;
    for (int i = 0; t < 140; ++i) {
        std::string text;
        // The limit is drawn again before each word, so a sentence has 3 to 8 words and long ones
        // are rare. Drawing it once would change every later random number too, and with them the
        // whole film.
        for (int w = 0; w < 3 + static_cast<int>(random() % 6); ++w) text += std::string(words[random() % 16]) + " ";
        const fs::path clip = dir / ("say" + std::to_string(i) + ".wav");
        if (RunProgram("espeak-ng", {"-v", i % 2 ? "en-gb" : "en-us", "-w", clip.string(), text}, dir).status != 0) {
            made.why = "espeak-ng could not speak";
            return made;
        }
        // Quiet samples at both ends of the clip are left out below, as they would otherwise be
        // counted as speech. A clip that is quiet throughout shrinks to nothing.
        std::vector<std::int16_t> voice = ReadWav(clip);
        fs::remove(clip);
        // From its first loud sample to its last.
        std::size_t a = 0, b = voice.size();
        while (a < b && std::abs(voice[a]) < 300) ++a;
        while (b > a && std::abs(voice[b - 1]) < 300) --b;
        const auto at = static_cast<std::size_t>(t * kRate);
        // Checked before mixing, so a sentence that would run past the end is dropped whole and
        // speech lists only voices that are in the film.
        if (at + (b - a) >= mix.size()) break;
        for (std::size_t k = a; k < b; ++k) bed[at + k - a] += voice[k];
        // The times come from the samples actually mixed: 44100 of them placed at 5 s are noted as
        // 5 to 7.
        made.speech.push_back({t, t + static_cast<double>(b - a) / kRate});
        // Leaves a pause of 0.6 to 3.1 s, so that there are silences of many lengths between the
        // voices.
        t += static_cast<double>(b - a) / kRate + 0.6 + (random() % 2500) / 1000.0;
        // No voice starts in the first two seconds of the chord, which leaves music there that is
        // not to be taken for speech.
        if (t >= 60 && t < 62) t = 62;
    }
    // Limited before the cast, because converting a double outside the range of the type is
    // undefined: 40000 becomes 32767.
    for (std::size_t i = 0; i < mix.size(); ++i)
        mix[i] = static_cast<std::int16_t>(std::clamp(bed[i], -32767.0, 32767.0));
    WriteWav(dir / "mix.wav", mix);
    // A tiny black picture at 25 frames a second with the mix as its sound, resampled to 48000 Hz
    // stereo and compressed. The reader thus gets sound in another form than the one made here.
    const CommandRun mux = RunProgram(
        "ffmpeg", {"-y",   "-loglevel", "error",     "-f",  "lavfi", "-i",  "color=c=black:s=64x36:r=25:d=150",
                   "-i",   "mix.wav",   "-shortest", "-ar", "48000", "-ac", "2",
                   "-c:v", "mpeg4",     "-c:a",      "aac", "-b:a",  "64k", "film.mkv"},
        dir);
    fs::remove(dir / "mix.wav");
    if (mux.status != 0) {
        made.why = "ffmpeg could not make the film: " + mux.err;
        return made;
    }
    // Set only once the film exists; each earlier return leaves it false with a reason.
    made.ok = true;
    return made;
}

// Rounds to milliseconds first and splits afterwards, so 59.9996 s becomes 00:01:00,000 and not a
// field of 60 or 1000.
std::string SrClock(double seconds) {
    const long ms = std::lround(seconds * 1000);
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld,%03ld", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60,
                  ms % 1000);
    return text;
}

// Speaking and encoding take long, so the film is made once and shared by all the tests here,
// which add files of their own beside it and leave it unchanged.
class FilmTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The directory comes first because the film is made in it, and it is deleted last.
        dir_ = new TempDir("vorin-film");
        made_ = new Made(MakeFilm(dir_->path()));
    }
    static void TearDownTestSuite() {
        delete made_;
        delete dir_;
    }
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so the tests can rely on both tools
        // and the film being there.
        if (!made_->ok) GTEST_SKIP() << made_->why;
    }
    // Static because googletest builds a new fixture object for each test, while the suite's setup
    // runs without one.
    static TempDir* dir_;
    static Made* made_;
};
TempDir* FilmTest::dir_ = nullptr;
Made* FilmTest::made_ = nullptr;

TEST_F(FilmTest, SubtitlesLateByThreeSecondsAreFittedToTheSpeech) {
    // Timed as a subtitler times them, then 3.2 s late.
    std::string file;
    for (std::size_t i = 0; i < made_->speech.size(); ++i) {
        const auto [a, b] = made_->speech[i];
        // A subtitle appears 0.1 s before its voice and stays 0.5 s after it. A voice from 5 to 7
        // s is thus written as 8.1 to 10.7 s.
        file += std::to_string(i + 1) + "\r\n" + SrClock(a - 0.1 + 3.2) + " --> " + SrClock(b + 0.5 + 3.2) +
                "\r\nText\r\n\r\n";
    }
    WriteBytes(dir_->path() / "late.srt", file);
    const CommandRun run = RunCommand({"autosync", "--video", "film.mkv", "late.srt", "-o", "out.srt"}, dir_->path());
    ASSERT_EQ(run.status, 0) << run.err;
    // Speech has no sharp edges, so the offset is checked to the whole second only: anything from
    // -3.000 to -3.999 passes here.
    EXPECT_EQ(run.out.rfind("Prędkość: bez zmiany\nPrzesunięcie: -0:00:03,", 0), 0u) << run.out;
    const std::string out = ReadBytes(dir_->path() / "out.srt");
    const std::regex time("(\\d\\d):(\\d\\d):(\\d\\d),(\\d\\d\\d) --> ");
    std::size_t i = 0, close = 0;
    for (auto m = std::sregex_iterator(out.begin(), out.end(), time); m != std::sregex_iterator(); ++m, ++i) {
        const double s =
            std::stoi((*m)[1]) * 3600 + std::stoi((*m)[2]) * 60 + std::stoi((*m)[3]) + std::stoi((*m)[4]) / 1000.0;
        // Compared with the voice's start less the 0.1 s lead, which is where the subtitle stood
        // before it was made late. The index is tested first, as the output might hold too many
        // blocks.
        if (i < made_->speech.size() && std::fabs(s - (made_->speech[i].first - 0.1)) <= 0.5) ++close;
    }
    EXPECT_EQ(i, made_->speech.size());
    // At least nine in ten, in whole numbers: with 20 subtitles, 18 are enough, since 180 >= 180.
    EXPECT_GE(close * 10, i * 9) << close << " of " << i << "\n" << run.out;
    EXPECT_NE(out.find("\r\nText\r\n"), std::string::npos);
}

TEST_F(FilmTest, TheSpeechTrackFollowsTheVoicesAndACancelLeavesNothing) {
    const std::string film = (dir_->path() / "film.mkv").string();
    std::int64_t lastPosition = -1, lastTotal = 0;
    // The null pointer means a run without a way to cancel; the callback keeps only the last
    // progress report.
    const FilmSpeech speech = SpeechOfFilm(film, nullptr, [&](std::int64_t position, std::int64_t total) {
        lastPosition = position;
        lastTotal = total;
    });
    ASSERT_TRUE(speech.ok) << speech.error;
    // The track has one entry for each hundredth of a second, so 150 s give about 15000.
    EXPECT_NEAR(static_cast<double>(speech.track.size()), 15000, 100);
    EXPECT_NEAR(speech.videoFrameRate, 25, 0.01);
    // Progress is in milliseconds: the total must be near the film's 150000 and the last report
    // within a second of it.
    EXPECT_GT(lastTotal, 140000);
    EXPECT_GE(lastPosition, lastTotal - 1000);
    std::size_t agree = 0;
    for (std::size_t i = 0; i < speech.track.size(); ++i) {
        bool spoken = false;
        // Entry i stands for i / 100 s, so a voice from 5 to 7 s covers entries 500 to 699. Speech
        // that was missed and noise taken for speech both lower the agreement.
        for (const auto& [a, b] : made_->speech) spoken = spoken || (i >= a * 100 && i < b * 100);
        agree += (speech.track[i] != 0) == spoken ? 1 : 0;
    }
    EXPECT_GT(static_cast<double>(agree) / static_cast<double>(speech.track.size()), 0.85);

    // Already set before the call, so the run must stop by itself, and the outcome does not depend
    // on timing.
    const std::atomic<bool> cancel{true};
    const FilmSpeech cancelled = SpeechOfFilm(film, &cancel, {});
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_FALSE(cancelled.ok);
    EXPECT_TRUE(cancelled.track.empty());
}

TEST_F(FilmTest, AFilmWithoutSoundIsRefused) {
    ASSERT_EQ(RunProgram("ffmpeg",
                         {"-y", "-loglevel", "error", "-f", "lavfi", "-i", "color=c=black:s=64x36:r=25:d=3", "-c:v",
                          "mpeg4", "silent.mkv"},
                         dir_->path())
                  .status,
              0);
    // Subtitles that can be read, so that the missing sound is the only reason left to refuse.
    WriteBytes(dir_->path() / "a.srt", "1\n00:00:01,000 --> 00:00:02,000\nx\n");
    const CommandRun run = RunCommand({"autosync", "--video", "silent.mkv", "a.srt"}, dir_->path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Nie można odczytać dźwięku pliku filmowego \"silent.mkv\": nie ma w nim dźwięku.\n");
    EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace vorin::testing
