#include "cli/Cli.h"

namespace vorin::cli {

// Filled in with its page operation.
int RunProbe(const std::vector<std::string>&) { return Usage("polecenie jeszcze niedostępne"); }

}  // namespace vorin::cli
