#pragma once
// The demo's fingerprint log-ins and system information: the fingers
// enrolled per company database (as both readers store them), the company
// database's schema version, the keep-alive parameters of branch 01, and
// the captures of those fingers that the builder leaves in the demo folder
// for the reader simulator.
#include "demo/DemoGenerators.h"

namespace brt::demo {

void generateWorkstationLogins(const GenContext& ctx, const StatementSink& sink);

// Writes <dir>/fingerprints/<name>.fpt for each demo finger (and one that
// nobody enrolled) and makes the reader's empty capture folder
// <dir>/fingerprints/reader. Returns that folder.
QString writeFingerprintCaptures(const QString& dir);
inline constexpr const char* kFingerprintReaderFolder = "fingerprints/reader";

}  // namespace brt::demo
