// Completing a shop folder: the data layer's folder and files, then the practice database.
#include "app/shop_setup.h"

#include <QFileInfo>

#include "app/sample_shop.h"
#include "data/shop_folder.h"

namespace app {

ShopSetup PrepareShopFolder(const QString& home) {
    ShopSetup done;
    done.databaseCreated = data::initShopFolder(home);
    const QString sample = data::sampleDatabasePath(home);
    if (!QFileInfo::exists(sample)) {
        CreateSampleDatabase(sample);
        done.sampleCreated = true;
    }
    return done;
}

}  // namespace app
