// SPDX-License-Identifier: GPL-3.0-or-later
// The window's saves go through the one safe writer: a link is written
// through and stays, a read-only file is refused with the reason in the error
// box. And an operation that runs out of memory ends with an error box and
// its page as it was.

#include <sys/fsuid.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <optional>

#include "UiTestSupport.h"

namespace {

// While it is not 0, every allocation through operator new of at least this
// many bytes fails, as it would in a process whose memory is used up. The
// window's own small allocations (widgets, events, texts) still succeed, so
// what fails is the work on a big file.
std::atomic<std::size_t> gRefuseFrom{0};

}  // namespace

void* operator new(std::size_t size) {
    const std::size_t limit = gRefuseFrom.load(std::memory_order_relaxed);
    if (limit != 0 && size >= limit) throw std::bad_alloc();
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The library's temporary buffers (std::stable_sort's) come from the nothrow
// form and go back through the plain delete above, so it allocates alike.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    const std::size_t limit = gRefuseFrom.load(std::memory_order_relaxed);
    if (limit != 0 && size >= limit) return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace vorin::test {
namespace {

class SaveTargetsTest : public WindowTest {
protected:
    // A TM file converted to MDVD on the Convert page, ready to save.
    void convert() {
        openOnConvertPage(writeFile("in.txt", "00:00:05:Hello\r\n00:00:09:World\r\n"));
        w->setFrameRate(25);
        w->convertPage()->convertToMDVD();
        ASSERT_EQ(w->convertPage()->state, ConvertPage::State::Converted);
        expected = w->convertPage()->resultView->lines().toBytes();
    }
    std::string expected;
};

TEST_F(SaveTargetsTest, ASaveThroughALinkWritesTheFileItPointsTo) {
    convert();
    QDir(pathInFolder("")).mkdir("sub");
    struct Case {
        const char* name;
        std::vector<std::pair<QString, QString>> links;  // link, where it points
        QString written;
    };
    const Case cases[] = {
        {"relative", {{"link.txt", "real.txt"}}, "real.txt"},
        {"absolute", {{"link.txt", pathInFolder("sub/real.txt")}}, "sub/real.txt"},
        {"chain", {{"link.txt", "sub/middle"}, {"sub/middle", "real.txt"}}, "sub/real.txt"},
        {"dangling", {{"link.txt", "sub/new.txt"}}, "sub/new.txt"},
    };
    for (const Case& c : cases) {
        for (const char* name : {"link.txt", "sub/middle", "real.txt", "sub/real.txt", "sub/new.txt"})
            QFile::remove(pathInFolder(name));
        if (QString(c.name) != "dangling") writeFile(c.written, "old\r\n");
        for (const auto& [link, to] : c.links) ASSERT_TRUE(QFile::link(to, pathInFolder(link))) << c.name;
        const std::size_t before = dialogs.callCount();
        dialogs.answerSave(pathInFolder("link.txt"));
        w->convertPage()->saveResult();
        EXPECT_TRUE(dialogs.messagesSince(before).empty()) << c.name;
        EXPECT_EQ(readBytes(pathInFolder(c.written)), expected) << c.name;
        for (const auto& [link, to] : c.links) {
            EXPECT_EQ(QFileInfo(pathInFolder(link)).symLinkTarget(),
                      QFileInfo(QFileInfo(pathInFolder(link)).dir(), to).absoluteFilePath())
                << c.name << ": the link stays";
        }
        EXPECT_EQ(w->convertPage()->state, ConvertPage::State::Saved) << c.name;
        w->convertPage()->state = ConvertPage::State::Converted;
    }
}

// While one lives, this thread's file accesses are checked as the user
// nobody's: root's exemption from permissions is gone with it.
class FilesAsNobody {
public:
    FilesAsNobody() : before_(::setfsuid(65534)) {}
    ~FilesAsNobody() { ::setfsuid(before_); }
    FilesAsNobody(const FilesAsNobody&) = delete;
    FilesAsNobody& operator=(const FilesAsNobody&) = delete;

private:
    int before_;
};

TEST_F(SaveTargetsTest, AReadOnlyFileIsRefusedWithTheReasonAndKept) {
    convert();
    const QString locked = writeFile("locked.txt", "old\r\n");
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // The user nobody may look into the folder, not write the file.
    QFile::setPermissions(pathInFolder(""),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    const std::size_t before = dialogs.callCount();
    dialogs.answerSave(locked);
    {
        std::optional<FilesAsNobody> nobody;
        if (::geteuid() == 0) nobody.emplace();
        w->convertPage()->saveResult();
    }
    const auto messages = dialogs.messagesSince(before);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].messageKind, MessageKind::Error);
    EXPECT_EQ(messages[0].text, Q("  Nie można zapisać pliku!!!  "));
    EXPECT_EQ(messages[0].detail, locked + Q("\nPlik jest tylko do odczytu."));
    EXPECT_EQ(readBytes(locked), "old\r\n");
    EXPECT_EQ(w->convertPage()->state, ConvertPage::State::Converted);
    EXPECT_EQ(QDir(pathInFolder("")).entryList(QDir::Files).size(), 2) << "nothing is left beside it";
}

// Runs `operation` as the user's click would, with allocations of 256 KiB or
// more failing.
void WithoutMemory(MainWindow* w, const std::function<void()>& operation) {
    gRefuseFrom = std::size_t{256} << 10;
    w->guarded(operation);
    gRefuseFrom = 0;
}

TEST_F(SaveTargetsTest, AnOperationOutOfMemoryEndsWithAnErrorBoxAndThePageAsItWas) {
    // Big enough that the work on it asks for more than a megabyte at once.
    std::string tm;
    for (int k = 0; k < 200000; ++k) tm += "00:00:05:Napis numer " + std::to_string(k) + "\r\n";
    const QString big = writeFile("big.txt", tm);
    const auto expectOutOfMemory = [&](std::size_t before, const char* where) {
        const auto messages = dialogs.messagesSince(before);
        ASSERT_EQ(messages.size(), 1u) << where;
        EXPECT_EQ(messages[0].messageKind, MessageKind::Error) << where;
        EXPECT_EQ(messages[0].text, Q("  Za mało pamięci!!!  ")) << where;
        EXPECT_TRUE(w->progressBar()->isHidden()) << where;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << where;
    };

    // Convert: the result shown before stays.
    openOnConvertPage(big);
    w->setFrameRate(25);
    w->convertPage()->convertToMDVD();
    ASSERT_EQ(w->convertPage()->state, ConvertPage::State::Converted);
    const LineList result = w->convertPage()->resultView->lines();
    std::size_t before = dialogs.callCount();
    WithoutMemory(w, [&] { w->convertPage()->convertToTM(); });
    expectOutOfMemory(before, "convert");
    EXPECT_TRUE(w->convertPage()->resultView->lines() == result);
    EXPECT_EQ(w->convertPage()->state, ConvertPage::State::Converted);

    // Correction: the text stays unshifted, the panel open.
    w->pageControl()->setCurrentIndex(kCorrectionPage);
    dialogs.answerOpen(big);
    QTest::mouseClick(w->mainAction(), Qt::LeftButton);
    ASSERT_EQ(w->correctionPage()->state, CorrectionPage::State::Opened);
    const LineList text = w->correctionPage()->textView->lines();
    w->correctionPage()->showShiftPanel();
    w->correctionPage()->shiftPanel->seconds->setText(Q("5"));
    before = dialogs.callCount();
    WithoutMemory(w, [&] { w->correctionPage()->confirmShift(); });
    expectOutOfMemory(before, "shift");
    EXPECT_TRUE(w->correctionPage()->textView->lines() == text);
    EXPECT_EQ(w->correctionPage()->state, CorrectionPage::State::Opened);
    EXPECT_TRUE(w->correctionPage()->shiftPanel->isVisible());
    EXPECT_FALSE(w->alternativesButton()->isEnabled()) << "as while the panel is up";
    w->correctionPage()->cancelShift();

    // Join/split: the joined list and the grid stay as they were.
    w->pageControl()->setCurrentIndex(kJoinSplitPage);
    dialogs.answerOpen(big);
    QTest::mouseClick(w->mainAction(), Qt::LeftButton);
    ASSERT_EQ(w->joinSplitPage()->state, JoinSplitPage::State::PartsOpened);
    const LineList joined = w->joinSplitPage()->joinedLines;
    w->joinSplitPage()->sourceData = JoinSplitPage::SourceData::Given;
    w->joinSplitPage()->sourceParts[0] = JoinSplitPage::PartData{60000, 1500};
    const int rows = w->joinSplitPage()->sourceGrid->rows();
    // A small part: it is read, and joining it grows the big list.
    dialogs.answerOpen(writeFile("small.txt", "00:00:07:Dalej\r\n"));
    before = dialogs.callCount();
    WithoutMemory(w, [&] { w->joinSplitPage()->addPart(); });
    expectOutOfMemory(before, "join");
    EXPECT_TRUE(w->joinSplitPage()->joinedLines == joined);
    EXPECT_EQ(w->joinSplitPage()->sourceGrid->rows(), rows);
    EXPECT_TRUE(w->mainAction()->isEnabled());
}

}  // namespace
}  // namespace vorin::test
