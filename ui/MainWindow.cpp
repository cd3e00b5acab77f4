// SPDX-License-Identifier: GPL-3.0-or-later
// Construction of the window: every control at its designed place, the
// anchoring and the resize formulas, stacking and keyboard order, the keys
// Enter and Esc, the action buttons read from the workflow tables, the
// progress bar, file reading and writing, the movie data panel, and files
// given on the command line or dropped on the window.

#include "ui/MainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>
#include <thread>

#include "core/LineFile.h"
#include "core/Messages.h"
#include "core/format/Format.h"
#include "media/VideoInfo.h"
#include "translations/Language.h"
#include "ui/Anchors.h"
#include "ui/BusyCursor.h"
#include "ui/Controls.h"
#include "ui/EncodingMenu.h"
#include "ui/InputPanel.h"
#include "ui/Pictures.h"
#include "ui/Texts.h"
#include "ui/WindowPlacement.h"

namespace vorin {

using texts::Tx;

namespace {

// While a video is measured: the window draws, but takes no clicks, keys or
// drops, which could start something else meanwhile; Escape gives up.
class InputHeld : public QObject {
public:
    explicit InputHeld(std::atomic<bool>& cancel) : cancel_(cancel) { qApp->installEventFilter(this); }
    ~InputHeld() override { qApp->removeEventFilter(this); }
    InputHeld(const InputHeld&) = delete;
    InputHeld& operator=(const InputHeld&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) cancel_ = true;
                return true;
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop:
            case QEvent::Close:
                return true;
            default:
                return QObject::eventFilter(watched, event);
        }
    }

private:
    std::atomic<bool>& cancel_;
};

constexpr QSize kPageControlDesign(563, 321);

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
    saveFilter_ = texts::kSaveInitialFilter;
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

    // The window opens where it was designed to, wholly on the screen. Until
    // the desktop draws its border, the designed one stands for it.
    const QRect available = screen()->availableGeometry();
    const QSize client = ClientSizeWithin(kDesignClient, kDesignFrame, available);
    setMinimumSize(client);
    move(FrameTopLeftWithin(kDesignPlace, client + kDesignFrame, available));
    resize(client);
    layOut();
    updateActionButton();

    // Files may be dropped anywhere on the window. The controls that take
    // drops of their own (the edit fields take text) never see files: the
    // application-wide filter (wireEvents) hands those to the window first.
    setAcceptDrops(true);
}

MainWindow::~MainWindow() = default;

void MainWindow::place(QWidget* widget, const QRect& design, int anchors) {
    widget->setGeometry(design);
    placements_.push_back({widget, design, anchors});
}

BitmapButton* MainWindow::makeActionButton(const QRect& geometry, int margin) {
    auto* button = new BitmapButton(this);
    button->setFont(ArialFont(16));
    button->setMargin(margin);
    button->setSpacing(8);
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    place(button, geometry, akBottom);
    return button;
}

void MainWindow::createControls() {
    // Labels and the flat button are drawn on the window's surface, under all
    // the other controls, so they come first.
    productLabel_ = MakeLabel(this, texts::kProductLabel, 8, 348);
    formatsLabel_ = MakeLabel(this, texts::kFormatsLabel, 8, 360);
    versionLabel_ = MakeLabel(this, texts::kVersionLabel, 472, 360);
    for (QLabel* label : {productLabel_, formatsLabel_, versionLabel_}) SetTextColour(label, kOlive);
    place(productLabel_, productLabel_->geometry(), akBottom);
    place(formatsLabel_, formatsLabel_->geometry(), kLeftTop);
    place(versionLabel_, versionLabel_->geometry(), akBottom);

    alternativesButton_ = new QToolButton(this);
    alternativesButton_->setAutoRaise(true);
    // The keyboard reaches the alternatives_ through the strip: it takes the
    // focus and opens them on Space, Enter or Down.
    alternativesButton_->setFocusPolicy(Qt::StrongFocus);
    alternativesButton_->setIcon(QIcon(Picture("strip", QSize(185, 7))));
    alternativesButton_->setIconSize(QSize(185, 7));
    alternativesButton_->setCursor(Qt::UpArrowCursor);
    alternativesButton_->setToolTip(Tx(texts::kAlternativesHint));
    alternativesButton_->setAccessibleName(Tx(texts::kAlternativesHint));
    place(alternativesButton_, QRect(191, 323, 187, 9), akBottom);

    createGlyphStores();

    movieData_ = new MovieDataPanel(this);
    movieData_->hide();
    place(movieData_, QRect(11, 168, 545, 201), akBottom);

    mainAction_ = makeActionButton(QRect(192, 334, 185, 40), 34);
    mainAction_->setCursor(Qt::PointingHandCursor);
    mainAction_->setDefault(true);  // drawn as the default button; Enter is handled in keyPressEvent
    mainAction_->setMouseTracking(true);

    pageControl_ = new QTabWidget(this);
    pageControl_->setFont(ArialFont(15));
    pageControl_->setIconSize(QSize(16, 16));
    pageControl_->setAccessibleName(Tx(texts::kNamePages));
    place(pageControl_, QRect(QPoint(2, 0), kPageControlDesign), akLeft | akTop | akRight | akBottom);
    createPages();

    alternatives_[0] = makeActionButton(QRect(192, 294, 185, 40), 5);
    progressBar_ = new QProgressBar(this);
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);
    progressBar_->setCursor(Qt::WaitCursor);
    progressBar_->setAccessibleName(Tx(texts::kNameProgress));
    progressBar_->hide();
    place(progressBar_, QRect(192, 334, 185, 40), akBottom);
    // The others stand one above the other over the first.
    for (int i = 1; i < kAlternativeCount; ++i)
        alternatives_[i] = makeActionButton(QRect(192, 294 - 40 * i, 185, 40), 5);
    for (BitmapButton* alternative : alternatives_) alternative->hide();

    mediaPlayer_ = new QWidget(this);
    mediaPlayer_->setFocusPolicy(Qt::NoFocus);
    mediaPlayer_->hide();
    place(mediaPlayer_, QRect(8, 432, 253, 30), kLeftTop);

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
    openGlyph_ = store("open", QSize(32, 32), QPoint(8, 392));
    saveGlyph_ = store("save", QSize(32, 32), QPoint(48, 392));
    convertGlyph_ = store("convert", QSize(31, 31), QPoint(88, 392));
    splitGlyph_ = store("split", QSize(32, 32), QPoint(128, 392));
    addGlyph_ = store("addsub", QSize(32, 32), QPoint(96, 376));
    addGlyph_->setAlignment(Qt::AlignCenter);
    retimeGlyph_ = store("retime", QSize(32, 32), QPoint(136, 376));
    syncGlyph_ = store("sync", QSize(32, 32), QPoint(176, 376));

    menuPictures_[0] = Picture("tab_correction", QSize(16, 16));
    menuPictures_[1] = Picture("tab_convert", QSize(16, 16));
    menuPictures_[2] = Picture("tab_join", QSize(16, 16));
}

void MainWindow::createPages() {
    convertPage_ = new ConvertPage(*this, pageControl_);
    joinSplitPage_ = new JoinSplitPage(*this, pageControl_);
    correctionPage_ = new CorrectionPage(*this, pageControl_);
    pageControl_->addTab(convertPage_, QIcon(Picture("tab_convert", QSize(16, 16))), Tx(texts::kConvertTab));
    pageControl_->addTab(joinSplitPage_, QIcon(Picture("tab_join", QSize(16, 16))), Tx(texts::kJoinSplitTab));
    pageControl_->addTab(correctionPage_, QIcon(Picture("tab_correction", QSize(16, 16))), Tx(texts::kCorrectionTab));
    pageControl_->setCurrentIndex(kConvertPage);
}

void MainWindow::createActionMenu() {
    actionMenu_ = new QMenu(this);
    // The items have no action of their own: choosing one only closes the menu.
    menuOpen_ = actionMenu_->addAction(QIcon(menuPictures_[1]), Tx(texts::kMenuOpen));
    menuTest1_ = actionMenu_->addAction(QIcon(menuPictures_[2]), Tx(texts::kMenuTest1));
    menuTest2_ = actionMenu_->addAction(QIcon(menuPictures_[2]), Tx(texts::kMenuTest2));
    std::vector<BitmapButton*> buttons{mainAction_};
    buttons.insert(buttons.end(), alternatives_.begin(), alternatives_.end());
    for (BitmapButton* button : buttons) {
        connect(button, &QWidget::customContextMenuRequested, this,
                [this, button](const QPoint& at) { actionMenu_->popup(button->mapToGlobal(at)); });
    }
}

void MainWindow::setStackingAndTabOrder() {
    // Each later control lies above the earlier ones.
    std::vector<QWidget*> stack{movieData_, mainAction_, pageControl_, alternatives_[0], progressBar_};
    stack.insert(stack.end(), alternatives_.begin() + 1, alternatives_.end());
    stack.push_back(mediaPlayer_);
    for (QWidget* w : stack) w->raise();

    // The keyboard walks the controls in their designed order, going into the
    // page control's pages and the panels where they stand.
    std::vector<QWidget*> chain = {pageControl_};
    for (Page* page : pages())
        for (QWidget* w : page->tabOrder()) chain.push_back(w);
    chain.push_back(mainAction_);
    chain.push_back(alternativesButton_);
    chain.insert(chain.end(), alternatives_.begin(), alternatives_.end());
    for (QWidget* w : movieData_->tabOrder()) chain.push_back(w);
    for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
    progressBar_->setFocusPolicy(Qt::NoFocus);
}

void MainWindow::wireEvents() {
    connect(pageControl_, &QTabWidget::currentChanged, this, [this] { updateActionButton(); });
    for (Page* page : pages()) connect(page, &Page::shown, this, [this] { updateActionButton(); });
    connect(alternativesButton_, &QToolButton::clicked, this, [this] { showAlternatives(); });
    connect(mainAction_, &QPushButton::clicked, this, [this] { guarded([this] { press(ActionButton::Main); }); });
    for (int i = 0; i < kAlternativeCount; ++i) {
        const auto button = static_cast<ActionButton>(static_cast<int>(ActionButton::Alternative1) + i);
        connect(alternatives_[i], &QPushButton::clicked, this,
                [this, button] { guarded([this, button] { press(button); }); });
    }
    connect(movieData_, &InputPanel::confirmed, this, [this] { guarded([this] { confirmMovieData(); }); });
    connect(movieData_, &InputPanel::cancelled, this, [this] { guarded([this] { cancelMovieData(); }); });
    connect(movieData_->readVideo, &QPushButton::clicked, this, [this] { guarded([this] { readVideoData(); }); });

    // Pointer moves over these controls hide the alternative buttons: the
    // main action and what each page names.
    setMouseTracking(true);
    hidesAlternatives_ = {mainAction_};
    for (Page* page : pages())
        for (QWidget* w : page->hidingAlternatives()) hidesAlternatives_.push_back(w);
    for (QWidget* watched : hidesAlternatives_) {
        watched->setMouseTracking(true);
        watched->installEventFilter(this);
    }

    alternativesButton_->installEventFilter(this);
    for (BitmapButton* alternative : alternatives_) alternative->installEventFilter(this);
    // Every input panel, the window's and the pages', blocks the rest while it is up.
    const QList<InputPanel*> panels = findChildren<InputPanel*>();
    panels_.assign(panels.begin(), panels.end());
    for (InputPanel* panel : panels_) panel->installEventFilter(this);
    // Alt with a letter that is no live shortcut must not type into a field;
    // the key reaches the application before the focused field.
    qApp->installEventFilter(this);
}

bool MainWindow::inputPanelUp() const {
    return std::any_of(panels_.begin(), panels_.end(), [](QWidget* panel) { return !panel->isHidden(); });
}

// While an input panel is up, only the panel can be used: the action buttons,
// the strip and the other pages are disabled, for the keyboard and screen
// readers as much as for the mouse, and the panel's buttons alone answer to
// their accelerators. A panel on the window itself, over the page, disables
// the page too; a page's own panel leaves the page's other controls usable
// (a click in the text names a subtitle to the synchronisation).
void MainWindow::applyPanelBlocking() {
    const bool free = !inputPanelUp();
    const bool overPage = std::any_of(panels_.begin(), panels_.end(), [this](QWidget* panel) {
        return !panel->isHidden() && !pageControl_->isAncestorOf(panel);
    });
    pageControl_->setEnabled(!overPage);
    mainAction_->setEnabled(free);
    alternativesButton_->setEnabled(free);
    for (BitmapButton* alternative : alternatives_) alternative->setEnabled(free);
    for (int page = 0; page < pageControl_->count(); ++page)
        pageControl_->setTabEnabled(page, free || page == pageControl_->currentIndex());
}

void MainWindow::openAlternativesFromKeyboard() {
    showAlternatives();
    for (BitmapButton* alternative : alternatives_) {
        if (alternative->isVisible() && alternative->isEnabled()) {
            alternative->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// ---- Layout ----

void MainWindow::layOut() {
    // The window's own controls first: the pages follow the page control's new size.
    for (const Placement& p : placements_) p.widget->setGeometry(Anchored(p.design, p.anchors, kDesignClient, size()));
    const QSize pageArea = Page::kDesign + (pageControl_->size() - kPageControlDesign);
    for (Page* page : pages()) page->layOut(pageArea, outerSize());
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (placed_ || event->spontaneous()) return;
    placed_ = true;
    // Once the desktop has drawn its border, the whole frame is known: a
    // border wider than the designed one may still push it off the screen.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const QRect frame = frameGeometry();
            const QPoint at = FrameTopLeftWithin(frame.topLeft(), frame.size(), screen()->availableGeometry());
            if (at != frame.topLeft()) move(at);
        },
        Qt::QueuedConnection);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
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
            if (watched == alternativesButton_ && key->modifiers() == Qt::NoModifier &&
                (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                 key->key() == Qt::Key_Down)) {
                openAlternativesFromKeyboard();
                return true;
            }
            // Up and Down walk the alternatives_, which stand one above the other
            // over the strip.
            const auto alternative = std::find(alternatives_.begin(), alternatives_.end(), watched);
            if (alternative != alternatives_.end() && key->modifiers() == Qt::NoModifier &&
                (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
                const int step = key->key() == Qt::Key_Up ? 1 : -1;
                for (int i = int(alternative - alternatives_.begin()) + step; i >= 0 && i < kAlternativeCount;
                     i += step) {
                    if (alternatives_[i]->isVisible() && alternatives_[i]->isEnabled()) {
                        alternatives_[i]->setFocus(Qt::TabFocusReason);
                        return true;
                    }
                }
                if (step < 0) alternativesButton_->setFocus(Qt::TabFocusReason);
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
            const auto panel = std::find(panels_.begin(), panels_.end(), watched);
            if (panel == panels_.end()) break;
            applyPanelBlocking();
            // A panel that closes with the focus in it hands the keyboard to the
            // main action, so that Enter goes on with the next step.
            QWidget* focus = QApplication::focusWidget();
            if (event->type() == QEvent::Hide && focus && (*panel)->isAncestorOf(focus)) {
                const bool usable = !mainAction_->isHidden() && mainAction_->isEnabled();
                (usable ? static_cast<QWidget*>(mainAction_) : alternativesButton_)->setFocus(Qt::OtherFocusReason);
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
        std::vector<QAbstractButton*> targets{qobject_cast<QAbstractButton*>(focusWidget()), mainAction_};
        for (InputPanel* panel : panels_) targets.push_back(panel->confirm);
        for (QAbstractButton* target : targets) {
            if (usable(target)) {
                target->click();
                event->accept();
                return;
            }
        }
    }
    if (plain && event->key() == Qt::Key_Escape) {
        if (std::any_of(alternatives_.begin(), alternatives_.end(), [](QWidget* b) { return b->isVisible(); }) &&
            !inputPanelUp()) {
            // Esc closes the alternatives_ and gives the keyboard back to the strip.
            hideAlternatives();
            alternativesButton_->setFocus(Qt::OtherFocusReason);
            event->accept();
            return;
        }
        // Esc presses the cancel button of the panel that is up.
        for (InputPanel* panel : panels_) {
            if (usable(panel->cancel)) {
                panel->cancel->click();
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
    return Tx(*own != '\0' ? own : saveFilter_);
}

Page* MainWindow::activePage() const { return static_cast<Page*>(pageControl_->currentWidget()); }

QPixmap MainWindow::glyphPicture(Glyph glyph) const {
    switch (glyph) {
        case Glyph::Open:
            return openGlyph_->pixmap();
        case Glyph::Save:
            return saveGlyph_->pixmap();
        case Glyph::Convert:
            return convertGlyph_->pixmap();
        case Glyph::Split:
            return splitGlyph_->pixmap();
        case Glyph::Add:
            return addGlyph_->pixmap();
        case Glyph::Retime:
            return retimeGlyph_->pixmap();
        case Glyph::Sync:
            return syncGlyph_->pixmap();
    }
    return QPixmap();
}

void MainWindow::updateActionButton() {
    const MainActionRow* row = MainActionOf(pageControl_->currentIndex(), activePage()->stateRow());
    if (row == nullptr) return;
    mainAction_->setMargin(row->margin);
    mainAction_->setGlyph(glyphPicture(row->glyph));
    mainAction_->setText(Tx(row->caption));
}

void MainWindow::showAlternatives() {
    const auto cells = AlternativesOf(pageControl_->currentIndex(), activePage()->stateRow());
    for (int i = 0; i < kAlternativeCount; ++i) {
        if (cells[i].caption == nullptr) continue;
        alternatives_[i]->setText(Tx(cells[i].caption));
        alternatives_[i]->setGlyph(glyphPicture(cells[i].glyph));
        alternatives_[i]->show();
    }
}

void MainWindow::hideAlternatives() {
    const bool hadFocus =
        std::any_of(alternatives_.begin(), alternatives_.end(), [](QWidget* b) { return b->hasFocus(); });
    for (BitmapButton* alternative : alternatives_) alternative->hide();
    // The keyboard goes on from the main action rather than from wherever
    // the focus chain would drop it.
    if (hadFocus)
        (mainAction_->isVisible() && mainAction_->isEnabled() ? static_cast<QWidget*>(mainAction_)
                                                              : alternativesButton_)
            ->setFocus(Qt::OtherFocusReason);
}

void MainWindow::press(ActionButton button) {
    hideAlternatives();
    const Operation operation = StepOf(pageControl_->currentIndex(), activePage()->stateRow(), button);
    if (operation == Operation::None) return;
    Q_EMIT operationStarted(operation);
    activePage()->start(operation);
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

// ---- Progress bar ----

void MainWindow::setProgressPosition(std::int64_t position) {
    // The bar keeps its position within its range, as the system's bar does.
    const int value = ClampToInt(std::clamp<std::int64_t>(position, progressBar_->minimum(), progressBar_->maximum()));
    // Told of a new value, the bar lays out its text and its groove to see
    // whether it must be drawn again, which costs more than the line of work
    // it reports. So it hears only of steps that can move it by a pixel, and
    // of its two ends; then it repaints at once by itself, if the drawn bar
    // actually changes.
    const std::int64_t steps = std::int64_t{progressBar_->maximum()} - progressBar_->minimum();
    const std::int64_t moved = std::abs(std::int64_t{value} - progressBar_->value());
    if (value != progressBar_->minimum() && value != progressBar_->maximum() && moved * progressBar_->width() < steps)
        return;
    progressBar_->setValue(value);
}

void MainWindow::showProgress(std::int64_t position, std::int64_t total) {
    if (progressBar_->isHidden() && position != total) {
        progressBar_->setRange(0, ClampToInt(total - 1));
        progressBar_->setValue(0);
        progressBar_->show();
        // The handler runs without the event loop, so the bar is drawn now.
        progressBar_->repaint();
        return;
    }
    setProgressPosition(position);
    if (position == total - 1) endProgress();
}

void MainWindow::endProgress() {
    if (progressBar_->isHidden()) return;
    progressBar_->hide();
    repaint(progressBar_->geometry());  // what lay under the bar shows at once
}

// ---- Files ----

bool MainWindow::readSubtitleFile(const QString& file, LineList& lines) {
    FileError error;
    if (KeepLineList(LocalPath(file), lines, error)) return true;
    dialogs_.message(this, MessageKind::Error, Tx(texts::kReadFailed), ErrorDetail(error));
    return false;
}

bool MainWindow::writeSubtitleFile(const LineList& lines, const QString& file) {
    FileError error;
    bool saved;
    const SaveEncoding choice = EffectiveSaveEncoding(saveEncoding_, SavedInUtf8Only(lines));
    if (choice.asRead) {
        saved = SaveLineList(lines, LocalPath(file), error);
    } else {
        // A character the chosen encoding lacks refuses the save: nothing is
        // written, and nothing stands in for it.
        LineList recoded;
        Unencodable where;
        saved = Recode(lines, choice.encoding, choice.mark, recoded, where);
        if (!saved)
            error.message = UnencodableMessage(where, choice.encoding);
        else
            saved = SaveLineList(recoded, LocalPath(file), error);
    }
    if (saved) return true;
    dialogs_.message(this, MessageKind::Error, Tx(texts::kWriteFailed), ErrorDetail(error));
    return false;
}

// ---- The movie data panel ----

void MainWindow::showMovieDataPanel(MovieDataUse use, int partNumber, const LineList* lines, SubtitleFormat format) {
    movieDataUse_ = use;
    // A conversion's rate stands where the main action does, which would
    // only ask again; the progress bar there waits for the rate too.
    if (use == MovieDataUse::ConvertFrameRate) {
        mainAction_->hide();
        progressBar_->hide();
    }
    movieData_->prepare(use, partNumber);
    // The rate is asked for the text in view: the panel offers the rate it
    // says and shows what the typed one gives.
    if (lines != nullptr) movieData_->showRateEvidence(*lines, format);
    // The cursor waits in the first field to fill in, so the keyboard can go
    // straight on.
    movieData_->open(movieData_->firstField(use));
}

bool MainWindow::readPanelFrameRate(double& rate) {
    if (ReadFrameRate(movieData_->rate->text().toStdString(), rate)) return true;
    dialogs_.message(this, MessageKind::Warning, Tx(texts::kBadValue));
    return false;
}

void MainWindow::closeMovieData() {
    if (movieDataUse_ == MovieDataUse::ConvertFrameRate) mainAction_->show();
    movieData_->hide();
}

void MainWindow::confirmMovieData() { activePage()->confirmMovieData(); }

void MainWindow::cancelMovieData() { activePage()->cancelMovieData(); }

// The numbers read from a video file, for the user to confirm.
void MainWindow::readVideoData() {
    const auto file = dialogs_.openFile(this, Tx(texts::kOpenVideoTitle), Tx(texts::kVideoFilter));
    if (!file) return;
    repaint();  // where the dialog was shows at once, before the wait
    measureVideo(*file);
}

void MainWindow::measureVideo(const QString& file) {
    // Measured on a thread of its own, so that the window keeps drawing while
    // a slow file (a network share) is read, and Escape gives up on it.
    BusyCursor busy;
    std::atomic<bool> cancel{false};
    VideoMeasure measure;
    std::string reason;
    bool measured = false;
    {
        QEventLoop wait;
        const InputHeld held(cancel);
        std::thread worker([&, path = LocalPath(file)] {
            measured = MeasureVideo(path, measure, reason, &cancel);
            QMetaObject::invokeMethod(&wait, &QEventLoop::quit, Qt::QueuedConnection);
        });
        wait.exec();
        worker.join();
    }
    if (!measured) {
        // Nothing is written; the user learns why rather than finding the
        // fields silently unchanged.
        dialogs_.message(this, MessageKind::Error, Tx(texts::kVideoFailed), QString::fromStdString(reason));
        return;
    }
    movieData_->showMeasured(measure);
    measuredVideo_ = file;
}

// ---- Files from outside: the command line and drops ----

void MainWindow::openFiles(const QStringList& files) {
    if (files.isEmpty()) return;
    if (files.size() == 1) {
        pageControl_->setCurrentIndex(kConvertPage);
        convertPage_->openChosenFile(files.front());
        return;
    }
    pageControl_->setCurrentIndex(kJoinSplitPage);
    joinSplitPage_->openPartFiles(files);
}

void MainWindow::dropFiles(const QStringList& files, const QPoint& at) {
    if (files.isEmpty()) return;
    if (movieData_->isVisible() && movieData_->geometry().contains(at)) {
        measureVideo(files.front());
        return;
    }
    // A panel that asks for a file takes one dropped on it.
    for (InputPanel* panel : panels_) {
        if (panel->isVisible() && QRect(panel->mapTo(this, QPoint(0, 0)), panel->size()).contains(at) &&
            panel->takeDroppedFiles(files))
            return;
    }
    // A panel is waiting for its numbers; a file opened now would pull the
    // page from under it.
    if (inputPanelUp()) {
        dialogs_.message(this, MessageKind::Warning, Tx(texts::kDropWhilePanelUp));
        return;
    }
    activePage()->openDroppedFiles(files);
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
