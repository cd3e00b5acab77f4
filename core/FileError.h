#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Why a file could not be read or written, in the words the program shows.

#include <string>

namespace vorin {

// What a failed read or write leaves for the caller: a Polish sentence that
// names the file and the reason, ready to show on stderr, and the two apart,
// for a message box that sets the path on a line of its own. A failure that
// is not about one file leaves them empty.
struct FileError {
    std::string message;
    std::string path;
    std::string reason;  // lower case, without a full stop: "brak uprawnień"
};

// The reason of a failed system call (an errno value) as a user reads it, in
// Polish; a value without words of its own is named by its number.
std::string FailureReason(int err);

// "Nie można odczytać pliku "path": reason."
FileError ReadFailure(const std::string& path, int err);
// "Nie można zapisać pliku "path": reason."
FileError WriteFailure(const std::string& path, int err);
// "Nie można zapisać wyniku na standardowe wyjście: reason."
FileError StdoutFailure(int err);

}  // namespace vorin
