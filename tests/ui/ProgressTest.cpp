// SPDX-License-Identifier: GPL-3.0-or-later
// The progress bar progressBar as the operations drive it through ShowProgress.

#include <QTest>

#include "UiTestSupport.h"

namespace vorin::test {
namespace {

struct Call {
    std::int64_t position, total;
    bool visible;  // afterwards
    int maximum;
    int value;
};

TEST_F(WindowTest, ShowProgressShowsAtZeroAndHidesAtTheLastStep) {
    struct Case {
        const char* name;
        std::vector<Call> calls;
    };
    const Case cases[] = {
        {"a run of ten lines", {{0, 10, true, 9, 0}, {5, 10, true, 9, 5}, {9, 10, false, 9, 9}}},
        {"the first call shows 0, not its position", {{7, 10, true, 9, 0}}},
        {"position equal to total only sets the hidden bar", {{3, 3, false, 100, 3}}},
        {"a visible bar goes away at (1, 2)", {{0, 10, true, 9, 0}, {1, 2, false, 9, 1}}},
        {"calls with total n - 1 hide the bar one line early",
         {{0, 4, true, 3, 0}, {1, 4, true, 3, 1}, {2, 4, true, 3, 2}, {3, 4, false, 3, 3}, {4, 4, false, 3, 3}}},
        {"blocks end with (1, 2)", {{0, 6, true, 5, 0}, {3, 6, true, 5, 3}, {1, 2, false, 5, 1}}},
    };
    for (const Case& c : cases) {
        MainWindow fresh(dialogs);
        fresh.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
        int step = 0;
        for (const Call& call : c.calls) {
            fresh.showProgress(call.position, call.total);
            EXPECT_EQ(!fresh.progressBar()->isHidden(), call.visible) << c.name << ", call " << step;
            EXPECT_EQ(fresh.progressBar()->minimum(), 0) << c.name << ", call " << step;
            EXPECT_EQ(fresh.progressBar()->maximum(), call.maximum) << c.name << ", call " << step;
            EXPECT_EQ(fresh.progressBar()->value(), call.value) << c.name << ", call " << step;
            ++step;
        }
    }
}

// Counts how often a widget is painted.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST_F(WindowTest, ProgressIsPaintedAtOnceButOnlyWhenTheBarChanges) {
    PaintCounter counter;
    w->progressBar()->installEventFilter(&counter);
    QCoreApplication::processEvents();
    counter.paints = 0;
    // Each new value makes the bar lay itself out again: it hears only of the
    // values it can draw.
    int values = 0;
    QObject::connect(w->progressBar(), &QProgressBar::valueChanged, [&values] { ++values; });

    // No event loop runs between these calls, as during a real operation.
    w->showProgress(0, 100000);
    EXPECT_GE(counter.paints, 1) << "the bar is drawn when it appears";
    const int afterShow = counter.paints;
    w->showProgress(50000, 100000);
    EXPECT_GT(counter.paints, afterShow) << "a visible step is drawn at once";
    const int afterHalf = counter.paints;
    w->showProgress(50001, 100000);
    EXPECT_EQ(counter.paints, afterHalf) << "a step too small to see is not drawn";

    for (std::int64_t i = 50002; i < 100000; ++i) w->showProgress(i, 100000);
    EXPECT_TRUE(w->progressBar()->isHidden());
    // Never more paints than the bar has pixels.
    EXPECT_LE(counter.paints, w->progressBar()->width() + 4);
    EXPECT_LE(values, w->progressBar()->width() + 4);
    w->progressBar()->removeEventFilter(&counter);
}

}  // namespace
}  // namespace vorin::test
