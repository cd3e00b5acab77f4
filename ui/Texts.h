#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Every caption, title, filter and message the window shows, spelt exactly as
// the program has always shown them: blanks, "&" accelerators and "&&" included,
// but with three old typos mended ("pilk", "częśćią", "podziellić"). The strings
// are UTF-8; Tx() turns one into a QString.

#include <QString>

#include "Version.h"

namespace vorin::texts {

inline QString Tx(const char* text) { return QString::fromUtf8(text); }

// The window and its surface.
inline constexpr char kWindowCaption[] = "Vorin " VORIN_VERSION;
inline constexpr char kAlternativesHint[] = "Klawisz dostępu do innych funkcji";
inline constexpr char kProductLabel[] = "Konwerter && Edytor Podpisów";
inline constexpr char kFormatsLabel[] = "(SUB,TM,MDVD)";
inline constexpr char kVersionLabel[] = "v 1.0 2001-04-01";

// The tabs of the page control.
inline constexpr char kConvertTab[] = "Ko&nwertuj";
inline constexpr char kJoinSplitTab[] = "Połąc&z / Podziel";
inline constexpr char kCorrectionTab[] = "Ko&rekcja Czasu";

// Captions of the action buttons.
inline constexpr char kOpen[] = "&Otwórz";
inline constexpr char kConversionTM[] = "Konwersja-&TM";
inline constexpr char kConversionMDVD[] = "Konwersja-&MDVD";
inline constexpr char kConvertMDVD[] = "Konwertuj &MDVD";
// Our own: the program converted to TM and MDVD only.
inline constexpr char kConversionSR[] = "Konwersja-&SR";
inline constexpr char kConversionMPL2[] = "Konwersja-M&PL2";
inline constexpr char kSaveA[] = "Z&apisz";  // accelerator A: the main action and most alternatives
inline constexpr char kSaveZ[] = "&Zapisz";  // accelerator Z: the first alternative once parts are saved
inline constexpr char kSplitJoin[] = "&Podziel/Scal";
inline constexpr char kAddSubtract[] = "&Dodaj/Odejmij";
inline constexpr char kAddPart[] = "&Dodaj część";
inline constexpr char kOpenPart1[] = "&Otwórz część 1";

// The action buttons' context menu.
inline constexpr char kMenuOpen[] = "Otwórz";
inline constexpr char kMenuTest1[] = "Test1";
inline constexpr char kMenuTest2[] = "Test2";

// The movie data panel.
inline constexpr char kDurationCaption[] = "C&zas trwania [ms]:";
inline constexpr char kFramesCaption[] = "L&iczba klatek:";
inline constexpr char kRateCaption[] = "K&latki/sek:";
inline constexpr char kOk[] = "O&K";
inline constexpr char kCancel[] = "A&nuluj";
inline constexpr char kReadVideoData[] = "O&dczyt danych z pliku filmowego";
inline constexpr char kFrameRateDefault[] = "     25";
inline constexpr char kPartDataUnknown[] = "     ??";
// What the typed frame rate gives (our own wording): the time of the text's
// last subtitle at that rate, and a measured video's running time beside it,
// so that a wrong rate shows as a film minutes too long.
inline constexpr char kEvidenceLastSubtitle[] = "Ostatni podpis: ";
inline constexpr char kEvidenceVideo[] = "Film: ";
inline constexpr char kEvidenceNoRate[] = "?";
inline constexpr char kHeadingConvertRate[] = "Podaj dane filmu - \"właściciela podpisów\"";
inline constexpr char kHeadingSourcePartBefore[] = "Podaj dane dotyczące źródłowej ";
inline constexpr char kHeadingTargetPartBefore[] = "Podaj dane dotyczące docelowej ";
inline constexpr char kHeadingPartAfter[] = " części filmu:";
inline constexpr char kHeadingCorrectionRate[] = "Podaj dane dotyczące filmu:";

// The Correction page's frame-rate change and two-point synchronisation (our
// own wording: the program only shifted). The change answers to Alt+K, as
// Alt+Z is the Join/split tab's.
inline constexpr char kRetimeAction[] = "Zmiana &klatek/s";
inline constexpr char kSyncAction[] = "&Synchronizacja";
inline constexpr char kRetimeHeading[] = "Zmiana liczby klatek na sekundę:";
inline constexpr char kRetimeFromCaption[] = "&Było klatek/sek:";
inline constexpr char kRetimeToCaption[] = "&Ma być klatek/sek:";
inline constexpr char kRetimeHint[] = "MDVD: czasy zostają. TM, SR, MPL2: film szybszy lub wolniejszy.";
inline constexpr const char* kCommonRates[] = {"23.976", "24", "25", "29.97", "30", "50", "59.94", "60"};
inline constexpr char kSyncHeading[] = "Podaj dwa podpisy i ich nowe czasy:";
inline constexpr char kSyncFirstCaption[] = "&1. podpis nr";
inline constexpr char kSyncSecondCaption[] = "&2. podpis nr";
inline constexpr char kSyncHint[] = "Kliknięcie wiersza w tekście wpisuje numer jego podpisu.";
inline constexpr char kSameSubtitle[] = "  Oba punkty wskazują ten sam podpis!!!  ";
inline constexpr char kEqualTimes[] = "  Oba podpisy zaczynają się w tym samym czasie!!!  ";
inline constexpr char kNoSuchSubtitle[] = "  Nie ma podpisu o takim numerze!!!  ";

// The time offset panel.
inline constexpr char kShiftHeading[] = "Podaj przesunięcie czasowe:";
inline constexpr char kAdd[] = "Dodaj";
inline constexpr char kSubtract[] = "Odejmij";
inline constexpr char kHoursCaption[] = "godzina";
inline constexpr char kMinutesCaption[] = "minuta";
inline constexpr char kSecondsCaption[] = "sekunda";
inline constexpr char kColon[] = ":";
inline constexpr char kComma[] = ",";
inline constexpr char kTwoZeros[] = "00";
inline constexpr char kThreeZeros[] = "000";

// The part-count panel.
inline constexpr char kPartCountHeading[] = "Na ile części chcesz podzielić/scalić plik(i) ?";
inline constexpr const char* kPartCounts[] = {"    1", "    2", "    3", "    4", "    5",
                                              "    6", "    7", "    8", "    9"};

// Headings of the part grids.
inline constexpr char kGridLp[] = " Lp.";
inline constexpr char kGridSourceName[] = " Nazwa pliku źródłowego";
inline constexpr char kGridTargetName[] = " Nazwa pliku docelowego";
inline constexpr char kGridDuration[] = " Czas filmu";
inline constexpr char kGridFrames[] = " Ilość klatek";
inline constexpr char kGridRate[] = " Klatki/sek";
inline constexpr char kGridNone[] = "  ---";

// File dialogs. Filters are "description|patterns" pairs, patterns split by ";".
inline constexpr char kOpenSubtitlesTitle[] = "Otwórz plik z podpisami";
inline constexpr char kOpenNextPartTitle[] = "Otwórz plik z kolejną częścią podpisów";
inline constexpr char kOpenVideoTitle[] = "Otwórz plik filmowy";
inline constexpr char kSaveSubtitlesTitle[] = "Zapisz plik z podpisami";
inline constexpr char kSaveJoinedTitle[] = "Zapisz scalony plik z podpisami";
// The title of a part's save dialog is "Zapisz " P " część podpisów", the last
// part's "Zapisz ostatnią " P " część podpisów", P the number of the file.
inline constexpr char kSavePartBefore[] = "Zapisz ";
inline constexpr char kSaveLastPartBefore[] = "Zapisz ostatnią ";
inline constexpr char kSavePartAfter[] = " część podpisów";
inline constexpr char kSubtitlesFilter[] = "Podpisy MDVD, TM (*.txt) SR (*.srt)|*.TXT;*.SRT";
inline constexpr char kSaveFilter[] = "Podpisy (*.txt)|*.txt";
inline constexpr char kSaveInitialFilter[] = "Plik z podpisami (*.txt)|*.txt";
// A format with a filter of its own offers it for its results: its row in
// the format table (core/format/Format.h) holds it.
inline constexpr char kVideoFilter[] = "Pliki filmowe AVI (*.avi)|*.avi";

// Messages.
inline constexpr char kUnknownFormat[] = "  Nie znany format pliku!!!  ";
inline constexpr char kBadValue[] = "  Została wprowadzona niepoprawna wartość!!!  ";
inline constexpr char kBadOffset[] = "  Wprowadzono niepoprawne wartości!!!  ";
inline constexpr char kOtherFormat[] = "  Plik jest w innym formacie!!!  ";

// Our own texts: the program never had words for these.
inline constexpr char kErrorTitle[] = "Błąd";
inline constexpr char kWarningTitle[] = "Uwaga";
inline constexpr char kReadFailed[] = "  Nie można odczytać pliku!!!  ";
inline constexpr char kWriteFailed[] = "  Nie można zapisać pliku!!!  ";
// Any operation that runs out of memory ends with this; its page is as it was.
inline constexpr char kOutOfMemory[] = "  Za mało pamięci!!!  ";
inline constexpr char kOutOfMemoryDetail[] = "Operacja została przerwana; strona jest taka jak przed nią.";
inline constexpr char kVideoFailed[] = "  Nie można odczytać danych z pliku filmowego!!!  ";
inline constexpr char kRepairRefused[] = "  Nie można naprawić kodowania!!!  ";
// A file dropped while a panel waits for its numbers.
inline constexpr char kDropWhilePanelUp[] = "  Najpierw zatwierdź albo anuluj wprowadzane dane, potem upuść plik!!!  ";

// The encoding entries of the text views' context menus; the first is also
// the views' accessible description.
inline constexpr char kEncodingOfText[] = "Kodowanie: %1";
inline constexpr char kEncodingDoubled[] = "Kodowanie: %1, tekst zakodowany podwójnie";
inline constexpr char kSaveEncodingMenu[] = "Zapisuj w kodowaniu";
inline constexpr char kSaveAsRead[] = "Takim, jak odczytano";
inline constexpr char kUtf8WithMark[] = "UTF-8 z BOM";
inline constexpr char kUtf16LEWithMark[] = "UTF-16 LE z BOM";
inline constexpr char kRepairDoubleEncoding[] = "Napraw podwójne kodowanie";

// Accessible names of the fields, views, grids and lists: the caption's text
// without "&" and ":" where there is a caption, a short name of ours otherwise.
inline constexpr char kNameSourceView[] = "Plik źródłowy";
inline constexpr char kNameResultView[] = "Wynik konwersji";
inline constexpr char kNameCorrectionView[] = "Tekst podpisów";
inline constexpr char kNameSourceGrid[] = "Części źródłowe";
inline constexpr char kNameTargetGrid[] = "Części docelowe";
inline constexpr char kNameRate[] = "Klatki/sek";
inline constexpr char kNameDuration[] = "Czas trwania [ms]";
inline constexpr char kNameFrames[] = "Liczba klatek";
inline constexpr char kNameHours[] = "godzina";
inline constexpr char kNameMinutes[] = "minuta";
inline constexpr char kNameSeconds[] = "sekunda";
inline constexpr char kNameMilliseconds[] = "milisekundy";
inline constexpr char kNameDirection[] = "Dodaj lub odejmij";
inline constexpr char kNamePartCount[] = "Liczba części docelowych";
inline constexpr char kNameProgress[] = "Postęp";
inline constexpr char kNamePages[] = "Strony programu";
inline constexpr char kNameMovieDataPanel[] = "Dane filmu";
inline constexpr char kNameRateEvidence[] = "Czas przy tej liczbie klatek";
inline constexpr char kNameShiftPanel[] = "Przesunięcie czasowe";
inline constexpr char kNameRetimePanel[] = "Zmiana liczby klatek";
inline constexpr char kNameRetimeFrom[] = "Było klatek na sekundę";
inline constexpr char kNameRetimeTo[] = "Ma być klatek na sekundę";
inline constexpr char kNameSyncPanel[] = "Synchronizacja";
inline constexpr char kNameSyncFirst[] = "Numer pierwszego podpisu";
inline constexpr char kNameSyncSecond[] = "Numer drugiego podpisu";
inline constexpr char kNameSyncFirstTime[] = "Czas pierwszego podpisu: ";
inline constexpr char kNameSyncSecondTime[] = "Czas drugiego podpisu: ";
inline constexpr char kNamePartCountPanel[] = "Liczba części";

}  // namespace vorin::texts
