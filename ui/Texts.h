#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Every caption, title, filter and message the window shows, spelt exactly as
// users of the program know them: blanks, "&" accelerators and "&&" included,
// with three typos mended ("pilk", "częśćią", "podziellić"). The strings
// are UTF-8; Tx() turns one into a QString in the user's language: the texts
// marked QT_TRANSLATE_NOOP are what lupdate gathers into translations/ (see
// tools/update-translations.sh), and a text without a translation shows as
// it is written here.

#include <QCoreApplication>
#include <QString>

#include "Version.h"
#include "core/Messages.h"

namespace vorin::texts {

inline QString Tx(const char* text) { return QCoreApplication::translate("vorin", text); }

// A refusal vorin-cli gives too (core/Messages.h): the window shows it with
// two blanks on either side.
struct SharedMessage {
    const char* text;
};
inline QString Tx(SharedMessage message) { return QStringLiteral("  ") + Tx(message.text) + QStringLiteral("  "); }

// The window and its surface.
inline constexpr char kWindowCaption[] = "Vorin " VORIN_VERSION;
inline constexpr char kAlternativesHint[] = QT_TRANSLATE_NOOP("vorin", "Klawisz dostępu do innych funkcji");
inline constexpr char kProductLabel[] = QT_TRANSLATE_NOOP("vorin", "Konwerter && Edytor Podpisów");
inline constexpr char kFormatsLabel[] = "(SUB,TM,MDVD)";
inline constexpr char kVersionLabel[] = "v 1.0 2001-04-01";

// The tabs of the page control.
inline constexpr char kConvertTab[] = QT_TRANSLATE_NOOP("vorin", "Ko&nwertuj");
inline constexpr char kJoinSplitTab[] = QT_TRANSLATE_NOOP("vorin", "Połąc&z / Podziel");
inline constexpr char kCorrectionTab[] = QT_TRANSLATE_NOOP("vorin", "Ko&rekcja Czasu");

// Captions of the action buttons.
inline constexpr char kOpen[] = QT_TRANSLATE_NOOP("vorin", "&Otwórz");
inline constexpr char kConversionTM[] = QT_TRANSLATE_NOOP("vorin", "Konwersja-&TM");
inline constexpr char kConversionMDVD[] = QT_TRANSLATE_NOOP("vorin", "Konwersja-&MDVD");
inline constexpr char kConvertMDVD[] = QT_TRANSLATE_NOOP("vorin", "Konwertuj &MDVD");
// Our own: the program converted to TM and MDVD only. The other formats of
// the table are targets on a list that one alternative brings up: its
// caption, the list panel's heading and names, and an item (name, patterns).
inline constexpr char kOtherTarget[] = QT_TRANSLATE_NOOP("vorin", "Inny &format...");
inline constexpr char kTargetHeading[] = QT_TRANSLATE_NOOP("vorin", "Konwersja &do formatu:");
inline constexpr char kNameTargetPanel[] = QT_TRANSLATE_NOOP("vorin", "Format wyniku");
inline constexpr char kNameTargets[] = QT_TRANSLATE_NOOP("vorin", "Formaty wyniku");
inline constexpr char kTargetItem[] = QT_TRANSLATE_NOOP("vorin", "%1   (%2)");
inline constexpr char kSaveA[] =
    QT_TRANSLATE_NOOP("vorin", "Z&apisz");  // accelerator A: the main action and most alternatives
inline constexpr char kSaveZ[] =
    QT_TRANSLATE_NOOP("vorin", "&Zapisz");  // accelerator Z: the first alternative once parts are saved
inline constexpr char kSplitJoin[] = QT_TRANSLATE_NOOP("vorin", "&Podziel/Scal");
inline constexpr char kAddSubtract[] = QT_TRANSLATE_NOOP("vorin", "&Dodaj/Odejmij");
inline constexpr char kAddPart[] = QT_TRANSLATE_NOOP("vorin", "&Dodaj część");
inline constexpr char kOpenPart1[] = QT_TRANSLATE_NOOP("vorin", "&Otwórz część 1");

// The action buttons' context menu.
inline constexpr char kMenuOpen[] = QT_TRANSLATE_NOOP("vorin", "Otwórz");
inline constexpr char kMenuTest1[] = "Test1";
inline constexpr char kMenuTest2[] = "Test2";

// The movie data panel.
inline constexpr char kDurationCaption[] = QT_TRANSLATE_NOOP("vorin", "C&zas trwania [ms]:");
inline constexpr char kFramesCaption[] = QT_TRANSLATE_NOOP("vorin", "L&iczba klatek:");
inline constexpr char kRateCaption[] = QT_TRANSLATE_NOOP("vorin", "K&latki/sek:");
inline constexpr char kOk[] = QT_TRANSLATE_NOOP("vorin", "O&K");
inline constexpr char kCancel[] = QT_TRANSLATE_NOOP("vorin", "A&nuluj");
inline constexpr char kReadVideoData[] = QT_TRANSLATE_NOOP("vorin", "O&dczyt danych z pliku filmowego");
inline constexpr char kFrameRateDefault[] = "     25";
inline constexpr char kPartDataUnknown[] = "     ??";
// What the typed frame rate gives (our own wording): the time of the text's
// last subtitle at that rate, and a measured video's running time beside it,
// so that a wrong rate shows as a film minutes too long.
inline constexpr char kEvidenceLastSubtitle[] = QT_TRANSLATE_NOOP("vorin", "Ostatni podpis: ");
inline constexpr char kEvidenceVideo[] = QT_TRANSLATE_NOOP("vorin", "Film: ");
inline constexpr char kEvidenceNoRate[] = "?";
inline constexpr char kHeadingConvertRate[] = QT_TRANSLATE_NOOP("vorin", "Podaj dane filmu - \"właściciela podpisów\"");
inline constexpr char kHeadingSourcePartBefore[] = QT_TRANSLATE_NOOP("vorin", "Podaj dane dotyczące źródłowej ");
inline constexpr char kHeadingTargetPartBefore[] = QT_TRANSLATE_NOOP("vorin", "Podaj dane dotyczące docelowej ");
inline constexpr char kHeadingPartAfter[] = QT_TRANSLATE_NOOP("vorin", " części filmu:");
inline constexpr char kHeadingCorrectionRate[] = QT_TRANSLATE_NOOP("vorin", "Podaj dane dotyczące filmu:");

// The Correction page's frame-rate change and two-point synchronisation (our
// own wording: the program only shifted). The change answers to Alt+K, as
// Alt+Z is the Join/split tab's.
inline constexpr char kRetimeAction[] = QT_TRANSLATE_NOOP("vorin", "Zmiana &klatek/s");
inline constexpr char kSyncAction[] = QT_TRANSLATE_NOOP("vorin", "&Synchronizacja");
inline constexpr char kRetimeHeading[] = QT_TRANSLATE_NOOP("vorin", "Zmiana liczby klatek na sekundę:");
inline constexpr char kRetimeFromCaption[] = QT_TRANSLATE_NOOP("vorin", "&Było klatek/sek:");
inline constexpr char kRetimeToCaption[] = QT_TRANSLATE_NOOP("vorin", "&Ma być klatek/sek:");
inline constexpr char kRetimeHint[] =
    QT_TRANSLATE_NOOP("vorin", "MDVD: czasy zostają. TM, SR, MPL2: film szybszy lub wolniejszy.");
inline constexpr const char* kCommonRates[] = {"23.976", "24", "25", "29.97", "30", "50", "59.94", "60"};
inline constexpr char kSyncHeading[] = QT_TRANSLATE_NOOP("vorin", "Podaj dwa podpisy i ich nowe czasy:");
inline constexpr char kSyncFirstCaption[] = QT_TRANSLATE_NOOP("vorin", "&1. podpis nr");
inline constexpr char kSyncSecondCaption[] = QT_TRANSLATE_NOOP("vorin", "&2. podpis nr");
inline constexpr char kSyncHint[] =
    QT_TRANSLATE_NOOP("vorin", "Kliknięcie wiersza w tekście wpisuje numer jego podpisu.");
inline constexpr SharedMessage kSameSubtitle{messages::kSameSubtitle};
inline constexpr SharedMessage kEqualTimes{messages::kEqualTimes};
inline constexpr SharedMessage kNoSuchSubtitle{messages::kNoSuchSubtitle};
// Our own: the timing check of the Correction page and its repair.
inline constexpr char kCheckAction[] = QT_TRANSLATE_NOOP("vorin", "Sprawdź &czasy");
inline constexpr char kCheckHeading[] = QT_TRANSLATE_NOOP("vorin", "Uwagi do czasów podpisów:");
inline constexpr char kCheckClean[] = QT_TRANSLATE_NOOP("vorin", "Bez uwag.");
// One finding: the subtitle's number, its first line, what is wrong.
inline constexpr char kCheckFinding[] = QT_TRANSLATE_NOOP("vorin", "podpis %1, wiersz %2: %3");
inline constexpr char kCheckCount[] = QT_TRANSLATE_NOOP("vorin", "%1: %2");
inline constexpr char kCheckTotal[] = QT_TRANSLATE_NOOP("vorin", "Razem: %1");
inline constexpr char kCheckMore[] = QT_TRANSLATE_NOOP("vorin", "… i %1 więcej");
inline constexpr char kCheckSort[] = QT_TRANSLATE_NOOP("vorin", "&Uporządkuj według początku");
inline constexpr char kRepair[] = QT_TRANSLATE_NOOP("vorin", "Na&praw");
// The limits the check holds the subtitles to, each in a field of its panel.
inline constexpr char kCheckMinDuration[] = QT_TRANSLATE_NOOP("vorin", "&Min. ms:");
inline constexpr char kCheckMaxCps[] = QT_TRANSLATE_NOOP("vorin", "Zn./&s:");
inline constexpr char kCheckMaxLine[] = QT_TRANSLATE_NOOP("vorin", "Zn./&wiersz:");
using messages::kFindingNames;
// Our own: what the Convert page says of a result, and the switches of its
// views' context menus.
inline constexpr char kCarryFormatting[] =
    QT_TRANSLATE_NOOP("vorin", "Przenoś formatowanie (kursywa, pogrubienie, kolor)");
inline constexpr char kDropUnmatched[] = QT_TRANSLATE_NOOP("vorin", "Usuwaj kody bez odpowiednika");
inline constexpr char kNewFindings[] =
    QT_TRANSLATE_NOOP("vorin", "Wynik ma uwagi do czasów, których źródło nie miało: %1.");
inline constexpr char kUnmatchedCodes[] = QT_TRANSLATE_NOOP("vorin", "Kody bez odpowiednika w formacie docelowym: %1.");
inline constexpr char kUnmatchedCode[] = QT_TRANSLATE_NOOP("vorin", "wiersz %1: %2");

// The automatic synchronisation (our own wording): the subtitles fitted to a
// film's speech or to a reference file that already fits the film. Alt+U, as
// the other letters of the words are taken on the page.
inline constexpr char kAutoSyncAction[] = QT_TRANSLATE_NOOP("vorin", "Synchronizacja a&utomatyczna");
inline constexpr char kAutoSyncHeading[] =
    QT_TRANSLATE_NOOP("vorin", "Dopasuj napisy do filmu albo do napisów wzorcowych:");
inline constexpr char kAutoSyncSourceCaption[] = QT_TRANSLATE_NOOP("vorin", "&Plik:");
inline constexpr char kAutoSyncBrowse[] = QT_TRANSLATE_NOOP("vorin", "&Wybierz...");
inline constexpr char kAutoSyncMeasuredFilm[] = QT_TRANSLATE_NOOP("vorin", "Film z &danych filmu");
inline constexpr char kAutoSyncSplits[] =
    QT_TRANSLATE_NOOP("vorin", "&Cięcia: części filmu mogą mieć własne przesunięcie");
inline constexpr char kAutoSyncHint[] =
    QT_TRANSLATE_NOOP("vorin", "Pliki .txt, .srt i .sub to napisy wzorcowe, inne pliki to film.");
inline constexpr char kAutoSyncReading[] = QT_TRANSLATE_NOOP("vorin", "Odczytuję dźwięk filmu...");
inline constexpr char kAutoSyncFitting[] = QT_TRANSLATE_NOOP("vorin", "Dopasowuję napisy...");
inline constexpr char kAutoSyncOpenTitle[] = QT_TRANSLATE_NOOP("vorin", "Wybierz film albo napisy wzorcowe");
inline constexpr char kAutoSyncFilter[] = QT_TRANSLATE_NOOP(
    "vorin",
    "Filmy i napisy wzorcowe (*.avi *.mkv *.mp4 *.m4v *.mov *.mpg *.mpeg *.ts *.webm *.wmv *.ogm *.flv *.txt *.srt "
    "*.sub)|*.avi;*.mkv;*.mp4;*.m4v;*.mov;*.mpg;*.mpeg;*.ts;*.webm;*.wmv;*.ogm;*.flv;*.txt;*.srt;*.sub|Wszystkie pliki "
    "(*)|*");
// What was found, a line each; %1, %2... are filled in.
inline constexpr char kFoundSpeedSame[] = QT_TRANSLATE_NOOP("vorin", "Prędkość: bez zmiany.");
inline constexpr char kFoundSpeed[] =
    QT_TRANSLATE_NOOP("vorin", "Prędkość: napisy są do wydania %1 kl./s, a film ma %2 kl./s; czasy razy %1 / %2.");
inline constexpr char kFoundOffsetNone[] = QT_TRANSLATE_NOOP("vorin", "Przesunięcie: żadne.");
inline constexpr char kFoundOffsetLater[] = QT_TRANSLATE_NOOP("vorin", "Przesunięcie: napisy o %1 później.");
inline constexpr char kFoundOffsetEarlier[] = QT_TRANSLATE_NOOP("vorin", "Przesunięcie: napisy o %1 wcześniej.");
inline constexpr char kFoundCutLater[] = QT_TRANSLATE_NOOP(
    "vorin", "Cięcie w %1 filmu: film ma tu o %2 więcej niż napisy, więc następne %3 idą o tyle później.");
inline constexpr char kFoundCutEarlier[] = QT_TRANSLATE_NOOP(
    "vorin", "Cięcie w %1 filmu: filmowi brakuje tu %2 z napisów, więc następne %3 idą o tyle wcześniej.");
inline constexpr char kFoundScore[] = QT_TRANSLATE_NOOP("vorin", "Zgodność: %1% czasu napisów przypada na mowę.");
inline constexpr char kFoundScoreReference[] =
    QT_TRANSLATE_NOOP("vorin", "Zgodność: %1% czasu napisów przypada na napisy wzorcowe.");
inline constexpr char kFoundApply[] =
    QT_TRANSLATE_NOOP("vorin", "OK zmienia czasy w tekście; wynik zapisuje się jak zwykle.");
// Lengths and times in those lines.
inline constexpr char kHoursShort[] = QT_TRANSLATE_NOOP("vorin", "%1 godz.");
inline constexpr char kMinutesShort[] = QT_TRANSLATE_NOOP("vorin", "%1 min");
inline constexpr char kSecondsShort[] = QT_TRANSLATE_NOOP("vorin", "%1 s");
inline constexpr char kSubtitlesOne[] = QT_TRANSLATE_NOOP("vorin", "%1 napis");
inline constexpr char kSubtitlesFew[] = QT_TRANSLATE_NOOP("vorin", "%1 napisy");  // 2-4, 22-24, ... but not 12-14
inline constexpr char kSubtitlesMany[] = QT_TRANSLATE_NOOP("vorin", "%1 napisów");
// Why nothing was fitted; the page stays as it was.
inline constexpr char kAutoSyncNoFile[] =
    QT_TRANSLATE_NOOP("vorin", "  Wybierz film albo plik z napisami wzorcowymi!!!  ");
inline constexpr const char* kAutoSyncNoCues = messages::kAutoSyncNoCues;
inline constexpr const char* kAutoSyncNoSpeech = messages::kAutoSyncNoSpeech;
inline constexpr const char* kAutoSyncNoReferenceCues = messages::kAutoSyncNoReferenceCues;
inline constexpr const char* kAutoSyncUnclear = messages::kAutoSyncUnclear;
inline constexpr const char* kAutoSyncUnclearReference = messages::kAutoSyncUnclearReference;
inline constexpr char kAutoSyncTooFar[] =
    QT_TRANSLATE_NOOP("vorin", "Napisy pasowałyby dopiero po przesunięciu o ponad 10 minut.");
inline constexpr char kAutoSyncRefused[] = QT_TRANSLATE_NOOP("vorin", "  Nie można dopasować napisów!!!  ");
inline constexpr char kAutoSyncFilmFailed[] = QT_TRANSLATE_NOOP("vorin", "  Nie można odczytać dźwięku filmu!!!  ");
inline constexpr char kAutoSyncRateNeeded[] =
    QT_TRANSLATE_NOOP("vorin", "Film nie podaje liczby klatek na sekundę, a napisy MDVD bez niej nie mają czasów.");

// Our own: the batch conversion of the Convert page, many files to one format.
inline constexpr char kBatchAction[] = QT_TRANSLATE_NOOP("vorin", "&Wiele plików...");
inline constexpr char kBatchHeading[] = QT_TRANSLATE_NOOP("vorin", "Konwersja wielu plików:");
inline constexpr char kBatchAddFiles[] = QT_TRANSLATE_NOOP("vorin", "Dodaj &pliki…");
inline constexpr char kBatchAddFolder[] = QT_TRANSLATE_NOOP("vorin", "Dodaj &folder…");
inline constexpr char kBatchRemove[] = QT_TRANSLATE_NOOP("vorin", "&Usuń z listy");
inline constexpr char kBatchTargetCaption[] = QT_TRANSLATE_NOOP("vorin", "Format &docelowy:");
inline constexpr char kBatchRateCaption[] = QT_TRANSLATE_NOOP("vorin", "Kl&atek/s:");
inline constexpr char kBatchRateHint[] = QT_TRANSLATE_NOOP(
    "vorin", "Potrzebna przy konwersji z klatek MDVD i do nich; pusta: plik MDVD z wierszem klatek podaje ją sam.");
inline constexpr char kBatchBeside[] = QT_TRANSLATE_NOOP("vorin", "Zapisz o&bok plików źródłowych");
inline constexpr char kBatchIntoFolder[] = QT_TRANSLATE_NOOP("vorin", "Zapisz w f&olderze:");
inline constexpr char kBatchBrowse[] = QT_TRANSLATE_NOOP("vorin", "&Wybierz…");
inline constexpr char kBatchNameRule[] =
    QT_TRANSLATE_NOOP("vorin", "Zajęta nazwa dostaje numer: „film (2).srt”; żaden plik nie jest zastępowany.");
inline constexpr char kBatchOpenTitle[] = QT_TRANSLATE_NOOP("vorin", "Wybierz pliki z podpisami");
inline constexpr char kBatchFolderTitle[] = QT_TRANSLATE_NOOP("vorin", "Wybierz folder");
inline constexpr char kBatchFile[] = QT_TRANSLATE_NOOP("vorin", "Plik %1 z %2: %3");
inline constexpr char kBatchStopping[] = QT_TRANSLATE_NOOP("vorin", "Przerywanie po bieżącym pliku…");
inline constexpr char kBatchSummary[] = QT_TRANSLATE_NOOP("vorin", "Przekonwertowano plików: %1 z %2.");
inline constexpr char kBatchDone[] = QT_TRANSLATE_NOOP("vorin", "%1 → %2");
inline constexpr char kBatchRefused[] = QT_TRANSLATE_NOOP("vorin", "%1: %2");
inline constexpr char kBatchFindings[] = QT_TRANSLATE_NOOP("vorin", "uwagi do czasów: %1");
inline constexpr char kBatchRateNeeded[] =
    QT_TRANSLATE_NOOP("vorin", "Potrzebna jest liczba klatek na sekundę filmu: wpisz ją w polu „Klatek/s”.");
inline constexpr char kBatchCancelled[] = QT_TRANSLATE_NOOP("vorin", "przerwano, nic nie zapisano.");
inline constexpr char kBatchNoFiles[] = QT_TRANSLATE_NOOP("vorin", "  Dodaj pliki do konwersji!!!  ");
inline constexpr char kBatchNoFolder[] = QT_TRANSLATE_NOOP("vorin", "  Wybierz istniejący folder na wyniki!!!  ");

// The time offset panel.
inline constexpr char kShiftHeading[] = QT_TRANSLATE_NOOP("vorin", "Podaj przesunięcie czasowe:");
inline constexpr char kAdd[] = QT_TRANSLATE_NOOP("vorin", "Dodaj");
inline constexpr char kSubtract[] = QT_TRANSLATE_NOOP("vorin", "Odejmij");
inline constexpr char kHoursCaption[] = QT_TRANSLATE_NOOP("vorin", "godzina");
inline constexpr char kMinutesCaption[] = QT_TRANSLATE_NOOP("vorin", "minuta");
inline constexpr char kSecondsCaption[] = QT_TRANSLATE_NOOP("vorin", "sekunda");
inline constexpr char kColon[] = ":";
inline constexpr char kComma[] = ",";
inline constexpr char kTwoZeros[] = "00";
inline constexpr char kThreeZeros[] = "000";

// The part-count panel.
inline constexpr char kPartCountHeading[] =
    QT_TRANSLATE_NOOP("vorin", "Na ile części chcesz podzielić/scalić plik(i) ?");
inline constexpr const char* kPartCounts[] = {"    1", "    2", "    3", "    4", "    5",
                                              "    6", "    7", "    8", "    9"};

// Headings of the part grids.
inline constexpr char kGridLp[] = QT_TRANSLATE_NOOP("vorin", " Lp.");
inline constexpr char kGridSourceName[] = QT_TRANSLATE_NOOP("vorin", " Nazwa pliku źródłowego");
inline constexpr char kGridTargetName[] = QT_TRANSLATE_NOOP("vorin", " Nazwa pliku docelowego");
inline constexpr char kGridDuration[] = QT_TRANSLATE_NOOP("vorin", " Czas filmu");
inline constexpr char kGridFrames[] = QT_TRANSLATE_NOOP("vorin", " Ilość klatek");
inline constexpr char kGridRate[] = QT_TRANSLATE_NOOP("vorin", " Klatki/sek");
inline constexpr char kGridNone[] = "  ---";

// File dialogs. Filters are "description|patterns" pairs, patterns split by ";".
inline constexpr char kOpenSubtitlesTitle[] = QT_TRANSLATE_NOOP("vorin", "Otwórz plik z podpisami");
inline constexpr char kOpenNextPartTitle[] = QT_TRANSLATE_NOOP("vorin", "Otwórz plik z kolejną częścią podpisów");
inline constexpr char kOpenVideoTitle[] = QT_TRANSLATE_NOOP("vorin", "Otwórz plik filmowy");
inline constexpr char kSaveSubtitlesTitle[] = QT_TRANSLATE_NOOP("vorin", "Zapisz plik z podpisami");
inline constexpr char kSaveJoinedTitle[] = QT_TRANSLATE_NOOP("vorin", "Zapisz scalony plik z podpisami");
// The title of a part's save dialog is "Zapisz " P " część podpisów", the last
// part's "Zapisz ostatnią " P " część podpisów", P the number of the file.
inline constexpr char kSavePartBefore[] = QT_TRANSLATE_NOOP("vorin", "Zapisz ");
inline constexpr char kSaveLastPartBefore[] = QT_TRANSLATE_NOOP("vorin", "Zapisz ostatnią ");
inline constexpr char kSavePartAfter[] = QT_TRANSLATE_NOOP("vorin", " część podpisów");
inline constexpr char kSubtitlesFilter[] = QT_TRANSLATE_NOOP(
    "vorin",
    "Podpisy MDVD, TM (*.txt) SR (*.srt)|*.TXT;*.SRT|Podpisy WebVTT, ASS/SSA (*.vtt *.ass *.ssa)|*.vtt;*.ass;*.ssa");
inline constexpr char kSaveFilter[] = QT_TRANSLATE_NOOP("vorin", "Podpisy (*.txt)|*.txt");
inline constexpr char kSaveInitialFilter[] = QT_TRANSLATE_NOOP("vorin", "Plik z podpisami (*.txt)|*.txt");
// A format with a filter of its own offers it for its results: its row in
// the format table (core/format/Format.h) holds it.
inline constexpr char kVideoFilter[] = QT_TRANSLATE_NOOP("vorin", "Pliki filmowe AVI (*.avi)|*.avi");

// Messages.
inline constexpr SharedMessage kUnknownFormat{messages::kUnknownFormat};
inline constexpr SharedMessage kBadValue{messages::kBadValue};
inline constexpr SharedMessage kBadOffset{messages::kBadOffset};
inline constexpr SharedMessage kOtherFormat{messages::kOtherFormat};

// Our own texts: the program never had words for these.
inline constexpr char kErrorTitle[] = QT_TRANSLATE_NOOP("vorin", "Błąd");
inline constexpr char kWarningTitle[] = QT_TRANSLATE_NOOP("vorin", "Uwaga");
inline constexpr char kReadFailed[] = QT_TRANSLATE_NOOP("vorin", "  Nie można odczytać pliku!!!  ");
inline constexpr char kWriteFailed[] = QT_TRANSLATE_NOOP("vorin", "  Nie można zapisać pliku!!!  ");
// Any operation that runs out of memory ends with this; its page is as it was.
inline constexpr char kOutOfMemory[] = QT_TRANSLATE_NOOP("vorin", "  Za mało pamięci!!!  ");
inline constexpr char kOutOfMemoryDetail[] =
    QT_TRANSLATE_NOOP("vorin", "Operacja została przerwana; strona jest taka jak przed nią.");
inline constexpr char kVideoFailed[] = QT_TRANSLATE_NOOP("vorin", "  Nie można odczytać danych z pliku filmowego!!!  ");
inline constexpr char kRepairRefused[] = QT_TRANSLATE_NOOP("vorin", "  Nie można naprawić kodowania!!!  ");
// A file dropped while a panel waits for its numbers.
inline constexpr char kDropWhilePanelUp[] =
    QT_TRANSLATE_NOOP("vorin", "  Najpierw zatwierdź albo anuluj wprowadzane dane, potem upuść plik!!!  ");

// The encoding entries of the text views' context menus; the first is also
// the views' accessible description.
inline constexpr char kEncodingOfText[] = QT_TRANSLATE_NOOP("vorin", "Kodowanie: %1");
inline constexpr char kNeverDoubleEncoded[] =
    QT_TRANSLATE_NOOP("vorin", "Tekst nie jest zakodowany podwójnie: nie ma czego naprawiać.");
inline constexpr char kEncodingDoubled[] = QT_TRANSLATE_NOOP("vorin", "Kodowanie: %1, tekst zakodowany podwójnie");
inline constexpr char kSaveEncodingMenu[] = QT_TRANSLATE_NOOP("vorin", "Zapisuj w kodowaniu");
inline constexpr char kSaveAsRead[] = QT_TRANSLATE_NOOP("vorin", "Takim, jak odczytano");
inline constexpr char kUtf8WithMark[] = QT_TRANSLATE_NOOP("vorin", "UTF-8 z BOM");
inline constexpr char kUtf16LEWithMark[] = QT_TRANSLATE_NOOP("vorin", "UTF-16 LE z BOM");
inline constexpr char kRepairDoubleEncoding[] = QT_TRANSLATE_NOOP("vorin", "Napraw podwójne kodowanie");

// Accessible names of the fields, views, grids and lists: the caption's text
// without "&" and ":" where there is a caption, a short name of ours otherwise.
inline constexpr char kNameSourceView[] = QT_TRANSLATE_NOOP("vorin", "Plik źródłowy");
inline constexpr char kNameResultView[] = QT_TRANSLATE_NOOP("vorin", "Wynik konwersji");
inline constexpr char kNameCorrectionView[] = QT_TRANSLATE_NOOP("vorin", "Tekst podpisów");
inline constexpr char kNameSourceGrid[] = QT_TRANSLATE_NOOP("vorin", "Części źródłowe");
inline constexpr char kNameTargetGrid[] = QT_TRANSLATE_NOOP("vorin", "Części docelowe");
inline constexpr char kNameRate[] = QT_TRANSLATE_NOOP("vorin", "Klatki/sek");
inline constexpr char kNameDuration[] = QT_TRANSLATE_NOOP("vorin", "Czas trwania [ms]");
inline constexpr char kNameFrames[] = QT_TRANSLATE_NOOP("vorin", "Liczba klatek");
inline constexpr char kNameHours[] = QT_TRANSLATE_NOOP("vorin", "godzina");
inline constexpr char kNameMinutes[] = QT_TRANSLATE_NOOP("vorin", "minuta");
inline constexpr char kNameSeconds[] = QT_TRANSLATE_NOOP("vorin", "sekunda");
inline constexpr char kNameMilliseconds[] = QT_TRANSLATE_NOOP("vorin", "milisekundy");
inline constexpr char kNameDirection[] = QT_TRANSLATE_NOOP("vorin", "Dodaj lub odejmij");
inline constexpr char kNamePartCount[] = QT_TRANSLATE_NOOP("vorin", "Liczba części docelowych");
inline constexpr char kNameProgress[] = QT_TRANSLATE_NOOP("vorin", "Postęp");
inline constexpr char kNamePages[] = QT_TRANSLATE_NOOP("vorin", "Strony programu");
inline constexpr char kNameMovieDataPanel[] = QT_TRANSLATE_NOOP("vorin", "Dane filmu");
inline constexpr char kNameRateEvidence[] = QT_TRANSLATE_NOOP("vorin", "Czas przy tej liczbie klatek");
inline constexpr char kNameShiftPanel[] = QT_TRANSLATE_NOOP("vorin", "Przesunięcie czasowe");
inline constexpr char kNameRetimePanel[] = QT_TRANSLATE_NOOP("vorin", "Zmiana liczby klatek");
inline constexpr char kNameRetimeFrom[] = QT_TRANSLATE_NOOP("vorin", "Było klatek na sekundę");
inline constexpr char kNameRetimeTo[] = QT_TRANSLATE_NOOP("vorin", "Ma być klatek na sekundę");
inline constexpr char kNameSyncPanel[] = QT_TRANSLATE_NOOP("vorin", "Synchronizacja");
inline constexpr char kNameSyncFirst[] = QT_TRANSLATE_NOOP("vorin", "Numer pierwszego podpisu");
inline constexpr char kNameSyncSecond[] = QT_TRANSLATE_NOOP("vorin", "Numer drugiego podpisu");
inline constexpr char kNameSyncFirstTime[] = QT_TRANSLATE_NOOP("vorin", "Czas pierwszego podpisu: ");
inline constexpr char kNameSyncSecondTime[] = QT_TRANSLATE_NOOP("vorin", "Czas drugiego podpisu: ");
inline constexpr char kNamePartCountPanel[] = QT_TRANSLATE_NOOP("vorin", "Liczba części");
inline constexpr char kNameCheckPanel[] = QT_TRANSLATE_NOOP("vorin", "Sprawdzenie czasów");
inline constexpr char kNameCheckList[] = QT_TRANSLATE_NOOP("vorin", "Uwagi do czasów");
inline constexpr char kNameCheckMinDuration[] = QT_TRANSLATE_NOOP("vorin", "Najkrótszy czas podpisu w milisekundach");
inline constexpr char kNameCheckMaxCps[] = QT_TRANSLATE_NOOP("vorin", "Najwięcej znaków na sekundę");
inline constexpr char kNameCheckMaxLine[] = QT_TRANSLATE_NOOP("vorin", "Najwięcej znaków w wierszu");
inline constexpr char kNameConversionNote[] = QT_TRANSLATE_NOOP("vorin", "Uwagi do wyniku");
inline constexpr char kNameBatchPanel[] = QT_TRANSLATE_NOOP("vorin", "Konwersja wielu plików");
inline constexpr char kNameBatchFiles[] = QT_TRANSLATE_NOOP("vorin", "Pliki do konwersji");
inline constexpr char kNameBatchTarget[] = QT_TRANSLATE_NOOP("vorin", "Format docelowy");
inline constexpr char kNameBatchRate[] = QT_TRANSLATE_NOOP("vorin", "Klatek na sekundę");
inline constexpr char kNameBatchFolder[] = QT_TRANSLATE_NOOP("vorin", "Folder na wyniki");
inline constexpr char kNameBatchProgress[] = QT_TRANSLATE_NOOP("vorin", "Postęp bieżącego pliku");
inline constexpr char kNameBatchResults[] = QT_TRANSLATE_NOOP("vorin", "Wyniki konwersji");
inline constexpr char kNameAutoSyncPanel[] = QT_TRANSLATE_NOOP("vorin", "Synchronizacja automatyczna");
inline constexpr char kNameAutoSyncSource[] = QT_TRANSLATE_NOOP("vorin", "Film lub napisy wzorcowe");
inline constexpr char kNameAutoSyncProgress[] = QT_TRANSLATE_NOOP("vorin", "Postęp odczytu dźwięku");
inline constexpr char kNameAutoSyncFound[] = QT_TRANSLATE_NOOP("vorin", "Co znaleziono");

}  // namespace vorin::texts
