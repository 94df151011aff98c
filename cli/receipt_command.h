// inkstone-cli receipt: the reprint of a saved till sale, as the receipt printer gets it.
#pragma once

#include <QStringList>

// receipt [--home DIR] [--out FILE] [--at "YYYY-MM-DD HH:MM:SS"] NUMBER. Returns the exit code.
int runReceipt(const QStringList& args);
