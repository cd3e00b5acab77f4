// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FileError.h"

#include <cerrno>

namespace vorin {

namespace {

// Every errno that opening, reading, writing, flushing, truncating, renaming
// and linking a file is documented to meet, and a few more that network and
// removable file systems give. The system's own texts are English.
const char* KnownReason(int err) {
    // Each phrase is lower case with no full stop, because the builders below put it after a colon
    // and add the stop themselves; a new phrase must keep to that. The results are string
    // literals, so the pointer stays valid for the whole run. Several of the codes further down,
    // such as EUCLEAN and EMEDIUMTYPE, are Linux ones, not POSIX.
    switch (err) {
        case ENOENT:
            return "plik lub folder nie istnieje";
        case ENOTDIR:
            return "część ścieżki nie jest folderem";
        case EISDIR:
            return "to jest folder, nie plik";
        case EACCES:
        case EPERM:
            return "brak uprawnień";
        case EROFS:
            return "system plików jest tylko do odczytu";
        case ENOSPC:
            return "brak miejsca na dysku";
        case EDQUOT:
            return "przekroczony przydział miejsca na dysku";
        case EFBIG:
            return "plik przekroczyłby największy dozwolony rozmiar";
        // Unlike EFBIG, which stops a write from growing a file past a limit, this one means a
        // size or offset does not fit the type that should hold it.
        case EOVERFLOW:
            return "plik jest za duży";
        case EIO:
            return "błąd wejścia/wyjścia";
        case ENOMEM:
            return "brak pamięci";
        case ENAMETOOLONG:
            return "za długa nazwa pliku";
        case ELOOP:
            return "zapętlone dowiązania symboliczne";
        // EMFILE is the limit of this process, ENFILE that of the whole system, hence two texts.
        case EMFILE:
            return "program ma otwartych zbyt wiele plików";
        case ENFILE:
            return "w systemie jest otwartych zbyt wiele plików";
        // A rename or hard link cannot cross file systems; the words take the two paths to be a
        // temporary file and its target.
        case EXDEV:
            return "plik tymczasowy i docelowy leżą w różnych systemach plików";
        case ETXTBSY:
            return "plik jest uruchomionym programem";
        case EBUSY:
            return "plik lub urządzenie jest zajęte";
        case EEXIST:
            return "plik już istnieje";
        case ENOTEMPTY:
            return "folder nie jest pusty";
        case EMLINK:
            return "za dużo dowiązań do pliku";
        case EINVAL:
            return "system plików nie przyjmuje tej operacji";
        case EINTR:
            return "operacja została przerwana";
        // On Linux EWOULDBLOCK has the same value, so a case of its own would not compile; the
        // same goes for ENOTSUP beside EOPNOTSUPP.
        case EAGAIN:
            return "zasób jest chwilowo niedostępny";
        case EBADF:
            return "plik nie jest otwarty do tej operacji";
        case ESPIPE:
            return "w pliku nie da się zmienić miejsca odczytu";
        case EPIPE:
            return "odbiorca danych zamknął połączenie";
        case ENXIO:
            return "urządzenie nie istnieje lub nie jest gotowe";
        case ENODEV:
            return "brak takiego urządzenia";
        case EOPNOTSUPP:
            return "system plików nie obsługuje tej operacji";
        case ENOSYS:
            return "system nie obsługuje tej operacji";
        case ENOLCK:
            return "brak wolnych blokad plików";
        case EDEADLK:
            return "blokada pliku doprowadziłaby do zakleszczenia";
        case ESTALE:
            return "plik w sieci przestał być dostępny";
        case ENOTCONN:
            return "połączenie z systemem plików zostało zerwane";
        case ETIMEDOUT:
            return "upłynął czas oczekiwania na system plików";
        case EHOSTDOWN:
        case EHOSTUNREACH:
            return "komputer z plikiem jest nieosiągalny";
        case ECONNREFUSED:
        case ECONNRESET:
            return "połączenie z komputerem z plikiem zostało przerwane";
        case EREMOTEIO:
            return "błąd wejścia/wyjścia na zdalnym dysku";
        case EUCLEAN:
            return "system plików jest uszkodzony i wymaga naprawy";
        case ENOMEDIUM:
            return "w napędzie nie ma nośnika";
        case EMEDIUMTYPE:
            return "niewłaściwy rodzaj nośnika";
        case ENOKEY:
        case EKEYEXPIRED:
        case EKEYREVOKED:
        case EKEYREJECTED:
            return "brak klucza do zaszyfrowanego folderu";
        case ECANCELED:
            return "operacja została anulowana";
        case ENOBUFS:
            return "brak miejsca w buforach systemu";
        case ENODATA:
            return "brak danych";
        case EILSEQ:
            return "tekst zawiera bajty, których nie da się zapisać w kodowaniu pliku";
        // Null, not a general text, so that FailureReason can put the number into the words.
        default:
            return nullptr;
    }
}

}  // namespace

// Takes the errno value as an argument and never reads errno itself, so a caller has to save it
// before another call overwrites it. The result is never empty: ENOENT gives "plik lub folder nie
// istnieje", while an unlisted 9999 gives "błąd systemu numer 9999".
std::string FailureReason(int err) {
    if (const char* known = KnownReason(err)) return known;
    return "błąd systemu numer " + std::to_string(err);
}

// The path goes into the sentence as it stands, between quotes: "a.srt" with EACCES ends as: Nie
// można odczytać pliku "a.srt": brak uprawnień.
FileError ReadFailure(const std::string& path, int err) {
    const std::string reason = FailureReason(err);
    // The braces fill FileError in the order its members are declared. All three are strings, so
    // reordering them in the struct would still compile and silently mix them up.
    return {"Nie można odczytać pliku \"" + path + "\": " + reason + ".", path, reason};
}

FileError WriteFailure(const std::string& path, int err) {
    const std::string reason = FailureReason(err);
    // The reason is worked out once and used twice, so the sentence and the separate field cannot
    // disagree.
    return {"Nie można zapisać pliku \"" + path + "\": " + reason + ".", path, reason};
}

// Standard output has no path to name, so only the error number is taken; the reason is still
// handed over apart from the sentence.
FileError StdoutFailure(int err) {
    const std::string reason = FailureReason(err);
    return {"Nie można zapisać wyniku na standardowe wyjście: " + reason + ".", "", reason};
}

}  // namespace vorin
