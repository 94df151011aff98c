// Setting up a shop folder at start: everything a first start creates, and nothing twice.
#pragma once

#include <QString>

namespace app {

struct ShopSetup {
    bool databaseCreated = false;  // data/data.db was made now
    bool sampleCreated = false;    // data/SampleData.db was made now
};

// When a missing practice database is made: now, or on a worker thread so that a first start
// shows its window without waiting the second or two its generated business takes.
enum class SampleTiming { Now, InBackground };

// Creates what the shop folder lacks: its sub-folders, the branding, background picture, icon
// and help page, the working database and the practice database. A folder that is complete is
// left exactly as it is. Failures raise data::SqlError (in the background: kept for
// WaitForSampleDatabase). The practice database appears under its name only when complete.
ShopSetup PrepareShopFolder(const QString& home, SampleTiming timing = SampleTiming::Now);

// Waits (on the main thread) until a practice database being made in the background is done;
// returns why it failed, empty when it did not (or none was being made). Whoever opens the practice
// database calls this first, and the program before it ends.
QString WaitForSampleDatabase();

}  // namespace app
