// SPDX-License-Identifier: GPL-3.0-or-later
// Construction of the window: every control at its designed place, the
// anchoring and the resize formulas, stacking and keyboard order, the keys
// Enter and Esc, the action buttons read from the workflow tables, the
// progress bar, file reading and writing, the movie data panel, and files
// given on the command line or dropped on the window.

#include "ui/MainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>

#include "core/LineFile.h"
#include "media/VideoInfo.h"
#include "ui/Anchors.h"
#include "ui/BusyCursor.h"
#include "ui/Controls.h"
#include "ui/EncodingMenu.h"
#include "ui/FrameOverlay.h"
#include "ui/Pictures.h"
#include "ui/Texts.h"

namespace vorin {

using texts::Tx;

namespace {

constexpr QSize kPageControlDesign(563, 321);
// The client area of a page when the page control has its designed size.
// Pages grow and shrink with the page control; what matters for the layout is that.
constexpr QSize kPageDesign(555, 289);

const QColor kOlive(128, 128, 0);

int ClampToInt(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Whether a pointer move that reached `watched` happened over `watched`
// itself rather than over one of its children without a handler of their own.
bool OverItself(QWidget* watched, QMouseEvent* event) {
    return watched->childAt(event->position().toPoint()) == nullptr;
}

std::string LocalPath(const QString& file) { return QFile::encodeName(file).toStdString(); }

// The local files a drag carries; none when it carries anything else (text,
// a web address), which the window leaves to the control under the pointer.
QStringList DraggedFiles(const QMimeData* data) {
    QStringList files;
    if (data == nullptr || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) return {};
        files.push_back(url.toLocalFile());
    }
    return files;
}

// Below the box's message: the path on a line of its own, then the reason as
// a sentence.
QString ErrorDetail(const FileError& error) {
    if (error.path.empty() || error.reason.empty()) return QString::fromStdString(error.message);
    QString reason = QString::fromStdString(error.reason);
    reason[0] = reason[0].toUpper();
    return QFile::decodeName(error.path.c_str()) + QLatin1Char('\n') + reason + QLatin1Char('.');
}

}  // namespace

MainWindow::MainWindow(Dialogs& dialogs, QWidget* parent) : QWidget(parent), dialogs_(dialogs) {
    saveFilter = texts::kSaveInitialFilter;
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(Tx(texts::kWindowCaption));
    setWindowIcon(ProgramIcon());
    setFont(ArialFont(12));
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    setPalette(p);
    setAutoFillBackground(true);

    createControls();
    setStackingAndTabOrder();
    wireEvents();

    setMinimumSize(kDesignClient);
    move(344, 190);
    resize(kDesignClient);
    applyAnchors();
    applyResizeFormulas();
    updateActionButton();

    // Files may be dropped anywhere on the window. The controls that take
    // drops of their own (the edit fields take text) never see files: the
    // application-wide filter (wireEvents) hands those to the window first.
    setAcceptDrops(true);
}

MainWindow::~MainWindow() = default;

void MainWindow::place(QWidget* widget, const QRect& design, int anchors, bool onPage) {
    widget->setGeometry(design);
    placements_.push_back({widget, design, anchors, onPage});
}

BitmapButton* MainWindow::makeActionButton(const QRect& geometry, int margin) {
    auto* button = new BitmapButton(this);
    button->setFont(ArialFont(16));
    button->setMargin(margin);
    button->setSpacing(8);
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    place(button, geometry, akBottom, false);
    return button;
}

void MainWindow::createControls() {
    // Labels and the flat button are drawn on the window's surface, under all
    // the other controls, so they come first.
    productLabel = MakeLabel(this, texts::kProductLabel, 8, 348);
    formatsLabel = MakeLabel(this, texts::kFormatsLabel, 8, 360);
    versionLabel = MakeLabel(this, texts::kVersionLabel, 472, 360);
    for (QLabel* label : {productLabel, formatsLabel, versionLabel}) SetTextColour(label, kOlive);
    place(productLabel, productLabel->geometry(), akBottom, false);
    place(formatsLabel, formatsLabel->geometry(), kLeftTop, false);
    place(versionLabel, versionLabel->geometry(), akBottom, false);

    alternativesButton = new QToolButton(this);
    alternativesButton->setAutoRaise(true);
    // The keyboard reaches the alternatives through the strip: it takes the
    // focus and opens them on Space, Enter or Down.
    alternativesButton->setFocusPolicy(Qt::StrongFocus);
    alternativesButton->setIcon(QIcon(Picture("strip", QSize(185, 7))));
    alternativesButton->setIconSize(QSize(185, 7));
    alternativesButton->setCursor(Qt::UpArrowCursor);
    alternativesButton->setToolTip(Tx(texts::kAlternativesHint));
    alternativesButton->setAccessibleName(Tx(texts::kAlternativesHint));
    place(alternativesButton, QRect(191, 323, 187, 9), akBottom, false);

    createGlyphStores();

    movieData = new MovieDataPanel(this);
    movieData->hide();
    place(movieData, QRect(11, 168, 545, 201), akBottom, false);

    mainAction = makeActionButton(QRect(192, 334, 185, 40), 34);
    mainAction->setCursor(Qt::PointingHandCursor);
    mainAction->setDefault(true);  // drawn as the default button; Enter is handled in keyPressEvent
    mainAction->setMouseTracking(true);

    pageControl = new QTabWidget(this);
    pageControl->setFont(ArialFont(15));
    pageControl->setIconSize(QSize(16, 16));
    pageControl->setAccessibleName(Tx(texts::kNamePages));
    place(pageControl, QRect(QPoint(2, 0), kPageControlDesign), akLeft | akTop | akRight | akBottom, false);
    createPages();

    alternatives[0] = makeActionButton(QRect(192, 294, 185, 40), 5);
    progressBar = new QProgressBar(this);
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);
    progressBar->setCursor(Qt::WaitCursor);
    progressBar->setAccessibleName(Tx(texts::kNameProgress));
    progressBar->hide();
    place(progressBar, QRect(192, 334, 185, 40), akBottom, false);
    // The others stand one above the other over the first.
    for (int i = 1; i < kAlternativeCount; ++i)
        alternatives[i] = makeActionButton(QRect(192, 294 - 40 * i, 185, 40), 5);
    for (BitmapButton* alternative : alternatives) alternative->hide();

    mediaPlayer = new QWidget(this);
    mediaPlayer->setFocusPolicy(Qt::NoFocus);
    mediaPlayer->hide();
    place(mediaPlayer, QRect(8, 432, 253, 30), kLeftTop, false);

    createActionMenu();
}

void MainWindow::createGlyphStores() {
    auto store = [this](const char* name, QSize size, QPoint at) {
        auto* image = new QLabel(this);
        image->setPixmap(Picture(name, size));
        image->setGeometry(QRect(at, QSize(32, 32)));
        image->hide();  // they only lend their pictures to the action buttons
        return image;
    };
    openGlyph = store("open", QSize(32, 32), QPoint(8, 392));
    saveGlyph = store("save", QSize(32, 32), QPoint(48, 392));
    convertGlyph = store("convert", QSize(31, 31), QPoint(88, 392));
    splitGlyph = store("split", QSize(32, 32), QPoint(128, 392));
    addGlyph = store("addsub", QSize(32, 32), QPoint(96, 376));
    addGlyph->setAlignment(Qt::AlignCenter);

    menuPictures[0] = Picture("tab_correction", QSize(16, 16));
    menuPictures[1] = Picture("tab_convert", QSize(16, 16));
    menuPictures[2] = Picture("tab_join", QSize(16, 16));
}

void MainWindow::createPages() {
    convertPage = new ConvertPage(*this, dialogs_, pageControl);
    joinSplitPage = new JoinSplitPage(*this, dialogs_, pageControl);
    correctionPage = new CorrectionPage(*this, dialogs_, pageControl);
    pageControl->addTab(convertPage, QIcon(Picture("tab_convert", QSize(16, 16))), Tx(texts::kConvertTab));
    pageControl->addTab(joinSplitPage, QIcon(Picture("tab_join", QSize(16, 16))), Tx(texts::kJoinSplitTab));
    pageControl->addTab(correctionPage, QIcon(Picture("tab_correction", QSize(16, 16))), Tx(texts::kCorrectionTab));
    pageControl->setCurrentIndex(kConvertPage);

    place(convertPage->sourceView, QRect(8, 8, 233, 265), akLeft | akTop | akBottom, true);
    place(convertPage->arrow, QRect(254, 12, 81, 273), 0, true);
    place(convertPage->resultView, QRect(312, 8, 233, 265), akLeft | akTop | akBottom, true);

    place(joinSplitPage->sourceGrid, QRect(8, 16, 537, 97), akLeft | akTop | akRight, true);
    place(joinSplitPage->arrow, QRect(72, 122, 401, 41), 0, true);
    place(joinSplitPage->targetGrid, QRect(8, 168, 537, 97), akLeft | akRight | akBottom, true);
    place(joinSplitPage->partCountPanel, QRect(114, 68, 326, 165), kLeftTop, true);

    place(correctionPage->textView, QRect(5, 5, 545, 280), akLeft | akTop | akRight | akBottom, true);
    place(correctionPage->shiftPanel, QRect(93, 44, 369, 181), 0, true);
    // The frame-rate change and the synchronisation stand where the shift does.
    place(correctionPage->retimePanel, QRect(93, 44, 369, 181), 0, true);
    place(correctionPage->syncPanel, QRect(93, 44, 369, 181), 0, true);

    for (QFrame* framed :
         {static_cast<QFrame*>(convertPage->sourceView), static_cast<QFrame*>(convertPage->resultView),
          static_cast<QFrame*>(joinSplitPage->sourceGrid), static_cast<QFrame*>(joinSplitPage->targetGrid),
          static_cast<QFrame*>(correctionPage->textView)})
        new FrameOverlay(framed);
}

void MainWindow::createActionMenu() {
    actionMenu = new QMenu(this);
    // The items have no action of their own: choosing one only closes the menu.
    menuOpen = actionMenu->addAction(QIcon(menuPictures[1]), Tx(texts::kMenuOpen));
    menuTest1 = actionMenu->addAction(QIcon(menuPictures[2]), Tx(texts::kMenuTest1));
    menuTest2 = actionMenu->addAction(QIcon(menuPictures[2]), Tx(texts::kMenuTest2));
    std::vector<BitmapButton*> buttons{mainAction};
    buttons.insert(buttons.end(), alternatives.begin(), alternatives.end());
    for (BitmapButton* button : buttons) {
        connect(button, &QWidget::customContextMenuRequested, this,
                [this, button](const QPoint& at) { actionMenu->popup(button->mapToGlobal(at)); });
    }
}

void MainWindow::setStackingAndTabOrder() {
    // Each later control lies above the earlier ones.
    std::vector<QWidget*> stack{movieData, mainAction, pageControl, alternatives[0], progressBar};
    stack.insert(stack.end(), alternatives.begin() + 1, alternatives.end());
    stack.push_back(mediaPlayer);
    for (QWidget* w : stack) w->raise();

    // The keyboard walks the controls in their designed order, going into the
    // page control's pages and the panels where they stand.
    std::vector<QWidget*> chain = {pageControl, convertPage->sourceView, convertPage->resultView,
                                   joinSplitPage->sourceGrid, joinSplitPage->targetGrid};
    for (QWidget* w : joinSplitPage->partCountPanel->tabOrder()) chain.push_back(w);
    chain.push_back(correctionPage->textView);
    for (QWidget* w : correctionPage->shiftPanel->tabOrder()) chain.push_back(w);
    for (QWidget* w : correctionPage->retimePanel->tabOrder()) chain.push_back(w);
    for (QWidget* w : correctionPage->syncPanel->tabOrder()) chain.push_back(w);
    chain.push_back(mainAction);
    chain.push_back(alternativesButton);
    chain.insert(chain.end(), alternatives.begin(), alternatives.end());
    for (QWidget* w : movieData->tabOrder()) chain.push_back(w);
    for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
    progressBar->setFocusPolicy(Qt::NoFocus);
}

void MainWindow::wireEvents() {
    connect(pageControl, &QTabWidget::currentChanged, this, [this] { updateActionButton(); });
    connect(convertPage, &Page::shown, this, [this] { updateActionButton(); });
    connect(joinSplitPage, &Page::shown, this, [this] {
        joinSplitPage->writeGridHeadings();
        updateActionButton();
    });
    connect(correctionPage, &Page::shown, this, [this] { updateActionButton(); });
    // The Join/split page shows no text, but saves: its grids offer the choice.
    for (StringGrid* grid : {joinSplitPage->sourceGrid, joinSplitPage->targetGrid}) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& at) {
            auto* menu = new QMenu(grid);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            AddSaveEncodingEntries(*menu, saveEncoding);
            menu->popup(grid->viewport()->mapToGlobal(at));
        });
    }
    for (TextView* view : {convertPage->sourceView, convertPage->resultView, correctionPage->textView}) {
        view->setSaveEncoding(&saveEncoding);
        connect(view, &TextView::repairRefused, this, [this](const QString& why) {
            dialogs_.message(this, MessageKind::Warning, Tx(texts::kRepairRefused), why);
        });
    }
    connect(alternativesButton, &QToolButton::clicked, this, [this] { showAlternatives(); });
    connect(mainAction, &QPushButton::clicked, this, [this] { guarded([this] { press(ActionButton::Main); }); });
    for (int i = 0; i < kAlternativeCount; ++i) {
        const auto button = static_cast<ActionButton>(static_cast<int>(ActionButton::Alternative1) + i);
        connect(alternatives[i], &QPushButton::clicked, this,
                [this, button] { guarded([this, button] { press(button); }); });
    }
    connect(movieData->confirm, &QPushButton::clicked, this, [this] { guarded([this] { confirmMovieData(); }); });
    connect(movieData->cancel, &QPushButton::clicked, this, [this] { guarded([this] { cancelMovieData(); }); });
    connect(movieData->readVideo, &QPushButton::clicked, this, [this] { guarded([this] { readVideoData(); }); });
    ShiftPanel* shift = correctionPage->shiftPanel;
    connect(shift->confirm, &QPushButton::clicked, this,
            [this] { guarded([this] { correctionPage->confirmShift(); }); });
    connect(shift->cancel, &QPushButton::clicked, this, [this] { guarded([this] { correctionPage->cancelShift(); }); });
    RetimePanel* retime = correctionPage->retimePanel;
    connect(retime->confirm, &QPushButton::clicked, this,
            [this] { guarded([this] { correctionPage->confirmRetime(); }); });
    connect(retime->cancel, &QPushButton::clicked, this,
            [this] { guarded([this] { correctionPage->cancelRetime(); }); });
    SyncPanel* sync = correctionPage->syncPanel;
    connect(sync->confirm, &QPushButton::clicked, this, [this] { guarded([this] { correctionPage->confirmSync(); }); });
    connect(sync->cancel, &QPushButton::clicked, this, [this] { guarded([this] { correctionPage->cancelSync(); }); });
    PartCountPanel* count = joinSplitPage->partCountPanel;
    connect(count->cancel, &QPushButton::clicked, this,
            [this] { guarded([this] { joinSplitPage->cancelPartCount(); }); });
    connect(count->confirm, &QPushButton::clicked, this,
            [this] { guarded([this] { joinSplitPage->confirmPartCount(); }); });

    // Pointer moves over these controls hide the alternative buttons. The
    // Correction page, its view and its panel do not.
    setMouseTracking(true);
    hidesAlternatives_ = {
        mainAction,
        convertPage,
        convertPage->arrow,
        convertPage->sourceView->viewport(),
        convertPage->resultView->viewport(),
        joinSplitPage,
        joinSplitPage->arrow,
        joinSplitPage->sourceGrid->viewport(),
        joinSplitPage->targetGrid->viewport(),
    };
    for (QWidget* watched : hidesAlternatives_) {
        watched->setMouseTracking(true);
        watched->installEventFilter(this);
    }

    alternativesButton->installEventFilter(this);
    for (BitmapButton* alternative : alternatives) alternative->installEventFilter(this);
    for (QWidget* panel : inputPanels()) panel->installEventFilter(this);
    // Alt with a letter that is no live shortcut must not type into a field;
    // the key reaches the application before the focused field.
    qApp->installEventFilter(this);
}

std::array<QWidget*, 5> MainWindow::inputPanels() const {
    return {movieData, correctionPage->shiftPanel, correctionPage->retimePanel, correctionPage->syncPanel,
            joinSplitPage->partCountPanel};
}

bool MainWindow::inputPanelUp() const {
    const auto panels = inputPanels();
    return std::any_of(panels.begin(), panels.end(), [](QWidget* panel) { return !panel->isHidden(); });
}

// While an input panel is up, only the panel can be used: the action buttons,
// the strip and the other pages are disabled, for the keyboard and screen
// readers as much as for the mouse, and the panel's buttons alone answer to
// their accelerators.
void MainWindow::applyPanelBlocking() {
    const bool free = !inputPanelUp();
    mainAction->setEnabled(free);
    alternativesButton->setEnabled(free);
    for (BitmapButton* alternative : alternatives) alternative->setEnabled(free);
    for (int page = 0; page < pageControl->count(); ++page)
        pageControl->setTabEnabled(page, free || page == pageControl->currentIndex());
}

void MainWindow::openAlternativesFromKeyboard() {
    showAlternatives();
    for (BitmapButton* alternative : alternatives) {
        if (alternative->isVisible() && alternative->isEnabled()) {
            alternative->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// ---- Layout ----

void MainWindow::applyAnchors() {
    // The window's own controls first: the pages follow the page control's new size.
    for (const Placement& p : placements_)
        if (!p.onPage) p.widget->setGeometry(Anchored(p.design, p.anchors, kDesignClient, size()));
    const QSize pageNow = kPageDesign + (pageControl->size() - kPageControlDesign);
    for (const Placement& p : placements_)
        if (p.onPage) p.widget->setGeometry(Anchored(p.design, p.anchors, kPageDesign, pageNow));
}

// The views and grids share the window's width and height in halves.
void MainWindow::applyResizeFormulas() {
    const int halfW = outerSize().width() / 2;
    const int halfH = outerSize().height() / 2;
    TextView* source = convertPage->sourceView;
    TextView* result = convertPage->resultView;
    source->resize(halfW - 54, source->height());
    result->move(halfW + 25, result->y());
    result->resize(halfW - 54, result->height());
    convertPage->arrow->move(halfW - 33, convertPage->arrow->y());
    StringGrid* sourceGrid = joinSplitPage->sourceGrid;
    StringGrid* targetGrid = joinSplitPage->targetGrid;
    sourceGrid->resize(sourceGrid->width(), halfH - 105);
    targetGrid->move(targetGrid->x(), halfH - 34);
    targetGrid->resize(targetGrid->width(), halfH - 105);
    joinSplitPage->arrow->move(joinSplitPage->arrow->x(), halfH - 80);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyAnchors();
    applyResizeFormulas();
}

// ---- Pointer, clicks and keys ----

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
    // Moves over labels and other controls without a handler come here too;
    // only the window's bare surface counts.
    if (OverItself(this, event)) hideAlternatives();
    QWidget::mouseMoveEvent(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OverItself(this, event))
        hideAlternatives();
    QWidget::mouseReleaseEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (watched == alternativesButton && key->modifiers() == Qt::NoModifier &&
                (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                 key->key() == Qt::Key_Down)) {
                openAlternativesFromKeyboard();
                return true;
            }
            // Up and Down walk the alternatives, which stand one above the other
            // over the strip.
            const auto alternative = std::find(alternatives.begin(), alternatives.end(), watched);
            if (alternative != alternatives.end() && key->modifiers() == Qt::NoModifier &&
                (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
                const int step = key->key() == Qt::Key_Up ? 1 : -1;
                for (int i = int(alternative - alternatives.begin()) + step; i >= 0 && i < kAlternativeCount;
                     i += step) {
                    if (alternatives[i]->isVisible() && alternatives[i]->isEnabled()) {
                        alternatives[i]->setFocus(Qt::TabFocusReason);
                        return true;
                    }
                }
                if (step < 0) alternativesButton->setFocus(Qt::TabFocusReason);
                return true;
            }
            auto* widget = qobject_cast<QWidget*>(watched);
            const Qt::KeyboardModifiers mods = key->modifiers();
            if (widget && widget->window() == this && (mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) &&
                !key->text().isEmpty() && key->text().at(0).isPrint())
                return true;  // no shortcut took it: the letter is not typed
            break;
        }
        case QEvent::Show:
        case QEvent::Hide: {
            const auto panels = inputPanels();
            const auto panel = std::find(panels.begin(), panels.end(), watched);
            if (panel == panels.end()) break;
            applyPanelBlocking();
            // A panel that closes with the focus in it hands the keyboard to the
            // main action, so that Enter goes on with the next step.
            QWidget* focus = QApplication::focusWidget();
            if (event->type() == QEvent::Hide && focus && (*panel)->isAncestorOf(focus)) {
                const bool usable = !mainAction->isHidden() && mainAction->isEnabled();
                (usable ? static_cast<QWidget*>(mainAction) : alternativesButton)->setFocus(Qt::OtherFocusReason);
            }
            break;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            // A drag from another program reaches this application-wide filter
            // twice: first at the top-level QWindow, which is no widget, then at
            // the widget under the pointer, which the window takes it from. A
            // drag over another window of the program (a dialog) is left to it.
            auto* target = qobject_cast<QWidget*>(watched);
            if (target != nullptr && (target == this || isAncestorOf(target)) &&
                takeDrag(static_cast<QDropEvent*>(event), target))
                return true;
            break;
        }
        default:
            break;
    }
    if (event->type() == QEvent::MouseMove) {
        for (QWidget* w : hidesAlternatives_) {
            if (w == watched && OverItself(w, static_cast<QMouseEvent*>(event))) {
                hideAlternatives();
                break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    auto usable = [](QAbstractButton* b) { return b && b->isVisible() && b->isEnabled(); };
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Enter presses the button that has the focus, otherwise the window's
        // default button, the main action. While a panel has the main action
        // hidden or disabled, the panel's confirm button is the default.
        auto* focused = qobject_cast<QAbstractButton*>(focusWidget());
        for (QAbstractButton* target :
             {static_cast<QAbstractButton*>(focused), static_cast<QAbstractButton*>(mainAction),
              static_cast<QAbstractButton*>(movieData->confirm),
              static_cast<QAbstractButton*>(correctionPage->shiftPanel->confirm),
              static_cast<QAbstractButton*>(correctionPage->retimePanel->confirm),
              static_cast<QAbstractButton*>(correctionPage->syncPanel->confirm),
              static_cast<QAbstractButton*>(joinSplitPage->partCountPanel->confirm)}) {
            if (usable(target)) {
                target->click();
                event->accept();
                return;
            }
        }
    }
    if (plain && event->key() == Qt::Key_Escape) {
        if (std::any_of(alternatives.begin(), alternatives.end(), [](QWidget* b) { return b->isVisible(); }) &&
            !inputPanelUp()) {
            // Esc closes the alternatives and gives the keyboard back to the strip.
            hideAlternatives();
            alternativesButton->setFocus(Qt::OtherFocusReason);
            event->accept();
            return;
        }
        // Esc presses the cancel button of the panel that is up.
        for (QAbstractButton* cancel : {static_cast<QAbstractButton*>(movieData->cancel),
                                        static_cast<QAbstractButton*>(correctionPage->shiftPanel->cancel),
                                        static_cast<QAbstractButton*>(correctionPage->retimePanel->cancel),
                                        static_cast<QAbstractButton*>(correctionPage->syncPanel->cancel),
                                        static_cast<QAbstractButton*>(joinSplitPage->partCountPanel->cancel)}) {
            if (usable(cancel)) {
                cancel->click();
                event->accept();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}

// ---- The action buttons ----

QString MainWindow::saveFilterFor(SubtitleFormat format) const {
    const char* const own = FormatOf(format).saveFilter;
    return Tx(*own != '\0' ? own : saveFilter);
}

Page* MainWindow::activePage() const { return static_cast<Page*>(pageControl->currentWidget()); }

QPixmap MainWindow::glyphPicture(Glyph glyph) const {
    switch (glyph) {
        case Glyph::Open:
            return openGlyph->pixmap();
        case Glyph::Save:
            return saveGlyph->pixmap();
        case Glyph::Convert:
            return convertGlyph->pixmap();
        case Glyph::Split:
            return splitGlyph->pixmap();
        case Glyph::Add:
            return addGlyph->pixmap();
    }
    return QPixmap();
}

void MainWindow::updateActionButton() {
    const MainActionRow* row = MainActionOf(pageControl->currentIndex(), activePage()->stateRow());
    if (row == nullptr) return;
    mainAction->setMargin(row->margin);
    mainAction->setGlyph(glyphPicture(row->glyph));
    mainAction->setText(Tx(row->caption));
}

void MainWindow::showAlternatives() {
    const auto cells = AlternativesOf(pageControl->currentIndex(), activePage()->stateRow());
    for (int i = 0; i < kAlternativeCount; ++i) {
        if (cells[i].caption == nullptr) continue;
        alternatives[i]->setText(Tx(cells[i].caption));
        alternatives[i]->setGlyph(glyphPicture(cells[i].glyph));
        alternatives[i]->show();
    }
}

void MainWindow::hideAlternatives() {
    const bool hadFocus =
        std::any_of(alternatives.begin(), alternatives.end(), [](QWidget* b) { return b->hasFocus(); });
    for (BitmapButton* alternative : alternatives) alternative->hide();
    // The keyboard goes on from the main action rather than from wherever
    // the focus chain would drop it.
    if (hadFocus)
        (mainAction->isVisible() && mainAction->isEnabled() ? static_cast<QWidget*>(mainAction) : alternativesButton)
            ->setFocus(Qt::OtherFocusReason);
}

void MainWindow::press(ActionButton button) {
    hideAlternatives();
    const ActionStep step = StepOf(pageControl->currentIndex(), activePage()->stateRow(), button);
    if (step.operation == Operation::None) return;
    if (step.resume != ActionButton::None) resumeButton = step.resume;
    start(step.operation);
}

void MainWindow::guarded(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const std::bad_alloc&) {
        // What the operation held is freed by now, so the box has the room.
        endProgress();
        dialogs_.message(this, MessageKind::Error, Tx(texts::kOutOfMemory), Tx(texts::kOutOfMemoryDetail));
    }
}

void MainWindow::start(Operation operation) {
    Q_EMIT operationStarted(operation);
    switch (operation) {
        case Operation::None:
            break;
        case Operation::OpenConvertFile:
            convertPage->openFile();
            break;
        case Operation::SaveConvertResult:
            convertPage->saveResult();
            break;
        case Operation::ConvertToTM:
            convertPage->convertToTM();
            break;
        case Operation::ConvertToMDVD:
            convertPage->convertToMDVD();
            break;
        case Operation::ConvertToSR:
            convertPage->convertTo(SubtitleFormat::Sr);
            break;
        case Operation::ConvertToMPL2:
            convertPage->convertTo(SubtitleFormat::Mpl2);
            break;
        case Operation::OpenFirstPart:
            joinSplitPage->openFirstPart();
            break;
        case Operation::AddPart:
            joinSplitPage->addPart();
            break;
        case Operation::ShowPartCountPanel:
            joinSplitPage->showPartCountPanel();
            break;
        case Operation::SaveParts:
            joinSplitPage->saveParts();
            break;
        case Operation::OpenCorrectionFile:
            correctionPage->openFile();
            break;
        case Operation::ShowShiftPanel:
            correctionPage->showShiftPanel();
            break;
        case Operation::ShowRetimePanel:
            correctionPage->showRetimePanel();
            break;
        case Operation::ShowSyncPanel:
            correctionPage->showSyncPanel();
            break;
        case Operation::SaveCorrectionResult:
            correctionPage->saveResult();
            break;
    }
}

// The same press as a real one, so the same conversion starts again.
void MainWindow::resumeConversion() {
    if (resumeButton != ActionButton::None) press(resumeButton);
}

// ---- Progress bar ----

void MainWindow::setProgressPosition(std::int64_t position) {
    // The bar keeps its position within its range, as the system's bar does.
    const int value = ClampToInt(std::clamp<std::int64_t>(position, progressBar->minimum(), progressBar->maximum()));
    // Told of a new value, the bar lays out its text and its groove to see
    // whether it must be drawn again, which costs more than the line of work
    // it reports. So it hears only of steps that can move it by a pixel, and
    // of its two ends; then it repaints at once by itself, if the drawn bar
    // actually changes.
    const std::int64_t steps = std::int64_t{progressBar->maximum()} - progressBar->minimum();
    const std::int64_t moved = std::abs(std::int64_t{value} - progressBar->value());
    if (value != progressBar->minimum() && value != progressBar->maximum() && moved * progressBar->width() < steps)
        return;
    progressBar->setValue(value);
}

void MainWindow::showProgress(std::int64_t position, std::int64_t total) {
    if (progressBar->isHidden() && position != total) {
        progressBar->setRange(0, ClampToInt(total - 1));
        progressBar->setValue(0);
        progressBar->show();
        // The handler runs without the event loop, so the bar is drawn now.
        progressBar->repaint();
        return;
    }
    setProgressPosition(position);
    if (position == total - 1) endProgress();
}

void MainWindow::endProgress() {
    if (progressBar->isHidden()) return;
    progressBar->hide();
    repaint(progressBar->geometry());  // what lay under the bar shows at once
}

// ---- Files ----

bool MainWindow::readSubtitleFile(const QString& file, LineList& lines) {
    FileError error;
    if (LoadLineList(LocalPath(file), lines, error)) return true;
    dialogs_.message(this, MessageKind::Error, Tx(texts::kReadFailed), ErrorDetail(error));
    return false;
}

bool MainWindow::writeSubtitleFile(const LineList& lines, const QString& file) {
    FileError error;
    bool saved;
    if (saveEncoding.asRead) {
        saved = SaveLineList(lines, LocalPath(file), error);
    } else {
        // A character the chosen encoding lacks refuses the save: nothing is
        // written, and nothing stands in for it.
        LineList recoded;
        Unencodable where;
        saved = Recode(lines, saveEncoding.encoding, saveEncoding.mark, recoded, where);
        if (!saved)
            error.message = UnencodableMessage(where, saveEncoding.encoding);
        else
            saved = SaveLineList(recoded, LocalPath(file), error);
    }
    if (saved) return true;
    dialogs_.message(this, MessageKind::Error, Tx(texts::kWriteFailed), ErrorDetail(error));
    return false;
}

// ---- The movie data panel ----

void MainWindow::showMovieDataPanel(MovieDataUse use, int partNumber) {
    pageControl->setEnabled(false);
    switch (use) {
        case MovieDataUse::ConvertFrameRate:
            mainAction->hide();
            progressBar->hide();
            break;
        case MovieDataUse::SourcePartData:
        case MovieDataUse::TargetPartData:
            mainAction->setEnabled(false);
            break;
        case MovieDataUse::CorrectionFrameRate:
            correctionPage->shiftPanel->hide();
            correctionPage->shiftPanel->lower();
            break;
    }
    movieData->prepare(use, partNumber);
    // The rate is asked for the text in view: the panel offers the rate it
    // says and shows what the typed one gives.
    if (use == MovieDataUse::ConvertFrameRate)
        movieData->showRateEvidence(convertPage->sourceView->lines(), convertPage->format);
    else if (use == MovieDataUse::CorrectionFrameRate)
        movieData->showRateEvidence(correctionPage->textView->lines(), correctionPage->format);
    movieData->show();
    movieData->raise();
    // The cursor waits in the first field to fill in, so the keyboard can go
    // straight on.
    QLineEdit* first = movieData->firstField(use);
    first->setFocus(Qt::OtherFocusReason);
    first->selectAll();
}

void MainWindow::askFrameRate() { showMovieDataPanel(MovieDataUse::ConvertFrameRate); }

bool MainWindow::readPanelFrameRate(double& rate) {
    if (ReadFrameRate(movieData->rate->text().toStdString(), rate)) return true;
    dialogs_.message(this, MessageKind::Warning, Tx(texts::kBadValue));
    return false;
}

void MainWindow::confirmMovieData() {
    switch (pageControl->currentIndex()) {
        case kConvertPage: {
            double rate = 0;
            if (!readPanelFrameRate(rate)) return;  // the panel stays open with the text
            frameRate = rate;
            mainAction->show();
            pageControl->setEnabled(true);
            movieData->hide();
            resumeConversion();
            break;
        }
        case kJoinSplitPage:
            joinSplitPage->confirmPartData();
            break;
        case kCorrectionPage:
            correctionPage->confirmFrameRate();
            break;
        default:
            break;
    }
}

void MainWindow::cancelMovieData() {
    switch (pageControl->currentIndex()) {
        case kConvertPage:
            mainAction->show();
            movieData->hide();
            pageControl->setEnabled(true);
            convertPage->cancelFrameRate();
            break;
        case kJoinSplitPage:
            joinSplitPage->cancelPartData();
            break;
        case kCorrectionPage:
            correctionPage->cancelFrameRate();
            break;
        default:
            break;
    }
}

// The numbers read from a video file, for the user to confirm.
void MainWindow::readVideoData() {
    const auto file = dialogs_.openFile(this, Tx(texts::kOpenVideoTitle), Tx(texts::kVideoFilter));
    if (!file) return;
    repaint();  // where the dialog was shows at once, before the wait
    measureVideo(*file);
}

void MainWindow::measureVideo(const QString& file) {
    BusyCursor busy;
    VideoMeasure measure;
    std::string reason;
    if (!MeasureVideo(LocalPath(file), measure, reason)) {
        // Nothing is written; the user learns why rather than finding the
        // fields silently unchanged.
        dialogs_.message(this, MessageKind::Error, Tx(texts::kVideoFailed), QString::fromStdString(reason));
        return;
    }
    if (pageControl->currentIndex() == kJoinSplitPage) {
        movieData->showMeasuredPartData(measure);
        return;
    }
    movieData->showMeasuredRate(measure);
}

// ---- Files from outside: the command line and drops ----

void MainWindow::openFiles(const QStringList& files) {
    if (files.isEmpty()) return;
    if (files.size() == 1) {
        pageControl->setCurrentIndex(kConvertPage);
        convertPage->openChosenFile(files.front());
        return;
    }
    pageControl->setCurrentIndex(kJoinSplitPage);
    joinSplitPage->openPartFiles(files);
}

void MainWindow::dropFiles(const QStringList& files, const QPoint& at) {
    if (files.isEmpty()) return;
    if (movieData->isVisible() && movieData->geometry().contains(at)) {
        measureVideo(files.front());
        return;
    }
    // A panel is waiting for its numbers; a file opened now would pull the
    // page from under it.
    if (inputPanelUp()) {
        dialogs_.message(this, MessageKind::Warning, Tx(texts::kDropWhilePanelUp));
        return;
    }
    switch (pageControl->currentIndex()) {
        case kConvertPage:
            convertPage->openChosenFile(files.front());
            break;
        case kJoinSplitPage:
            joinSplitPage->openPartFiles(files);
            break;
        case kCorrectionPage:
            correctionPage->openChosenFile(files.front());
            break;
        default:
            break;
    }
}

bool MainWindow::takeDrag(QDropEvent* event, QWidget* target) {
    const QStringList files = DraggedFiles(event->mimeData());
    if (files.isEmpty()) return false;
    event->acceptProposedAction();
    if (event->type() != QEvent::Drop) return true;
    // The files open once the drop is over: a message box within the drop
    // would hold the program the files came from until it is closed.
    const QPoint at = target->mapTo(this, event->position().toPoint());
    QMetaObject::invokeMethod(
        this, [this, files, at] { guarded([&] { dropFiles(files, at); }); }, Qt::QueuedConnection);
    return true;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!takeDrag(event, this)) QWidget::dragEnterEvent(event);
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (!takeDrag(event, this)) QWidget::dragMoveEvent(event);
}

void MainWindow::dropEvent(QDropEvent* event) {
    if (!takeDrag(event, this)) QWidget::dropEvent(event);
}

}  // namespace vorin
