#pragma once
// Every caption, title, filter and message the window shows, spelt exactly as
// the program has always shown them: blanks, "&" accelerators and "&&" included.
// The strings are UTF-8; Tx() turns one into a QString.

#include <QString>

namespace vorin::texts {

inline QString Tx(const char* text) { return QString::fromUtf8(text); }

// The window and its surface.
inline constexpr char kWindowCaption[] = "Vorin 1.0.beta1";
inline constexpr char kSpeedButtonHint[] = "Klawisz dostępu do innych funkcji";
inline constexpr char kLabel8[] = "Konwerter && Edytor Podpisów";
inline constexpr char kLabel1[] = "(SUB,TM,MDVD)";
inline constexpr char kLabel7[] = "v 1.0 2001-04-01";

// The pages of Stronnik.
inline constexpr char kKonwertujCaption[] = "Ko&nwertuj";
inline constexpr char kPolaczCaption[] = "Połąc&z / Podziel";
inline constexpr char kKorekcjaCaption[] = "Ko&rekcja Czasu";

// Captions of the action buttons.
inline constexpr char kOtworz[] = "&Otwórz";
inline constexpr char kKonwersjaTM[] = "Konwersja-&TM";
inline constexpr char kKonwersjaMDVD[] = "Konwersja-&MDVD";
inline constexpr char kKonwertujMDVD[] = "Konwertuj &MDVD";
inline constexpr char kZapiszA[] = "Z&apisz";      // accelerator A: Navi and most alternatives
inline constexpr char kZapiszZ[] = "&Zapisz";      // accelerator Z: Navi1 in Join/split state 3
inline constexpr char kPodzielScal[] = "&Podziel/Scal";
inline constexpr char kDodajOdejmij[] = "&Dodaj/Odejmij";
inline constexpr char kDodajCzesc[] = "&Dodaj część";
inline constexpr char kOtworzCzesc1[] = "&Otwórz część 1";

// The context menu PopupMenu1.
inline constexpr char kMenuOtworz[] = "Otwórz";
inline constexpr char kMenuTest1[] = "Test1";
inline constexpr char kMenuTest2[] = "Test2";

// Movie data panel DanePan.
inline constexpr char kLabel2[] = "C&zas trwania [ms]:";
inline constexpr char kLabel3[] = "L&iczba klatek:";
inline constexpr char kLabel4[] = "K&latki/sek:";
inline constexpr char kOk[] = "O&K";
inline constexpr char kAnuluj[] = "A&nuluj";
inline constexpr char kWezDane[] = "O&dczyt danych z pliku filmowego";
inline constexpr char kFrameRateDefault[] = "     25";
inline constexpr char kPartDataUnknown[] = "     ??";
inline constexpr char kHeadingConvertRate[] = "Podaj dane filmu - \"właściciela podpisów\"";
inline constexpr char kHeadingSourcePartBefore[] = "Podaj dane dotyczące źródłowej ";
inline constexpr char kHeadingTargetPartBefore[] = "Podaj dane dotyczące docelowej ";
inline constexpr char kHeadingPartAfter[] = " części filmu:";
inline constexpr char kHeadingCorrectionRate[] = "Podaj dane dotyczące filmu:";

// Time offset panel Panel1.
inline constexpr char kLabel9[] = "Podaj przesunięcie czasowe:";
inline constexpr char kDodaj[] = "Dodaj";
inline constexpr char kOdejmij[] = "Odejmij";
inline constexpr char kLabel13[] = "godzina";
inline constexpr char kLabel15[] = "minuta";
inline constexpr char kLabel14[] = "sekunda";
inline constexpr char kColon[] = ":";
inline constexpr char kComma[] = ",";
inline constexpr char kTwoZeros[] = "00";
inline constexpr char kThreeZeros[] = "000";

// Part-count panel Panel2.
inline constexpr char kLabel16[] = "Na ile części chcesz podziellić/scalić plik(i) ?";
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
inline constexpr char kOpenNextPartTitle[] = "Otwórz plik z kolejną częśćią podpisów";
inline constexpr char kOpenVideoTitle[] = "Otwórz plik filmowy";
inline constexpr char kSaveSubtitlesTitle[] = "Zapisz plik z podpisami";
inline constexpr char kSaveJoinedTitle[] = "Zapisz scalony pilk z podpisami";
// The title of a part's save dialog is "Zapisz " P " część podpisów", the last
// part's "Zapisz ostatnią " P " część podpisów", P the number of the file.
inline constexpr char kSavePartBefore[] = "Zapisz ";
inline constexpr char kSaveLastPartBefore[] = "Zapisz ostatnią ";
inline constexpr char kSavePartAfter[] = " część podpisów";
inline constexpr char kSubtitlesFilter[] = "Podpisy MDVD, TM (*.txt) SR (*.srt)|*.TXT;*.SRT";
inline constexpr char kSaveFilter[] = "Podpisy (*.txt)|*.txt";
inline constexpr char kSaveInitialFilter[] = "Plik z podpisami (*.txt)|*.txt";
inline constexpr char kVideoFilter[] = "Pliki filmowe AVI (*.avi)|*.avi";
inline constexpr char kSaveDefaultSuffix[] = "txt";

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
inline constexpr char kVideoFailed[] = "  Nie można odczytać danych z pliku filmowego!!!  ";

// Accessible names of the fields, views, grids and lists: the caption's text
// without "&" and ":" where there is a caption, a short name of ours otherwise.
inline constexpr char kNameEdit1[] = "Plik źródłowy";
inline constexpr char kNameEdit2[] = "Wynik konwersji";
inline constexpr char kNameEdit3[] = "Tekst podpisów";
inline constexpr char kNameSGridWej[] = "Części źródłowe";
inline constexpr char kNameSGridWyj[] = "Części docelowe";
inline constexpr char kNameEdit4[] = "Klatki/sek";
inline constexpr char kNameEdit5[] = "Czas trwania [ms]";
inline constexpr char kNameEdit6[] = "Liczba klatek";
inline constexpr char kNameEdit7[] = "godzina";
inline constexpr char kNameEdit8[] = "minuta";
inline constexpr char kNameEdit9[] = "sekunda";
inline constexpr char kNameEdit10[] = "milisekundy";
inline constexpr char kNameComboBox1[] = "Dodaj lub odejmij";
inline constexpr char kNameComboBox2[] = "Liczba części docelowych";
inline constexpr char kNamePost[] = "Postęp";
inline constexpr char kNameStronnik[] = "Strony programu";
inline constexpr char kNameDanePan[] = "Dane filmu";
inline constexpr char kNamePanel1[] = "Przesunięcie czasowe";
inline constexpr char kNamePanel2[] = "Liczba części";

}  // namespace vorin::texts
