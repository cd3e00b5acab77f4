#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The refusals the window and vorin-cli both give, one copy each, and the
// names of the timing check's findings: the window shows a refusal in a
// message box with blanks around it (ui/Texts.h), the command prints it as it
// is. Both take them through their translation.

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, text) text
#endif

namespace vorin::messages {

inline constexpr const char* kUnknownFormat = QT_TRANSLATE_NOOP("vorin", "Nie znany format pliku!!!");
inline constexpr const char* kOtherFormat = QT_TRANSLATE_NOOP("vorin", "Plik jest w innym formacie!!!");
// A format that is saved in UTF-8 alone (WebVTT), asked for in another encoding.
inline constexpr const char* kUtf8OnlyFormat = QT_TRANSLATE_NOOP("vorin", "format %1 zapisuje się tylko w UTF-8");
inline constexpr const char* kBadOffset = QT_TRANSLATE_NOOP("vorin", "Wprowadzono niepoprawne wartości!!!");
inline constexpr const char* kBadValue = QT_TRANSLATE_NOOP("vorin", "Została wprowadzona niepoprawna wartość!!!");
// The refusals of the two-point synchronisation.
inline constexpr const char* kSameSubtitle = QT_TRANSLATE_NOOP("vorin", "Oba punkty wskazują ten sam podpis!!!");
inline constexpr const char* kEqualTimes =
    QT_TRANSLATE_NOOP("vorin", "Oba podpisy zaczynają się w tym samym czasie!!!");
inline constexpr const char* kNoSuchSubtitle = QT_TRANSLATE_NOOP("vorin", "Nie ma podpisu o takim numerze!!!");

// The kinds of findings of the timing check, in the order of FindingKind
// (correct/Check.h).
inline constexpr const char* kFindingNames[] = {
    QT_TRANSLATE_NOOP("vorin", "nakładanie"),
    QT_TRANSLATE_NOOP("vorin", "napis w napisie"),
    QT_TRANSLATE_NOOP("vorin", "czas trwania ≤ 0"),
    QT_TRANSLATE_NOOP("vorin", "za krótki"),
    QT_TRANSLATE_NOOP("vorin", "za szybki"),
    QT_TRANSLATE_NOOP("vorin", "za długi wiersz"),
    QT_TRANSLATE_NOOP("vorin", "za dużo wierszy"),
    QT_TRANSLATE_NOOP("vorin", "poza kolejnością"),
    QT_TRANSLATE_NOOP("vorin", "pusty"),
};
// Why the automatic synchronisation fitted nothing.
inline constexpr const char* kAutoSyncNoCues = QT_TRANSLATE_NOOP("vorin", "W pliku nie ma napisów do dopasowania.");
inline constexpr const char* kAutoSyncNoSpeech = QT_TRANSLATE_NOOP("vorin", "W dźwięku filmu nie znaleziono mowy.");
inline constexpr const char* kAutoSyncNoReferenceCues = QT_TRANSLATE_NOOP("vorin", "W pliku wzorcowym nie ma napisów.");
inline constexpr const char* kAutoSyncUnclear = QT_TRANSLATE_NOOP(
    "vorin",
    "Napisy nie pasują do filmu: żadne dopasowanie nie jest wyraźnie lepsze od innych (czy to napisy tego filmu?).");
inline constexpr const char* kAutoSyncUnclearReference =
    QT_TRANSLATE_NOOP("vorin",
                      "Napisy nie pasują do pliku wzorcowego: żadne dopasowanie nie jest wyraźnie lepsze od innych "
                      "(czy to napisy tego samego filmu?).");

}  // namespace vorin::messages
