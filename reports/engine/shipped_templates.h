// The report templates the program ships, and their installation into a shop's rm/ folder.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace reports {

// File names of every shipped template ("kh_list.rmf", "提货单.fr3", ...), sorted.
QStringList shippedTemplateNames();
// The text of one shipped template; empty for a name the program does not ship.
QByteArray shippedTemplate(const QString& fileName);

// Writes every shipped template that the folder lacks (creating the folder when needed) and
// leaves the files already there alone, so a shop's own edited templates survive. Returns
// false with a message when a file cannot be written.
bool installTemplates(const QString& rmFolder, QString* error = nullptr);

}  // namespace reports
