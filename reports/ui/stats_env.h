// What the statistics screens are opened with: the database, the shop folder and the company's
// name for the printouts.
#pragma once

#include <QString>

#include "data/database.h"

namespace reports::ui {

struct StatsEnv {
    data::Database& db;
    QString home;
    QString companyName;
};

}  // namespace reports::ui
