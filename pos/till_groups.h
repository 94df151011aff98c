// Till groups: which posCustomer group a till window books its sales to, freed again each day.
#pragma once

#include "data/database.h"

namespace pos {

// Seeds 101 groups when there are none, frees the groups used before today, and returns the
// lowest unused group (the lowest group at all when every one is in use today): the
// CurrentGroupId of a newly opened till.
qint64 PrepareTillGroups(data::Database& db);

// ShowGroup: the group's name and whether a sale of today was booked to it (shown in red).
struct GroupDisplay {
    QString name;
    bool used = false;
};
GroupDisplay ShowGroup(data::Database& db, qint64 groupId);

}  // namespace pos
