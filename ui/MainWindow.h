#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one window: three work pages, the action buttons whose meaning
// follows the page and its state, the progress bar, and the movie data panel
// that asks for numbers without blocking the window.
//
// The window builds and places every control, reads the workflow tables of
// Workflow.h for its action buttons, and serves the pages with what they
// share: file reading and writing with their error boxes, the progress bar,
// the movie data panel and the frame rate it gives.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/LineList.h"
#include "core/format/Format.h"
#include "ui/BitmapButton.h"
#include "ui/ConvertPage.h"
#include "ui/CorrectionPage.h"
#include "ui/Dialogs.h"
#include "ui/JoinSplitPage.h"
#include "ui/MovieDataPanel.h"
#include "ui/SaveEncoding.h"
#include "ui/Workflow.h"

namespace vorin {

// Page indexes of the page control.
enum PageIndex { kConvertPage = 0, kJoinSplitPage = 1, kCorrectionPage = 2 };

class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(Dialogs& dialogs, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The size of the client area the layout was designed for, and the frame
    // the window had around it then. The window's "outer" size, which the
    // resize formulas read, is the client size plus that frame, whatever frame
    // the desktop draws, so that the layout is the same everywhere.
    static constexpr QSize kDesignClient{566, 377};
    static constexpr QSize kDesignFrame{8, 27};
    QSize outerSize() const { return size() + kDesignFrame; }
    void resizeOuter(int width, int height) { resize(width - kDesignFrame.width(), height - kDesignFrame.height()); }

    // ---- Controls on the window's surface, in the order they stack ----
    QLabel* productLabel;
    QLabel* formatsLabel;
    QLabel* versionLabel;
    QToolButton* alternativesButton;  // the flat strip that shows the alternatives
    MovieDataPanel* movieData;
    BitmapButton* mainAction;
    QTabWidget* pageControl;
    // The alternatives of the main action, shown above it on demand.
    std::array<BitmapButton*, kAlternativeCount> alternatives;
    QProgressBar* progressBar;
    QWidget* mediaPlayer;  // hidden; the place the video measurement belongs to

    // ---- The pages ----
    ConvertPage* convertPage;
    JoinSplitPage* joinSplitPage;
    CorrectionPage* correctionPage;

    // ---- Never shown ----
    // The glyph stores the action buttons take their pictures from.
    QLabel* openGlyph;
    QLabel* saveGlyph;
    QLabel* convertGlyph;
    QLabel* splitGlyph;
    QLabel* addGlyph;
    // 0 Correction tab, 1 Convert tab and "Otwórz", 2 Join/split tab and "Test1", "Test2".
    std::array<QPixmap, 3> menuPictures;
    QMenu* actionMenu;  // the action buttons' context menu
    QAction* menuOpen;
    QAction* menuTest1;
    QAction* menuTest2;

    // ---- Shared by the pages ----
    double frameRate = 0;  // frames per second; 0 = not set
    // The encoding every save of the window writes in, chosen in the text
    // views' context menus; by default each file as it was read.
    SaveEncoding saveEncoding;
    // The button whose press re-runs a conversion once the frame rate is given.
    ActionButton resumeButton = ActionButton::None;
    // The save dialog keeps the filter it was last given: the Convert and
    // Correction pages set theirs, the Join/split page saves with whatever it is.
    const char* saveFilter = nullptr;  // set at start to the dialog's initial filter
    // The filter a save of lines in `format` is offered: an SR result its own,
    // .srt first, whatever the dialog remembers; any other the remembered one.
    QString saveFilterFor(SubtitleFormat format) const;

    Page* activePage() const;
    QPixmap glyphPicture(Glyph glyph) const;

    // ---- The action buttons and their tables ----
    void updateActionButton();
    void showAlternatives();
    void hideAlternatives();
    // A press on the main action or an alternative: hides the alternatives
    // and starts what the tables say for the page and its state.
    void press(ActionButton button);
    // Runs one operation the user started. Running out of memory anywhere in
    // it ends it with an error box; the operation leaves its page as it was.
    void guarded(const std::function<void()>& operation);

    // Drives the progress bar: the first call of a run shows it at 0 with
    // maximum total - 1, the call for total - 1 hides it.
    void showProgress(std::int64_t position, std::int64_t total);
    void endProgress();

    // A chosen subtitle file read whole, or saved through the safe save. A
    // failure shows its error box with the reason and changes nothing.
    bool readSubtitleFile(const QString& file, LineList& lines);
    bool writeSubtitleFile(const LineList& lines, const QString& file);

    // ---- The movie data panel ----
    void askFrameRate();
    // Prepares and shows the panel for one of its uses; `partNumber` is the
    // part named in the heading of the part data uses.
    void showMovieDataPanel(MovieDataUse use, int partNumber = 0);
    void confirmMovieData();
    void cancelMovieData();
    void readVideoData();
    // What "Weź dane z pliku" goes on with once a video is chosen (or dropped
    // on the panel): its numbers into the panel's fields, or why not.
    void measureVideo(const QString& file);

    // ---- Files from outside ----
    // Files named on the command line: one opens on the Convert page as its
    // open dialog would open it; two or more on the Join/split page as part 1
    // and the further parts in order.
    void openFiles(const QStringList& files);
    // Files dropped at `at` (window coordinates): on the movie data panel a
    // video is measured; otherwise they open as the active page's open step
    // would open them, unless an input panel is waiting for its numbers.
    void dropFiles(const QStringList& files, const QPoint& at);
    // Reads the frame-rate field; warns and returns false when it is no number.
    bool readPanelFrameRate(double& rate);

Q_SIGNALS:
    // A press on an action button has started an operation.
    void operationStarted(vorin::Operation operation);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // A control placed by anchoring: where it was designed and to what it holds.
    struct Placement {
        QWidget* widget;
        QRect design;
        int anchors;
        bool onPage;  // inside a page of the page control rather than on the window
    };

    void createControls();
    void createPages();
    void createGlyphStores();
    void createActionMenu();
    void setStackingAndTabOrder();
    void wireEvents();
    void place(QWidget* widget, const QRect& design, int anchors, bool onPage);
    void applyAnchors();
    void applyResizeFormulas();
    BitmapButton* makeActionButton(const QRect& geometry, int margin);
    void start(Operation operation);
    void resumeConversion();
    void setProgressPosition(std::int64_t position);
    std::array<QWidget*, 5> inputPanels() const;
    bool inputPanelUp() const;
    void applyPanelBlocking();
    void openAlternativesFromKeyboard();
    // A drag or drop of local files over `target`, taken by the window; false
    // when it carries anything else.
    bool takeDrag(QDropEvent* event, QWidget* target);

    Dialogs& dialogs_;
    std::vector<Placement> placements_;
    // Pointer moves over these hide the alternatives.
    std::vector<QWidget*> hidesAlternatives_;
};

}  // namespace vorin
