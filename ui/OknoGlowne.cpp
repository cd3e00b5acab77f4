// Construction of the window: every control at its designed place, the
// anchoring and the resize formulas, stacking and keyboard order, the keys
// Enter and Esc, the pointer-move and click handlers' wiring, the progress bar.

#include "ui/OknoGlowne.h"

#include <QAbstractButton>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTabBar>
#include <algorithm>
#include <limits>

#include "ui/Anchors.h"
#include "ui/Pictures.h"
#include "ui/Texts.h"

namespace vorin {

using texts::Tx;

namespace {

constexpr QSize kStronnikDesign(563, 321);
// The client area of a page of Stronnik when Stronnik has its designed size.
// Pages grow and shrink with Stronnik; what matters for the layout is that.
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

}  // namespace

TFOG::TFOG(Dialogs& dialogs, QWidget* parent) : QWidget(parent), dialogs_(dialogs) {
    ZapiszPlikFilter = texts::kSaveInitialFilter;
    setObjectName(QStringLiteral("FOG"));
    setWindowTitle(Tx(texts::kWindowCaption));
    setWindowIcon(ProgramIcon());
    setFont(ArialFont(12));
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    setPalette(p);
    setAutoFillBackground(true);

    CreateControls();
    SetStackingAndTabOrder();
    WireEvents();

    setMinimumSize(kDesignClient);
    move(344, 190);
    resize(kDesignClient);
    ApplyAnchors();
    FormResize();
    FormCreate();
}

TFOG::~TFOG() {
    FormDestroy();
}

void TFOG::Place(QWidget* widget, const QRect& design, int anchors, bool onPage) {
    widget->setGeometry(design);
    placements_.push_back({widget, design, anchors, onPage});
}

BitmapButton* TFOG::MakeActionButton(const QRect& geometry, int margin) {
    auto* button = new BitmapButton(this);
    button->setFont(ArialFont(16));
    button->SetMargin(margin);
    button->SetSpacing(8);
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    Place(button, geometry, akBottom, false);
    return button;
}

void TFOG::CreateControls() {
    // Labels and the flat button are drawn on the window's surface, under all
    // the other controls, so they come first.
    Label8 = MakeLabel(this, texts::kLabel8, 8, 348);
    Label1 = MakeLabel(this, texts::kLabel1, 8, 360);
    Label7 = MakeLabel(this, texts::kLabel7, 472, 360);
    for (QLabel* label : {Label8, Label1, Label7}) SetTextColour(label, kOlive);
    Place(Label8, Label8->geometry(), akBottom, false);
    Place(Label1, Label1->geometry(), kLeftTop, false);
    Place(Label7, Label7->geometry(), akBottom, false);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setIcon(QIcon(Picture("strip", QSize(185, 7))));
    SpeedButton1->setIconSize(QSize(185, 7));
    SpeedButton1->setCursor(Qt::UpArrowCursor);
    SpeedButton1->setToolTip(Tx(texts::kSpeedButtonHint));
    SpeedButton1->setAccessibleName(Tx(texts::kSpeedButtonHint));
    Place(SpeedButton1, QRect(191, 323, 187, 9), akBottom, false);

    CreateGlyphStores();

    DanePan = new TDanePan(this);
    DanePan->hide();
    Place(DanePan, QRect(11, 168, 545, 201), akBottom, false);

    Navi = MakeActionButton(QRect(192, 334, 185, 40), 34);
    Navi->setCursor(Qt::PointingHandCursor);
    Navi->setDefault(true);  // drawn as the default button; Enter is handled in keyPressEvent
    Navi->setMouseTracking(true);

    Stronnik = new QTabWidget(this);
    Stronnik->setFont(ArialFont(15));
    Stronnik->setIconSize(QSize(16, 16));
    Stronnik->setAccessibleName(Tx(texts::kNameStronnik));
    Place(Stronnik, QRect(QPoint(2, 0), kStronnikDesign), akLeft | akTop | akRight | akBottom, false);
    CreatePages();

    Navi1 = MakeActionButton(QRect(192, 294, 185, 40), 5);
    Post = new QProgressBar(this);
    Post->setRange(0, 100);
    Post->setValue(0);
    Post->setTextVisible(false);
    Post->setCursor(Qt::WaitCursor);
    Post->setAccessibleName(Tx(texts::kNamePost));
    Post->hide();
    Place(Post, QRect(192, 334, 185, 40), akBottom, false);
    Navi2 = MakeActionButton(QRect(192, 254, 185, 40), 5);
    Navi3 = MakeActionButton(QRect(192, 214, 185, 40), 5);
    for (BitmapButton* alternative : {Navi1, Navi2, Navi3}) alternative->hide();

    MediaPlayer1 = new QWidget(this);
    MediaPlayer1->setFocusPolicy(Qt::NoFocus);
    MediaPlayer1->hide();
    Place(MediaPlayer1, QRect(8, 432, 253, 30), kLeftTop, false);

    CreatePopupMenu();
}

void TFOG::CreateGlyphStores() {
    auto store = [this](const char* name, QSize size, QPoint at) {
        auto* image = new QLabel(this);
        image->setPixmap(Picture(name, size));
        image->setGeometry(QRect(at, QSize(32, 32)));
        image->hide();  // they only lend their pictures to the action buttons
        return image;
    };
    ImageOtworz = store("open", QSize(32, 32), QPoint(8, 392));
    ImageZapisz = store("save", QSize(32, 32), QPoint(48, 392));
    ImageKonwersja = store("convert", QSize(31, 31), QPoint(88, 392));
    ImagePodziel = store("split", QSize(32, 32), QPoint(128, 392));
    ImageDodaj = store("addsub", QSize(32, 32), QPoint(96, 376));
    ImageDodaj->setAlignment(Qt::AlignCenter);

    ImageList1[0] = Picture("tab_correction", QSize(16, 16));
    ImageList1[1] = Picture("tab_convert", QSize(16, 16));
    ImageList1[2] = Picture("tab_join", QSize(16, 16));
}

void TFOG::CreatePages() {
    Konwertuj = new TabSheet;
    Polacz = new TabSheet;
    Korekcja = new TabSheet;
    Stronnik->addTab(Konwertuj, QIcon(Picture("tab_convert", QSize(16, 16))), Tx(texts::kKonwertujCaption));
    Stronnik->addTab(Polacz, QIcon(Picture("tab_join", QSize(16, 16))), Tx(texts::kPolaczCaption));
    Stronnik->addTab(Korekcja, QIcon(Picture("tab_correction", QSize(16, 16))), Tx(texts::kKorekcjaCaption));
    Stronnik->setCurrentIndex(kKonwertuj);

    // Convert page.
    Edit1 = new TextView(Konwertuj);
    Edit1->setAccessibleName(Tx(texts::kNameEdit1));
    Place(Edit1, QRect(8, 8, 233, 265), akLeft | akTop | akBottom, true);
    Image1 = new QLabel(Konwertuj);
    Image1->setPixmap(Picture("image1", QSize(48, 254)));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(Image1, QRect(254, 12, 81, 273), 0, true);
    Edit2 = new TextView(Konwertuj);
    Edit2->setAccessibleName(Tx(texts::kNameEdit2));
    Place(Edit2, QRect(312, 8, 233, 265), akLeft | akTop | akBottom, true);

    // Join/split page.
    auto grid = [this](const char* name) {
        auto* g = new StringGrid(5, Polacz);
        g->setAccessibleName(Tx(name));
        g->SetColumnWidths({33, 230, 103, 91, 72});
        g->SetRowHeight(20);
        return g;
    };
    SGrid_Wej = grid(texts::kNameSGridWej);
    Place(SGrid_Wej, QRect(8, 16, 537, 97), akLeft | akTop | akRight, true);
    Image2 = new QLabel(Polacz);
    Image2->setPixmap(Picture("image2", QSize(396, 36)));
    Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(Image2, QRect(72, 122, 401, 41), 0, true);
    SGrid_Wyj = grid(texts::kNameSGridWyj);
    Place(SGrid_Wyj, QRect(8, 168, 537, 97), akLeft | akRight | akBottom, true);
    Panel2 = new TPanel2(Polacz);
    Panel2->hide();
    Place(Panel2, QRect(114, 68, 326, 165), kLeftTop, true);

    // Correction page.
    Edit3 = new TextView(Korekcja);
    Edit3->setAccessibleName(Tx(texts::kNameEdit3));
    Place(Edit3, QRect(5, 5, 545, 280), akLeft | akTop | akRight | akBottom, true);
    Panel1 = new TPanel1(Korekcja);
    Panel1->hide();
    Place(Panel1, QRect(93, 44, 369, 181), 0, true);
}

void TFOG::CreatePopupMenu() {
    PopupMenu1 = new QMenu(this);
    // The items have no action of their own: choosing one only closes the menu.
    Otwrz1 = PopupMenu1->addAction(QIcon(ImageList1[1]), Tx(texts::kMenuOtworz));
    Test11 = PopupMenu1->addAction(QIcon(ImageList1[2]), Tx(texts::kMenuTest1));
    Test21 = PopupMenu1->addAction(QIcon(ImageList1[2]), Tx(texts::kMenuTest2));
    for (BitmapButton* button : {Navi, Navi1, Navi2, Navi3}) {
        connect(button, &QWidget::customContextMenuRequested, this,
                [this, button](const QPoint& at) { PopupMenu1->popup(button->mapToGlobal(at)); });
    }
}

void TFOG::SetStackingAndTabOrder() {
    // Each later control lies above the earlier ones.
    for (QWidget* w : {static_cast<QWidget*>(DanePan), static_cast<QWidget*>(Navi),
                       static_cast<QWidget*>(Stronnik), static_cast<QWidget*>(Navi1),
                       static_cast<QWidget*>(Post), static_cast<QWidget*>(Navi2),
                       static_cast<QWidget*>(Navi3), MediaPlayer1})
        w->raise();

    // The keyboard walks the controls in their designed order, going into the
    // page control's pages and the panels where they stand.
    std::vector<QWidget*> chain = {Stronnik, Edit1, Edit2, SGrid_Wej, SGrid_Wyj};
    for (QWidget* w : Panel2->TabOrder()) chain.push_back(w);
    chain.push_back(Edit3);
    for (QWidget* w : Panel1->TabOrder()) chain.push_back(w);
    for (QWidget* w : {Navi, Navi1, Navi2, Navi3}) chain.push_back(w);
    for (QWidget* w : DanePan->TabOrder()) chain.push_back(w);
    for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
    Post->setFocusPolicy(Qt::NoFocus);
}

void TFOG::WireEvents() {
    connect(Stronnik, &QTabWidget::currentChanged, this, [this] { StronnikChange(); });
    connect(Konwertuj, &TabSheet::Shown, this, [this] { KonwertujShow(); });
    connect(Polacz, &TabSheet::Shown, this, [this] { PolaczShow(); });
    connect(Korekcja, &TabSheet::Shown, this, [this] { KorekcjaShow(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(Navi, &QPushButton::clicked, this, [this] { NaviClick(); });
    connect(Navi1, &QPushButton::clicked, this, [this] { Navi1Click(); });
    connect(Navi2, &QPushButton::clicked, this, [this] { Navi2Click(); });
    connect(Navi3, &QPushButton::clicked, this, [this] { Navi3Click(); });
    connect(DanePan->OkKlat, &QPushButton::clicked, this, [this] { OkKlatClick(); });
    connect(DanePan->AnulKlat, &QPushButton::clicked, this, [this] { AnulKlatClick(); });
    connect(DanePan->WezDane, &QPushButton::clicked, this, [this] { WezDaneClick(); });
    connect(Panel1->BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(Panel1->BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(Panel2->BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(Panel2->BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });

    // Pointer moves over these controls hide the alternative buttons. The
    // Correction page, its view and its panel have no such handler.
    setMouseTracking(true);
    moveHandlers_ = {
        {Navi, &TFOG::NaviMouseMove},
        {Konwertuj, &TFOG::KonwertujMouseMove},
        {Image1, &TFOG::Image1MouseMove},
        {Edit1->viewport(), &TFOG::Edit1MouseMove},
        {Edit2->viewport(), &TFOG::Edit2MouseMove},
        {Polacz, &TFOG::PolaczMouseMove},
        {Image2, &TFOG::Image2MouseMove},
        {SGrid_Wej->viewport(), &TFOG::SGrid_WejMouseMove},
        {SGrid_Wyj->viewport(), &TFOG::SGrid_WyjMouseMove},
    };
    for (const MoveHandler& h : moveHandlers_) {
        h.watched->setMouseTracking(true);
        h.watched->installEventFilter(this);
    }
}

// ---- Layout ----

void TFOG::ApplyAnchors() {
    // The window's own controls first: the pages follow Stronnik's new size.
    for (const Placement& p : placements_)
        if (!p.onPage) p.widget->setGeometry(Anchored(p.design, p.anchors, kDesignClient, size()));
    const QSize pageNow = kPageDesign + (Stronnik->size() - kStronnikDesign);
    for (const Placement& p : placements_)
        if (p.onPage) p.widget->setGeometry(Anchored(p.design, p.anchors, kPageDesign, pageNow));
}

void TFOG::FormResize() {
    const int halfW = OuterSize().width() / 2;
    const int halfH = OuterSize().height() / 2;
    Edit1->resize(halfW - 54, Edit1->height());
    Edit2->move(halfW + 25, Edit2->y());
    Edit2->resize(halfW - 54, Edit2->height());
    Image1->move(halfW - 33, Image1->y());
    SGrid_Wej->resize(SGrid_Wej->width(), halfH - 105);
    SGrid_Wyj->move(SGrid_Wyj->x(), halfH - 34);
    SGrid_Wyj->resize(SGrid_Wyj->width(), halfH - 105);
    Image2->move(Image2->x(), halfH - 80);
}

void TFOG::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ApplyAnchors();
    FormResize();
}

// ---- Start and end ----

void TFOG::FormCreate() {
    ShiftLines = LineList();
    JoinedLines = LineList();
    SplitLines = LineList();
    PartLines = LineList();
    Panel1->ComboBox1->setCurrentIndex(0);
    UpdateActionButton();
}

void TFOG::FormDestroy() {
    ShiftLines.clear();
    JoinedLines.clear();
    SplitLines.clear();
    PartLines.clear();
}

// ---- Pointer, clicks and keys ----

void TFOG::FormClick() { HideAlternatives(); }
void TFOG::FormMouseMove() { HideAlternatives(); }

void TFOG::mouseMoveEvent(QMouseEvent* event) {
    // Moves over labels and other controls without a handler come here too;
    // only the window's bare surface counts.
    if (OverItself(this, event)) FormMouseMove();
    QWidget::mouseMoveEvent(event);
}

void TFOG::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        OverItself(this, event))
        FormClick();
    QWidget::mouseReleaseEvent(event);
}

bool TFOG::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        for (const MoveHandler& h : moveHandlers_) {
            if (h.watched == watched && OverItself(h.watched, static_cast<QMouseEvent*>(event))) {
                (this->*h.handler)();
                break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFOG::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    auto usable = [](QAbstractButton* b) { return b && b->isVisible() && b->isEnabled(); };
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Enter presses the button that has the focus, otherwise the window's
        // default button Navi. While a panel has Navi hidden or disabled, the
        // panel's OK button is the default, as OK buttons are where the program
        // comes from.
        auto* focused = qobject_cast<QAbstractButton*>(focusWidget());
        for (QAbstractButton* target : {static_cast<QAbstractButton*>(focused), static_cast<QAbstractButton*>(Navi),
                                        static_cast<QAbstractButton*>(DanePan->OkKlat),
                                        static_cast<QAbstractButton*>(Panel1->BitBtn4),
                                        static_cast<QAbstractButton*>(Panel2->BitBtn7)}) {
            if (usable(target)) {
                target->click();
                event->accept();
                return;
            }
        }
    }
    if (plain && event->key() == Qt::Key_Escape) {
        // Esc presses the cancel button of the panel that is up.
        for (QAbstractButton* cancel : {static_cast<QAbstractButton*>(DanePan->AnulKlat),
                                        static_cast<QAbstractButton*>(Panel1->BitBtn5),
                                        static_cast<QAbstractButton*>(Panel2->BitBtn6)}) {
            if (usable(cancel)) {
                cancel->click();
                event->accept();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}

// ---- Progress bar ----

void TFOG::SetPostPosition(std::int64_t position) {
    // The bar keeps its position within its range, as the system's bar does.
    const int value = ClampToInt(std::clamp<std::int64_t>(position, Post->minimum(), Post->maximum()));
    // QProgressBar repaints at once by itself, and only when the drawn bar
    // actually changes.
    Post->setValue(value);
}

void TFOG::ShowProgress(std::int64_t position, std::int64_t total) {
    if (Post->isHidden() && position != total) {
        Post->setRange(0, ClampToInt(total - 1));
        Post->setValue(0);
        Post->show();
        // The handler runs without the event loop, so the bar is drawn now.
        Post->repaint();
        return;
    }
    SetPostPosition(position);
    if (position == total - 1) EndProgress();
}

void TFOG::EndProgress() {
    if (Post->isHidden()) return;
    Post->hide();
    repaint(Post->geometry());  // what lay under the bar shows at once
}

namespace {

std::string LocalPath(const QString& file) { return QFile::encodeName(file).toStdString(); }

}  // namespace

bool TFOG::ReadSubtitleFile(const QString& file, LineList& lines) {
    FileError error;
    if (LoadLineList(LocalPath(file), lines, error)) return true;
    dialogs_.Message(this, MessageKind::Error, Tx(texts::kReadFailed), QString::fromStdString(error.message));
    return false;
}

bool TFOG::WriteSubtitleFile(const LineList& lines, const QString& file) {
    FileError error;
    if (SaveLineList(lines, LocalPath(file), error)) return true;
    dialogs_.Message(this, MessageKind::Error, Tx(texts::kWriteFailed), QString::fromStdString(error.message));
    return false;
}

}  // namespace vorin
