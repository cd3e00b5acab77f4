// SPDX-License-Identifier: GPL-3.0-or-later
// The automatic synchronisation on the Correction page, end to end: a short
// film made here (English speech from espeak-ng with pauses, muxed by ffmpeg)
// and its subtitles 3.5 s late go through the panel, the reading of the sound
// on the worker thread, the words of what was found, and OK; a cancel while
// the sound is read, a film without sound and a reference file; the ways in
// of a file (the browse dialog, a drop on the panel, the film measured on the
// movie data panel).

#include <QFile>
#include <QTest>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../media/AviWriter.h"
#include "UiTestSupport.h"

namespace vorin::test {
namespace {

using S = CorrectionPage::State;
using Mode = AutoSyncPanel::Mode;

constexpr int kRate = 22050;  // espeak-ng's

const char* const kSentences[] = {
    "Good morning, did you sleep well?",
    "The train leaves at seven, so we have to hurry.",
    "I never believed that story about the island.",
    "Listen to me.",
    "We should call the doctor before dinner.",
    "Where did you put the letter from your brother?",
    "It was raining all night and the street is flooded.",
    "Yes.",
    "Nobody remembers the garden the way it used to be.",
    "Tomorrow we go back to the station and wait for him.",
    "Coffee or tea?",
    "I will tell you everything when the winter is over.",
};
const double kPauses[] = {0.6, 1.8, 0.9, 2.6, 0.7, 3.1, 1.2, 0.8, 2.2, 1.5, 0.9, 2.0};

struct Cue {
    double start, end;  // seconds
};

// The samples of a WAV file's data chunk, 16-bit mono.
std::vector<std::int16_t> ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = static_cast<unsigned char>(bytes[at + 4]) |
                                   static_cast<unsigned char>(bytes[at + 5]) << 8 |
                                   static_cast<unsigned char>(bytes[at + 6]) << 16 |
                                   static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 7])) << 24;
        if (bytes.compare(at, 4, "data") == 0) {
            std::vector<std::int16_t> samples(std::min<std::size_t>(size, bytes.size() - at - 8) / 2);
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[at + 8 + 2 * i]) |
                                                       static_cast<unsigned char>(bytes[at + 9 + 2 * i]) << 8);
            return samples;
        }
        at += 8 + size + (size & 1);
    }
    return {};
}

void WriteWav(const std::string& path, const std::vector<std::int16_t>& samples) {
    std::string out;
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        out.push_back(static_cast<char>(v));
        out.push_back(static_cast<char>(v >> 8));
    };
    const auto data = static_cast<std::uint32_t>(samples.size() * 2);
    out += "RIFF";
    put32(36 + data);
    out += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(kRate);
    put32(kRate * 2);
    put16(2);
    put16(16);
    out += "data";
    put32(data);
    for (std::int16_t s : samples) put16(static_cast<std::uint16_t>(s));
    std::ofstream(path, std::ios::binary) << out;
}

std::string SrClock(double seconds) {
    const auto ms = static_cast<long long>(seconds * 1000 + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld,%03lld", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60,
                  ms % 1000);
    return text;
}

std::string SrFile(const std::vector<Cue>& cues, double shift) {
    std::string text;
    for (std::size_t i = 0; i < cues.size(); ++i)
        text += std::to_string(i + 1) + "\r\n" + SrClock(cues[i].start + shift) + " --> " +
                SrClock(cues[i].end + shift) + "\r\n" + kSentences[i] + "\r\n\r\n";
    return text;
}

// The start of the subtitle of an SR text's block i, in seconds.
double StartOf(const TextView* view, std::size_t block) {
    const std::string line(view->lines()[4 * block + 1]);
    const int h = std::stoi(line.substr(0, 2)), m = std::stoi(line.substr(3, 2)), s = std::stoi(line.substr(6, 2)),
              ms = std::stoi(line.substr(9, 3));
    return h * 3600 + m * 60 + s + ms / 1000.0;
}

class AutoSyncWindowTest : public WindowTest {
protected:
    // The film and its true subtitles, made once for all the tests.
    static void SetUpTestSuite() {
        if (std::system("espeak-ng --version >/dev/null 2>&1") != 0 ||
            std::system("ffmpeg -version >/dev/null 2>&1") != 0)
            return;
        filmFolder_ = new QTemporaryDir;
        const std::string dir = filmFolder_->path().toStdString();
        std::vector<std::int16_t> sound(static_cast<std::size_t>(kRate * 1.5), 0);
        for (std::size_t i = 0; i < std::size(kSentences); ++i) {
            const std::string wav = dir + "/say.wav";
            const std::string command =
                "espeak-ng -v en-us -s 160 -w '" + wav + "' '" + std::string(kSentences[i]) + "' >/dev/null 2>&1";
            if (std::system(command.c_str()) != 0) return;
            std::vector<std::int16_t> said = ReadWav(wav);
            // The voice alone, without the silence espeak-ng puts around it.
            std::size_t first = 0, last = said.size();
            while (first < last && std::abs(said[first]) < 250) ++first;
            while (last > first && std::abs(said[last - 1]) < 250) --last;
            cues_.push_back(
                {static_cast<double>(sound.size()) / kRate, static_cast<double>(sound.size() + last - first) / kRate});
            sound.insert(sound.end(), said.begin() + static_cast<std::ptrdiff_t>(first),
                         said.begin() + static_cast<std::ptrdiff_t>(last));
            sound.resize(sound.size() + static_cast<std::size_t>(kPauses[i] * kRate), 0);
        }
        // A faint hiss under everything, as a film has.
        std::uint32_t seed = 12345;
        for (std::int16_t& s : sound) {
            seed = seed * 1664525 + 1013904223;
            s = static_cast<std::int16_t>(std::clamp(s + static_cast<int>(seed >> 24) - 128, -32768, 32767));
        }
        WriteWav(dir + "/speech.wav", sound);
        film_ = QString::fromStdString(dir + "/film.mkv");
        const std::string mux = "ffmpeg -nostdin -loglevel error -y -f lavfi -i color=c=black:s=32x32:r=25 -i '" + dir +
                                "/speech.wav' -shortest -c:v mpeg4 -c:a aac '" + film_.toStdString() + "'";
        if (std::system(mux.c_str()) != 0) film_.clear();
        // Subtitles as a subtitler times them: a little before the voice, a
        // little after it.
        for (Cue& c : cues_) {
            c.start -= 0.1;
            c.end += 0.4;
        }
    }
    static void TearDownTestSuite() {
        delete filmFolder_;
        filmFolder_ = nullptr;
    }

    void SetUp() override {
        WindowTest::SetUp();
        if (film_.isEmpty()) GTEST_SKIP() << "espeak-ng and ffmpeg make the film";
        w->pageControl()->setCurrentIndex(kCorrectionPage);
        page = w->correctionPage();
        panel = page->autoSyncPanel;
    }

    // Opens the subtitles 3.5 s late and brings up the panel from its button.
    void openLateSubtitles() {
        dialogs.answerOpen(writeFile("late.srt", SrFile(cues_, 3.5)));
        QTest::mouseClick(w->mainAction(), Qt::LeftButton);
        ASSERT_EQ(page->state, S::Opened);
        QTest::mouseClick(w->alternativesButton(), Qt::LeftButton);
        ASSERT_EQ(w->alternatives()[4]->text(), Q("Synchronizacja a&utomatyczna"));
        QTest::mouseClick(w->alternatives()[4], Qt::LeftButton);
        ASSERT_TRUE(panel->isVisible());
        ASSERT_EQ(panel->mode(), Mode::Choosing);
    }

    std::vector<std::string> lines() const {
        std::vector<std::string> all;
        for (std::size_t i = 0; i < page->textView->lines().size(); ++i) all.emplace_back(page->textView->lines()[i]);
        return all;
    }

    static QTemporaryDir* filmFolder_;
    static QString film_;
    static std::vector<Cue> cues_;
    CorrectionPage* page = nullptr;
    AutoSyncPanel* panel = nullptr;
};

QTemporaryDir* AutoSyncWindowTest::filmFolder_ = nullptr;
QString AutoSyncWindowTest::film_;
std::vector<Cue> AutoSyncWindowTest::cues_;

TEST_F(AutoSyncWindowTest, AFilmChosenInThePanelFitsTheSubtitlesAndSaysWhatItFound) {
    openLateSubtitles();
    // The keyboard starts in the file field; the browse button asks for the file.
    EXPECT_EQ(QApplication::focusWidget(), panel->source);
    dialogs.answerOpen(film_);
    QTest::mouseClick(panel->browse, Qt::LeftButton);
    EXPECT_EQ(panel->source->text(), film_);
    QTest::keyClick(panel->source, Qt::Key_Return);
    // The sound is read off the window's thread: the panel says so and only
    // "Anuluj" answers meanwhile.
    EXPECT_EQ(panel->mode(), Mode::Working);
    EXPECT_TRUE(panel->progress->isVisible());
    EXPECT_FALSE(panel->confirm->isEnabled());
    ASSERT_TRUE(waitFor([&] { return panel->mode() != Mode::Working; }));
    ASSERT_EQ(panel->mode(), Mode::Found) << dialogs.calls.back().detail.toStdString();
    const QString words = panel->found->toPlainText();
    EXPECT_TRUE(words.startsWith(Q("Prędkość: bez zmiany.\nPrzesunięcie: napisy o 3,"))) << words.toStdString();
    EXPECT_TRUE(words.contains(Q(" s wcześniej.\n"))) << words.toStdString();
    EXPECT_FALSE(words.contains(Q("Cięcie"))) << words.toStdString();
    EXPECT_EQ(QApplication::focusWidget(), panel->found);
    EXPECT_EQ(page->state, S::Opened);  // nothing changed before OK

    QTest::keyClick(panel->found, Qt::Key_Return);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(page->state, S::Shifted);
    // Within the half second a viewer does not notice.
    for (std::size_t i = 0; i < cues_.size(); ++i) EXPECT_NEAR(StartOf(page->textView, i), cues_[i].start, 0.5) << i;
    EXPECT_EQ(w->mainAction()->text(), Q("Z&apisz"));
}

TEST_F(AutoSyncWindowTest, CancellingWhileTheSoundIsReadLeavesThePageAsItWas) {
    openLateSubtitles();
    const auto before = lines();
    panel->source->setText(film_);
    QTest::mouseClick(panel->confirm, Qt::LeftButton);
    ASSERT_EQ(panel->mode(), Mode::Working);
    QTest::keyClick(panel->cancel, Qt::Key_Escape);
    EXPECT_TRUE(panel->isHidden());
    // Whatever the stopped work had posted comes to nothing.
    QTest::qWait(300);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(lines(), before);
    EXPECT_EQ(page->state, S::Opened);
    EXPECT_TRUE(dialogs.messagesSince(0).empty());
    EXPECT_TRUE(w->mainAction()->isEnabled());
}

TEST_F(AutoSyncWindowTest, AFilmWithoutSoundOrNoFileIsRefusedAndThePanelAsksAgain) {
    openLateSubtitles();
    const auto before = lines();
    QTest::mouseClick(panel->confirm, Qt::LeftButton);  // no file yet
    ASSERT_EQ(dialogs.messagesSince(0).size(), 1u);
    EXPECT_EQ(dialogs.messagesSince(0)[0].text, Q("  Wybierz film albo plik z napisami wzorcowymi!!!  "));

    const QString silent = pathInFolder("silent.avi");
    vorin::testing::WriteAvi(silent.toStdString(), vorin::testing::AviLayout{});
    panel->source->setText(silent);
    QTest::mouseClick(panel->confirm, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return panel->mode() == Mode::Choosing; }));
    ASSERT_EQ(dialogs.messagesSince(0).size(), 2u);
    EXPECT_EQ(dialogs.messagesSince(0)[1].text, Q("  Nie można odczytać dźwięku filmu!!!  "));
    EXPECT_FALSE(dialogs.messagesSince(0)[1].detail.isEmpty());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(lines(), before);
    EXPECT_EQ(page->state, S::Opened);
}

TEST_F(AutoSyncWindowTest, AReferenceFileDroppedOnThePanelFitsWithoutAFilm) {
    openLateSubtitles();
    const QString reference = writeFile("reference.srt", SrFile(cues_, 0));
    w->dropFiles({reference}, panel->mapTo(w, panel->rect().center()));
    EXPECT_EQ(panel->source->text(), reference);
    QTest::mouseClick(panel->confirm, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return panel->mode() != Mode::Working; }));
    ASSERT_EQ(panel->mode(), Mode::Found);
    EXPECT_TRUE(panel->found->toPlainText().contains(Q("Przesunięcie: napisy o 3,5 s wcześniej.")))
        << panel->found->toPlainText().toStdString();
    EXPECT_TRUE(panel->found->toPlainText().contains(Q("na napisy wzorcowe")));
    QTest::mouseClick(panel->confirm, Qt::LeftButton);
    for (std::size_t i = 0; i < cues_.size(); ++i) EXPECT_NEAR(StartOf(page->textView, i), cues_[i].start, 0.02) << i;
}

// An MDVD text without a rate line fitted to a reference asks the movie data
// panel for the rate first; "Anuluj" there brings the panel back as it was.
TEST_F(AutoSyncWindowTest, AnMdvdTextWithoutARateAsksTheMovieDataPanelForIt) {
    std::string mdvd;
    for (std::size_t i = 0; i < cues_.size(); ++i)
        mdvd += "{" + std::to_string(std::lround((cues_[i].start + 3.5) * 25)) + "}{" +
                std::to_string(std::lround((cues_[i].end + 3.5) * 25)) + "}" + kSentences[i] + "\r\n";
    dialogs.answerOpen(writeFile("late.txt", mdvd));
    QTest::mouseClick(w->mainAction(), Qt::LeftButton);
    ASSERT_EQ(page->state, S::Opened);
    page->start(Operation::ShowAutoSyncPanel);
    ASSERT_TRUE(panel->isVisible());
    panel->source->setText(writeFile("reference.srt", SrFile(cues_, 0)));

    QTest::mouseClick(panel->confirm, Qt::LeftButton);
    EXPECT_TRUE(panel->isHidden());
    ASSERT_TRUE(w->movieData()->isVisible());
    QTest::keyClick(w->movieData()->rate, Qt::Key_Escape);
    EXPECT_TRUE(w->movieData()->isHidden());
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->mode(), Mode::Choosing);

    QTest::mouseClick(panel->confirm, Qt::LeftButton);
    ASSERT_TRUE(w->movieData()->isVisible());
    w->movieData()->rate->setText(Q("25"));
    QTest::keyClick(w->movieData()->rate, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return panel->mode() == Mode::Found; }));
    // Frames round the times to 40 ms: 3,5 s or a frame's worth beside it.
    EXPECT_TRUE(panel->found->toPlainText().contains(Q("Przesunięcie: napisy o 3,5")))
        << panel->found->toPlainText().toStdString();
    QTest::mouseClick(panel->confirm, Qt::LeftButton);
    EXPECT_EQ(page->state, S::Shifted);
    // Frames at 25 a second, whole numbers.
    EXPECT_EQ(std::string(page->textView->lines()[0]).substr(0, 1), "{");
    const std::string first(page->textView->lines()[0]);
    EXPECT_NEAR(std::stoi(first.substr(1)) / 25.0, cues_[0].start, 0.05) << first;
    EXPECT_TRUE(dialogs.messagesSince(0).empty());
}

TEST_F(AutoSyncWindowTest, TheFilmMeasuredOnTheMovieDataPanelIsOffered) {
    openLateSubtitles();
    EXPECT_FALSE(panel->measuredFilm->isEnabled());  // nothing measured yet
    QTest::mouseClick(panel->cancel, Qt::LeftButton);
    w->measureVideo(film_);
    QTest::mouseClick(w->alternativesButton(), Qt::LeftButton);
    QTest::mouseClick(w->alternatives()[4], Qt::LeftButton);
    ASSERT_TRUE(panel->measuredFilm->isEnabled());
    EXPECT_EQ(panel->measuredFilm->accessibleDescription(), film_);
    QTest::mouseClick(panel->measuredFilm, Qt::LeftButton);
    EXPECT_EQ(panel->source->text(), film_);
    // Every control of the panel has a name for screen readers.
    for (QWidget* control : panel->tabOrder())
        EXPECT_FALSE(control->accessibleName().isEmpty() && qobject_cast<QAbstractButton*>(control) == nullptr &&
                     qobject_cast<QLabel*>(control) == nullptr)
            << control->metaObject()->className();
    EXPECT_FALSE(panel->found->accessibleName().isEmpty());
    EXPECT_FALSE(panel->progress->accessibleName().isEmpty());
}

}  // namespace
}  // namespace vorin::test
