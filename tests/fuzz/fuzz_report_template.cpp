// libFuzzer entry point: any bytes as a report template file, read as the report engine reads
// it and, when it is one, laid out with a few rows. A refusal is a correct answer.
#include <QGuiApplication>

#include "data/result_set.h"
#include "fuzz_input.h"
#include "reports/engine/report_layout.h"
#include "reports/engine/report_template.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const QByteArray json(reinterpret_cast<const char*>(bytes), qsizetype(size));
    QString error;
    const std::optional<reports::ReportTemplate> t =
        reports::ReportTemplate::fromJson(json, &error);
    if (!t) return 0;
    data::ResultSet rows({QStringLiteral("编号"), QStringLiteral("金额")},
                         {data::ResultSet::ColumnKind::Text, data::ResultSet::ColumnKind::Money});
    for (int r = 0; r < 3; ++r) {
        rows.addText("CP000001", 8);
        rows.addMoney(data::Money::fromUnits(12345 * r));
        rows.endRow();
    }
    reports::layoutReport(*t, &rows, [](const QString&) { return std::optional<QString>(); });
    return 0;
}
