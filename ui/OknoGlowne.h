#pragma once
// The program's one window, FOG of class TFOG: three work pages, the action
// buttons whose meaning follows the page and its state, the progress bar, and
// the panels that ask for numbers without blocking the window.
//
// The controls are public members under the names the program has always used,
// as a form's controls are; the handlers are named after control and event.
// Definitions are split by concern:
//   OknoGlowne.cpp   construction, layout, resizing, keys, progress bar
//   Workflow.cpp     page states, the action button tables and the dispatch
//   KonwertujPage.cpp  the Convert page
//   MovieData.cpp    the movie data panel DanePan
//   KorekcjaPage.cpp the Correction page
//   PolaczPage.cpp   the Join/split page

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

#include "core/Formats.h"
#include "core/LineList.h"
#include "ui/BitmapButton.h"
#include "ui/Dialogs.h"
#include "ui/Panels.h"
#include "ui/StringGrid.h"
#include "ui/TextView.h"

namespace vorin {

// The operations an action button can start.
enum class Operation {
    None,
    OpenConvertFile,
    SaveConvertResult,
    ConvertToTM,
    ConvertToMDVD,
    OpenFirstPart,
    AddPart,
    ShowPartCountPanel,
    SaveParts,
    OpenCorrectionFile,
    ShowShiftPanel,
    SaveCorrectionResult,
};

// The glyph stores of the action buttons.
enum class Glyph { Otworz, Zapisz, Konwersja, Podziel, Dodaj };

// What the movie data panel is opened for.
enum class MovieDataUse { ConvertFrameRate, SourcePartData, TargetPartData, CorrectionFrameRate };

// Page indexes of Stronnik.
enum PageIndex { kKonwertuj = 0, kPolacz = 1, kKorekcja = 2 };

class TFOG : public QWidget {
    Q_OBJECT
public:
    explicit TFOG(Dialogs& dialogs, QWidget* parent = nullptr);
    ~TFOG() override;

    // The size of the client area the layout was designed for, and the frame
    // the window had around it then. The window's "outer" size, which the
    // resize formulas read, is the client size plus that frame, whatever frame
    // the desktop draws, so that the layout is the same everywhere.
    static constexpr QSize kDesignClient{566, 377};
    static constexpr QSize kDesignFrame{8, 27};
    QSize OuterSize() const { return size() + kDesignFrame; }
    void ResizeOuter(int width, int height) { resize(width - kDesignFrame.width(), height - kDesignFrame.height()); }

    // ---- Controls on the window's surface, in the order they stack ----
    QLabel* Label8;
    QLabel* Label1;
    QLabel* Label7;
    QToolButton* SpeedButton1;
    TDanePan* DanePan;
    BitmapButton* Navi;
    QTabWidget* Stronnik;
    BitmapButton* Navi1;
    QProgressBar* Post;
    BitmapButton* Navi2;
    BitmapButton* Navi3;
    QWidget* MediaPlayer1;  // hidden; the place the video measurement belongs to

    // ---- The pages ----
    TabSheet* Konwertuj;
    TabSheet* Polacz;
    TabSheet* Korekcja;

    // Convert page
    TextView* Edit1;
    QLabel* Image1;
    TextView* Edit2;
    // Join/split page
    StringGrid* SGrid_Wej;
    QLabel* Image2;
    StringGrid* SGrid_Wyj;
    TPanel2* Panel2;
    // Correction page
    TextView* Edit3;
    TPanel1* Panel1;

    // ---- Never shown ----
    QLabel* ImageOtworz;
    QLabel* ImageZapisz;
    QLabel* ImageKonwersja;
    QLabel* ImagePodziel;
    QLabel* ImageDodaj;
    std::array<QPixmap, 3> ImageList1;  // 0 Correction tab, 1 Convert tab and "Otwórz", 2 Join/split tab and "Test1", "Test2"
    QMenu* PopupMenu1;
    QAction* Otwrz1;
    QAction* Test11;
    QAction* Test21;

    // ---- Work lists, as long as the window lives ----
    LineList ShiftLines;
    LineList JoinedLines;
    LineList SplitLines;
    LineList PartLines;

    // ---- Program-wide state ----
    SubtitleFormat ConvertFormat = sfNone;
    SubtitleFormat CorrectionFormat = sfNone;
    SubtitleFormat PartFormat = sfNone;
    SubtitleFormat FirstPartFormat = sfNone;
    double FrameRate = 0;  // frames per second; 0 = not set
    int ResumeButton = 0;  // 1 Navi, 2 Navi1, 3 Navi2: the button that re-runs a conversion
    int SourceDataMode = 0;  // Join/split: 333 asking for the last source part, 111 given
    int TargetPartNo = 0;  // Join/split: the target part the movie data panel asks for
    // The save dialog keeps the filter it was last given: the Convert and
    // Correction pages set theirs, the Join/split page saves with whatever it is.
    const char* ZapiszPlikFilter = nullptr;  // set at start to the dialog's initial filter

    // The page shown and its state.
    TabSheet* ActivePage() const;
    // The picture of a glyph store.
    QPixmap GlyphPicture(Glyph glyph) const;

    // ---- Window events ----
    void FormCreate();
    void FormDestroy();
    void FormResize();
    void FormClick();
    void FormMouseMove();

    // ---- Workflow (Workflow.cpp) ----
    void UpdateActionButton();
    void ShowAlternatives();
    void HideAlternatives();
    void StronnikChange();
    void KonwertujShow();
    void PolaczShow();
    void KorekcjaShow();
    void SpeedButton1Click();
    void NaviClick();
    void Navi1Click();
    void Navi2Click();
    void Navi3Click();
    void NaviMouseMove();
    void KonwertujMouseMove();
    void Image1MouseMove();
    void Edit1MouseMove();
    void Edit2MouseMove();
    void PolaczMouseMove();
    void Image2MouseMove();
    void SGrid_WejMouseMove();
    void SGrid_WyjMouseMove();

    // Drives the progress bar Post: the first call of a run shows it at 0 with
    // maximum total - 1, the call for total - 1 hides it.
    void ShowProgress(std::int64_t position, std::int64_t total);

    // ---- Convert page (KonwertujPage.cpp) ----
    void OpenConvertFile();
    void SaveConvertResult();
    void ConvertToTM();
    void ConvertToMDVD();

    // ---- Movie data panel (MovieData.cpp) ----
    // A chosen subtitle file read whole, or saved through the safe save. A
    // failure shows its error box with the reason and changes nothing.
    bool ReadSubtitleFile(const QString& file, LineList& lines);
    bool WriteSubtitleFile(const LineList& lines, const QString& file);
    void AskFrameRate();
    // Configures and shows the panel for one of its uses; `partNumber` is the
    // part named in the heading of the part data uses.
    void ShowMovieDataPanel(MovieDataUse use, int partNumber = 0);
    void OkKlatClick();
    void AnulKlatClick();
    void WezDaneClick();
    // Reads the frame-rate field; warns and returns false when it is no number.
    bool ReadPanelFrameRate(double& rate);

    // ---- Join/split page (PolaczPage.cpp) ----
    void WritePartGridHeadings();
    void OpenFirstPart();
    void AddPart();
    void ShowPartCountPanel();
    void SaveParts();
    void BitBtn6Click();
    void BitBtn7Click();
    void OkKlatPartData();  // the movie data panel confirmed on this page
    void AnulKlatPartData();  // ... and cancelled

    // ---- Correction page (KorekcjaPage.cpp) ----
    void OpenCorrectionFile();
    void ShowShiftPanel();
    void SaveCorrectionResult();
    void BitBtn4Click();
    void BitBtn5Click();
    void ShiftMDVD();
    void OkKlatCorrection();  // the movie data panel confirmed on this page
    void AnulKlatCorrection();  // ... and cancelled

Q_SIGNALS:
    // A click on an action button has started an operation.
    void OperationStarted(vorin::Operation operation);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A control placed by anchoring: where it was designed and to what it holds.
    struct Placement {
        QWidget* widget;
        QRect design;
        int anchors;
        bool onPage;  // inside a page of Stronnik rather than on the window
    };
    using Handler = void (TFOG::*)();
    struct MoveHandler {
        QWidget* watched;
        Handler handler;
    };

    void CreateControls();
    void CreatePages();
    void CreateGlyphStores();
    void CreatePopupMenu();
    void SetStackingAndTabOrder();
    void WireEvents();
    void Place(QWidget* widget, const QRect& design, int anchors, bool onPage);
    void ApplyAnchors();
    BitmapButton* MakeActionButton(const QRect& geometry, int margin);
    void Dispatch(int button);
    void Start(Operation operation);
    void ResumeConversion();
    void RunConversion(bool toTM);
    void EndProgress();
    void SetPostPosition(std::int64_t position);

    Dialogs& dialogs_;
    std::vector<Placement> placements_;
    std::vector<MoveHandler> moveHandlers_;
};

}  // namespace vorin
