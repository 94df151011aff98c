// Test support: creates each test's database through the program's own schema code.
#include "support/test_db.h"

#include "data/schema.h"

namespace testsupport {

void DbTest::SetUp() {
    ASSERT_TRUE(dir.isValid());
    db.open(dir.filePath("data.db"), true);
    // Tests need no protection against power cuts; skipping the syncs keeps them fast.
    db.execNative("PRAGMA synchronous=OFF");
    data::createSchema(db);
}

void DbTest::TearDown() {
    db.close();
}

}  // namespace testsupport
