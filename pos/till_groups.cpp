// Till groups in posCustomer.
#include "pos/till_groups.h"

#include "data/pos_groups.h"

namespace pos {

// Seeding, freeing and choosing happen in one transaction. A group whose InsDate is before the
// database's date() becomes free; when none is free, the lowest ID is reused even though it is in
// use today.
qint64 PrepareTillGroups(data::Database& db) {
    data::Transaction tx(db);
    if (db.scalar(QStringLiteral("select count(*) from posCustomer")).toLongLong() == 0)
        data::AddPosGroups(db);
    db.exec(QStringLiteral("update posCustomer set IsUsed = False where InsDate < date()"));
    QVariant id = db.scalar(
        QStringLiteral("select Top 1 ID from posCustomer where IsUsed = False order by ID"));
    if (id.isNull()) id = db.scalar(QStringLiteral("select Top 1 ID from posCustomer order by ID"));
    tx.commit();
    return id.toLongLong();
}

// An unknown ID gives a default display: an empty name, not in use.
GroupDisplay ShowGroup(data::Database& db, qint64 groupId) {
    const data::ResultSet rs = db.query(
        QStringLiteral("Select Name, IsUsed from posCustomer where ID = :id"), {{"id", groupId}});
    if (rs.isEmpty()) return {};
    return {rs.text(0, 0), rs.integer(0, 1) != 0};
}

}  // namespace pos
