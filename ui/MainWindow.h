#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one window: three work pages, the action buttons whose meaning
// follows the page and its state, the progress bar, and the movie data panel
// that asks for numbers without blocking the window.
//
// The window places its own controls, reads the workflow tables of
// Workflow.h for its action buttons and hands what they start to the page in
// view. It keeps what is the window's: the tabs, files dropped on it, guarded
// operations, the progress bar, the movie data panel, and the blocking while
// an input panel is up, for every InputPanel among its children. The pages
// build and wire their own controls and panels and reach the window through
// PageHost alone.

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
#include "ui/PageHost.h"
#include "ui/SaveEncoding.h"
#include "ui/Workflow.h"

namespace vorin {

class InputPanel;

// Page indexes of the page control.
enum PageIndex { kConvertPage = 0, kJoinSplitPage = 1, kCorrectionPage = 2 };

class MainWindow : public QWidget, public PageHost {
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
    // Where the window's frame opens when the screen has room there.
    static constexpr QPoint kDesignPlace{344, 190};
    QSize outerSize() const { return size() + kDesignFrame; }
    void resizeOuter(int width, int height) { resize(width - kDesignFrame.width(), height - kDesignFrame.height()); }

    // ---- Controls on the window's surface, in the order they stack ----
    QLabel* productLabel() const { return productLabel_; }
    QLabel* formatsLabel() const { return formatsLabel_; }
    QLabel* versionLabel() const { return versionLabel_; }
    // The flat strip that shows the alternatives.
    QToolButton* alternativesButton() const { return alternativesButton_; }
    MovieDataPanel* movieData() const { return movieData_; }
    BitmapButton* mainAction() const { return mainAction_; }
    QTabWidget* pageControl() const { return pageControl_; }
    // The alternatives of the main action, shown above it on demand.
    const std::array<BitmapButton*, kAlternativeCount>& alternatives() const { return alternatives_; }
    QProgressBar* progressBar() const { return progressBar_; }
    QWidget* mediaPlayer() const { return mediaPlayer_; }  // hidden; where the video measurement belongs

    // ---- The pages ----
    ConvertPage* convertPage() const { return convertPage_; }
    JoinSplitPage* joinSplitPage() const { return joinSplitPage_; }
    CorrectionPage* correctionPage() const { return correctionPage_; }
    Page* activePage() const;

    // ---- Never shown ----
    // The glyph stores the action buttons take their pictures from.
    QLabel* openGlyph() const { return openGlyph_; }
    QLabel* saveGlyph() const { return saveGlyph_; }
    QLabel* convertGlyph() const { return convertGlyph_; }
    QLabel* splitGlyph() const { return splitGlyph_; }
    QLabel* addGlyph() const { return addGlyph_; }
    QLabel* retimeGlyph() const { return retimeGlyph_; }
    QLabel* syncGlyph() const { return syncGlyph_; }
    QMenu* actionMenu() const { return actionMenu_; }  // the action buttons' context menu
    QAction* menuOpen() const { return menuOpen_; }
    QAction* menuTest1() const { return menuTest1_; }
    QAction* menuTest2() const { return menuTest2_; }
    QPixmap glyphPicture(Glyph glyph) const;

    // ---- The action buttons and their tables ----
    void updateActionButton();
    void showAlternatives();
    void hideAlternatives();
    // A press on the main action or an alternative: hides the alternatives
    // and starts what the tables say for the page and its state.
    void press(ActionButton button);

    // ---- The movie data panel ----
    // Prepares and shows the panel for one of its uses; `partNumber` is the
    // part named in the heading of the part data uses. A rate use shows what
    // the typed rate gives for `lines` in `format`.
    void showMovieDataPanel(MovieDataUse use, int partNumber = 0, const LineList* lines = nullptr,
                            SubtitleFormat format = SubtitleFormat::None);
    // Its OK and "Anuluj", handed to the page in view.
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

    // ---- What the pages ask of the window ----
    QWidget* dialogParent() override { return this; }
    Dialogs& dialogs() override { return dialogs_; }
    // Runs one operation the user started. Running out of memory anywhere in
    // it ends it with an error box; the operation leaves its page as it was.
    void guarded(const std::function<void()>& operation) override;
    void stateChanged() override { updateActionButton(); }
    void redraw() override { repaint(); }
    // Drives the progress bar: the first call of a run shows it at 0 with
    // maximum total - 1, the call for total - 1 hides it.
    void showProgress(std::int64_t position, std::int64_t total) override;
    void endProgress() override;
    bool readSubtitleFile(const QString& file, LineList& lines) override;
    bool writeSubtitleFile(const LineList& lines, const QString& file) override;
    // An SR result is offered its own filter, .srt first; any other the one
    // the save dialog remembers.
    QString saveFilterFor(SubtitleFormat format) const override;
    // The save dialog keeps the filter it was last given: the Convert and
    // Correction pages set theirs, the Join/split page saves with whatever it is.
    void rememberSaveFilter(const char* filter) override { saveFilter_ = filter; }
    SaveEncoding& saveEncoding() override { return saveEncoding_; }
    double frameRate() const override { return frameRate_; }
    void setFrameRate(double rate) override { frameRate_ = rate; }
    MovieDataPanel& movieDataPanel() override { return *movieData_; }
    void askFrameRate(MovieDataUse use, const LineList& lines, SubtitleFormat format) override {
        showMovieDataPanel(use, 0, &lines, format);
    }
    void askPartData(MovieDataUse use, int partNumber) override { showMovieDataPanel(use, partNumber); }
    bool readPanelFrameRate(double& rate) override;
    QString measuredVideo() const override { return measuredVideo_; }
    void closeMovieData() override;

Q_SIGNALS:
    // A press on an action button has started an operation.
    void operationStarted(vorin::Operation operation);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // A control of the window's own placed by anchoring: where it was
    // designed and to what it holds.
    struct Placement {
        QWidget* widget;
        QRect design;
        int anchors;
    };

    void createControls();
    void createPages();
    void createGlyphStores();
    void createActionMenu();
    void setStackingAndTabOrder();
    void wireEvents();
    void place(QWidget* widget, const QRect& design, int anchors);
    void layOut();
    BitmapButton* makeActionButton(const QRect& geometry, int margin);
    void setProgressPosition(std::int64_t position);
    std::array<Page*, 3> pages() const { return {convertPage_, joinSplitPage_, correctionPage_}; }
    bool inputPanelUp() const;
    void applyPanelBlocking();
    void openAlternativesFromKeyboard();
    // A drag or drop of local files over `target`, taken by the window; false
    // when it carries anything else.
    bool takeDrag(QDropEvent* event, QWidget* target);

    QLabel* productLabel_;
    QLabel* formatsLabel_;
    QLabel* versionLabel_;
    QToolButton* alternativesButton_;
    MovieDataPanel* movieData_;
    BitmapButton* mainAction_;
    QTabWidget* pageControl_;
    std::array<BitmapButton*, kAlternativeCount> alternatives_;
    QProgressBar* progressBar_;
    QWidget* mediaPlayer_;
    ConvertPage* convertPage_;
    JoinSplitPage* joinSplitPage_;
    CorrectionPage* correctionPage_;
    QLabel* openGlyph_;
    QLabel* saveGlyph_;
    QLabel* convertGlyph_;
    QLabel* splitGlyph_;
    QLabel* addGlyph_;
    QLabel* retimeGlyph_;
    QLabel* syncGlyph_;
    // 0 Correction tab, 1 Convert tab and "Otwórz", 2 Join/split tab and "Test1", "Test2".
    std::array<QPixmap, 3> menuPictures_;
    QMenu* actionMenu_;
    QAction* menuOpen_;
    QAction* menuTest1_;
    QAction* menuTest2_;

    Dialogs& dialogs_;
    double frameRate_ = 0;
    // By default each file is saved as it was read.
    SaveEncoding saveEncoding_;
    const char* saveFilter_;  // the save dialog's initial filter at start
    // What the movie data panel is up for.
    MovieDataUse movieDataUse_ = MovieDataUse::ConvertFrameRate;
    QString measuredVideo_;  // the video measured last on the movie data panel
    std::vector<Placement> placements_;
    bool placed_ = false;  // checked on the screen once shown
    // Every input panel of the window and its pages.
    std::vector<InputPanel*> panels_;
    // Pointer moves over these hide the alternatives.
    std::vector<QWidget*> hidesAlternatives_;
};

}  // namespace vorin
