// The generated shop the benchmarks share: a million sales lines in settled documents of five
// lines, with the customers, 100,000 products and staff they refer to.
#pragma once

#include "data/database.h"

// Path of the generated database, written on first use and kept in the temporary folder.
QString benchDatabase();
// One connection to it for the whole run.
data::Database& benchDb();
// A GUI application for the benchmarks that draw text or run an event loop (offscreen unless
// a platform is set); made on first use.
void ensureGuiApp();
