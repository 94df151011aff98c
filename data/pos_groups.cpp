// Till customer groups in PosCustomer.
#include "data/pos_groups.h"

namespace data {

void AddPosGroups(Database& db) {
    Transaction tx(db);
    // With max(ID) 40, the loop adds IDs 41 to 141, one hundred and one groups.
    const qint64 max = db.scalar(QStringLiteral("select max(ID) from posCustomer")).toLongLong();
    for (qint64 id = max + 1; id <= max + 101; ++id) {
        // ID 41 gets the name 第41组.
        db.exec(QStringLiteral(
                    " Insert into posCustomer (ID, Name, IsUsed)  Values (:id, :name, :isused) "),
                {{"id", id}, {"name", QStringLiteral("第%1组").arg(id)}, {"isused", 0}});
    }
    // Commits only after all inserts have run.
    tx.commit();
}

}  // namespace data
