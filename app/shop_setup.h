// Setting up a shop folder at start: everything a first start creates, and nothing twice.
#pragma once

#include <QString>

namespace app {

struct ShopSetup {
    bool databaseCreated = false;  // data/data.db was made now
    bool sampleCreated = false;    // data/SampleData.db was made now
};

// Creates what the shop folder lacks: its sub-folders, the branding, background picture, icon
// and help page, the working database and the practice database. A folder that is complete is
// left exactly as it is. Failures raise data::SqlError.
ShopSetup PrepareShopFolder(const QString& home);

}  // namespace app
