// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <new>
#include <string>

#include "Version.h"
#include "cli/Cli.h"
#include "translations/Language.h"

namespace vorin::cli {

namespace {

// One row a command: its name, its arguments as the usage line shows them,
// what it does (shown by `vorin-cli COMMAND --help`), and the function that
// runs it. The usage of the whole program is made from these rows.
struct Command {
    // Dispatch compares this with the first argument character for character, and the completion
    // scripts use it as a case label. It is never translated, so a command keeps the same name in
    // each user language.
    const char* name;
    // Read by people and by a parser: ReadTable in cli/CompletionMain.cpp splits this text at
    // spaces. "a|b" without spaces gives the values of an option, while a "|" standing alone
    // separates two flags, so the spacing and brackets of a row change what is completed.
    const char* arguments;
    // Lines are broken by hand with "\n" inside the text. The last line carries none, because
    // CommandUsage adds it.
    const char* description;
    // Gets the arguments after the command name, without the name itself, and gives back kDone,
    // kRefused or kUsage.
    int (*run)(const std::vector<std::string>&);
};

// The arguments and descriptions are written in Polish and marked for
// translation; what is printed goes through Translated().
const Command kCommands[] = {
    {"detect", QT_TRANSLATE_NOOP("vorin", "PLIK"),
     QT_TRANSLATE_NOOP(
         "vorin", "Wypisuje format pliku PLIK: MDVD, TM, SR, MPL2, VTT, ASS albo none (wtedy kończy się kodem 1)."),
     RunDetect},
    {"convert",
     QT_TRANSLATE_NOOP("vorin",
                       "--to tm|mdvd|sr|mpl2|vtt|ass [--fps KLATKI] [--keep-codes | --drop-codes] [--encoding "
                       "KODOWANIE] PLIK [-o WYNIK]"),
     QT_TRANSLATE_NOOP(
         "vorin",
         "Konwertuje PLIK do formatu TM, MDVD, SR, MPL2, WebVTT albo ASS. Tam, gdzie klatki spotykają się z czasem,\n"
         "potrzebna jest liczba klatek na sekundę --fps (przecinek działa jak kropka: 23,976).\n"
         "Kursywa, pogrubienie, podkreślenie i kolor przechodzą w zapis formatu docelowego; kod bez\n"
         "odpowiednika zostaje jako tekst (z --drop-codes jest usuwany) i jest wypisywany z numerem\n"
         "wiersza wyniku. Z --keep-codes teksty są kopiowane dosłownie, razem z kodami."),
     RunConvert},
    {"shift", QT_TRANSLATE_NOOP("vorin", "--by PRZESUNIĘCIE [--fps KLATKI] [--encoding KODOWANIE] PLIK [-o WYNIK]"),
     QT_TRANSLATE_NOOP("vorin",
                       "Przesuwa wszystkie czasy pliku PLIK o PRZESUNIĘCIE, [+|-]G:M:S[,mmm]: minus cofa, plus albo\n"
                       "brak znaku przesuwa do przodu. Pliki MDVD potrzebują też --fps."),
     RunShift},
    {"retime", QT_TRANSLATE_NOOP("vorin", "[--from KLATKI] --to KLATKI [--encoding KODOWANIE] PLIK [-o WYNIK]"),
     QT_TRANSLATE_NOOP("vorin",
                       "Zmienia liczbę klatek na sekundę z --from na --to. MDVD: każda klatka razy TO / FROM,\n"
                       "czasy podpisów zostają, a wiersz {1}{1}KLATKI podaje nową liczbę (plik, który go ma,\n"
                       "nie potrzebuje --from). TM, SR i MPL2: każdy czas razy FROM / TO (film odtwarzany\n"
                       "szybciej, np. 23,976 -> 25). Liczby od 1 do 200; zaokrąglenie raz, połówki do parzystej."),
     RunRetime},
    {"sync",
     QT_TRANSLATE_NOOP("vorin",
                       "--at N=G:M:S[,mmm] --at M=G:M:S[,mmm] [--fps KLATKI] [--encoding KODOWANIE] PLIK [-o WYNIK]"),
     QT_TRANSLATE_NOOP("vorin",
                       "Synchronizuje w dwóch punktach: podpis N zaczyna się w pierwszym czasie, podpis M w\n"
                       "drugim (podpisy liczone od 1), a wszystko pomiędzy rozciąga się równo. Czasy przed\n"
                       "zerem stają się zerem. MDVD potrzebuje --fps, chyba że zaczyna się od wiersza {1}{1}KLATKI."),
     RunSync},
    {"autosync",
     QT_TRANSLATE_NOOP("vorin",
                       "--video FILM|--ref WZÓR [--no-splits] [--fps KLATKI] [--encoding KODOWANIE] PLIK [-o WYNIK]"),
     QT_TRANSLATE_NOOP("vorin",
                       "Dopasowuje PLIK do filmu sam: do mowy w dźwięku filmu FILM albo do napisów pliku\n"
                       "wzorcowego WZÓR, który do filmu pasuje. Znajduje zmianę prędkości (23,976, 24, 25\n"
                       "kl./s), przesunięcie i, bez --no-splits, cięcia (wycięte reklamy, streszczenia), każde\n"
                       "tam, gdzie jest. Odmawia, nic nie zapisując, gdy żadne dopasowanie nie jest wyraźnie\n"
                       "lepsze od innych albo wymaga przesunięcia o ponad 10 minut. Z -o wypisuje, co znalazł.\n"
                       "MDVD bez wiersza {1}{1}KLATKI i bez --fps bierze liczbę klatek filmu."),
     RunAutoSync},
    {"join",
     QT_TRANSLATE_NOOP("vorin",
                       "--length DŁ [--length DŁ]... [--encoding KODOWANIE] PLIK1 PLIK2 [PLIK3 ...] [-o WYNIK]"),
     QT_TRANSLATE_NOOP("vorin",
                       "Łączy części filmu na jednej osi czasu: jedna opcja --length na każdy plik oprócz\n"
                       "ostatniego, w klatkach dla MDVD i w milisekundach dla TM, SR i MPL2. Części w innym\n"
                       "kodowaniu niż pierwsza są zapisywane w jej kodowaniu."),
     RunJoin},
    {"split", QT_TRANSLATE_NOOP("vorin", "[--length DŁ]... [--encoding KODOWANIE] PLIK -o WZORZEC"),
     QT_TRANSLATE_NOOP("vorin",
                       "Dzieli PLIK na części o podanych długościach i zapisuje je do plików nazwanych wzorcem\n"
                       "WZORZEC, w którym %d oznacza numer części; wypisuje nazwy zapisanych plików."),
     RunSplit},
    {"recode", QT_TRANSLATE_NOOP("vorin", "--to KODOWANIE [--repair] PLIK [-o WYNIK]"),
     QT_TRANSLATE_NOOP("vorin",
                       "Zapisuje PLIK w kodowaniu KODOWANIE. Z --repair najpierw naprawia tekst UTF-8 zakodowany\n"
                       "podwójnie (\"Å¼\" zamiast \"ż\"); wtedy --to można pominąć."),
     RunRecode},
    {"info", QT_TRANSLATE_NOOP("vorin", "PLIK"),
     QT_TRANSLATE_NOOP("vorin",
                       "Wypisuje, co program wie o pliku, po jednym klucz=wartość w wierszu: format, encoding,\n"
                       "bom, line_ends, lines, subtitles, first i last (czas pierwszego i koniec ostatniego\n"
                       "napisu; dla MDVD klatki w nawiasach klamrowych, dla MPL2 dziesiąte części sekundy\n"
                       "w kwadratowych), a dla pliku MDVD z wierszem {1}{1}KLATKI także fps."),
     RunInfo},
    {"check",
     QT_TRANSLATE_NOOP("vorin",
                       "[--repair [--sort]] [--fps KLATKI] [--min-duration MS] [--max-cps N] [--max-line N] PLIK "
                       "[-o WYNIK]"),
     QT_TRANSLATE_NOOP("vorin",
                       "Sprawdza czasy napisów PLIK: nakładanie się, napisy w napisach, czas trwania zerowy,\n"
                       "ujemny i krótszy niż --min-duration (domyślnie 1000 ms), szybkość czytania ponad --max-cps\n"
                       "znaków na sekundę (domyślnie 20), wiersze dłuższe niż --max-line znaków (domyślnie 42),\n"
                       "więcej niż dwa wiersze, napisy poza kolejnością i puste. Wypisuje wiersz na każdą uwagę\n"
                       "i liczbę uwag każdego rodzaju; kod wyjścia 0 bez uwag, 1 z uwagami. Z --repair zapisuje\n"
                       "plik z poprawionymi czasami: koniec po początku następnego napisu przesuwa się tuż przed\n"
                       "niego, za krótki napis rośnie w przerwę za nim; z --sort napisy są najpierw układane\n"
                       "według początku."),
     RunCheck},
    {"probe", QT_TRANSLATE_NOOP("vorin", "FILM"),
     QT_TRANSLATE_NOOP("vorin", "Mierzy plik filmowy FILM i wypisuje jego frames=, ms= i fps="), RunProbe},
};

// Said after the version, as the window says it.
const char kLicence[] =
    QT_TRANSLATE_NOOP("vorin",
                      "Licencja GPL-3.0-or-later: GNU General Public License, wersja 3 lub późniejsza.\n"
                      "To jest wolne oprogramowanie: wolno je zmieniać i rozpowszechniać.\n"
                      "Nie ma ŻADNEJ GWARANCJI w granicach dopuszczanych przez prawo.\n");

// Matches the whole argument, so "--helpme" is not help. Dispatch asks this of the first argument
// and again of each argument after a command name.
bool IsHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

// Prints a finished text and turns the outcome into an exit status. Nothing is appended, so the
// caller's text has to end with its own newline.
int Print(const std::string& text) {
    // fputs may only fill the stdio buffer, so a full disk or a closed pipe can go unnoticed until
    // the flush. Without the flush here the command could report kDone for help that never
    // arrived.
    if (std::fputs(text.c_str(), stdout) == EOF || !FlushStdout()) return Refuse(kStdoutFailed);
    return kDone;
}

// Builds the help of the whole program from the command table, one line a row in table order, so a
// new row shows up here without a change. The heading, each row's arguments and the closing text
// are translated separately.
std::string ProgramUsage() {
    std::string text = Translated(QT_TRANSLATE_NOOP("vorin", "Użycie:\n"));
    // With no translation the first row gives "  vorin-cli detect PLIK". The name is put in
    // untranslated, since it must be typed exactly so.
    for (const Command& command : kCommands)
        text += std::string("  vorin-cli ") + command.name + " " + Translated(command.arguments) + "\n";
    // This text repeats by hand the names in kEncodingNames and the values of kDone, kRefused and
    // kUsage. A change to those has to be made here too, and in the translations of this text.
    text += Translated(
        QT_TRANSLATE_NOOP("vorin",
                          "  vorin-cli POLECENIE --help\n"
                          "  vorin-cli --version\n"
                          "\n"
                          "Wynik trafia do pliku WYNIK (zapis bezpieczny) albo na standardowe wyjście.\n"
                          "KODOWANIE: utf-8, utf-8-bom, windows-1250, iso-8859-2, utf-16le; bez --encoding wynik\n"
                          "ma kodowanie pliku, z którego powstał.\n"
                          "Kod wyjścia: 0 gotowe, 1 plik odrzucony (powód w jednym wierszu), 2 złe użycie.\n"));
    return text;
}

// The name and the translated arguments go in as one %1, so a translation can change the words
// around them but not the command name. For detect the first line is "Użycie: vorin-cli detect
// PLIK", then come an empty line and the description.
std::string CommandUsage(const Command& command) {
    return Translated(QT_TRANSLATE_NOOP("vorin", "Użycie: vorin-cli %1"),
                      std::string(command.name) + " " + Translated(command.arguments)) +
           "\n\n" + Translated(command.description) + "\n";
}

// Decides what the command line asks for, in a fixed order: nothing given, help, version, a row of
// the table, and at last an unknown name. Each path ends in an exit status; help and version are
// handled before the table because they are not rows in it.
int Dispatch(const std::vector<std::string>& args) {
    // Has to come before args[0] is read, which an empty vector does not have. The literal has no
    // %1 to fill, so it goes to Usage as it is.
    if (args.empty()) return Usage(QT_TRANSLATE_NOOP("vorin", "brak polecenia (vorin-cli --help)"));
    const std::string& first = args[0];
    // Arguments after a leading --help or --version are not looked at: "--help sync" prints the
    // help of the whole program, while "sync --help" prints that of sync.
    if (IsHelp(first)) return Print(ProgramUsage());
    if (first == "--version") return Print(std::string("vorin-cli ") + VORIN_VERSION + "\n" + Translated(kLicence));
    // The rows are tried from the top and the first equal name wins, so a second row with the same
    // name would never run.
    for (const Command& command : kCommands) {
        // One side is a std::string, so this compares the characters and not the pointers. Case
        // counts: "Sync" matches no row.
        if (first != command.name) continue;
        // The first argument exists by now, so begin() + 1 is valid. For a command given alone it
        // equals end(), "rest" is empty, and the command itself has to deal with the missing
        // arguments.
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        // "-h" and "--help" are never files or option values here; a file of
        // that name is reached as ./-h.
        for (const std::string& arg : rest)
            if (IsHelp(arg)) return Print(CommandUsage(command));
        // The status goes back unchanged through RunCommandLine. The command starts only after the
        // whole of "rest" was searched for help, so asking for help has no side effects, even when
        // other arguments stand before it.
        return command.run(rest);
    }
    // Also reached by an option placed before the command name, such as "--fps 25 convert": the
    // first argument has to be the command. The text is translated here because the name given
    // must be filled in for %1.
    return Usage(Translated(QT_TRANSLATE_NOOP("vorin", "nieznane polecenie: %1 (vorin-cli --help)"), first));
}

}  // namespace

// Copies out what the completion needs while the Command type and the functions stay private to
// this namespace. The texts stay in Polish, which ReadTable relies on when it looks for the word
// KODOWANIE. The pointers refer to string literals, so they outlive the vector.
std::vector<CommandSummary> CommandSummaries() {
    std::vector<CommandSummary> summaries;
    for (const Command& command : kCommands) summaries.push_back({command.name, command.arguments});
    return summaries;
}

// The try block surrounds all of Dispatch, so a shortage of memory in help, in parsing or in a
// command ends in the same message and status. Exceptions other than std::bad_alloc pass through
// to the caller.
int RunCommandLine(const std::vector<std::string>& args) {
    try {
        return Dispatch(args);
    } catch (const std::bad_alloc&) {
        // The files being written have rolled back as the stack unwound. The
        // message is a literal: making a string could run out of memory again.
        std::fputs(Translated(kOutOfMemory), stderr);
        // Written apart from the message, because joining the two would need a new string and with
        // it more memory.
        std::fputc('\n', stderr);
        // The same status as for a refused file, so a script tells the two apart by the message on
        // stderr, not by the code.
        return kRefused;
    }
}

}  // namespace vorin::cli
