// libFuzzer entry point: any bytes as mdb-export's CSV output, fed to the import's row reader in
// pieces cut where the first byte says, every field converted to each kind the schema knows, and
// the same bytes read as mdb-schema's listing. A refusal (the reader's error) is a correct answer.
#include <algorithm>

#include "fuzz_input.h"
#include "import/mdb_csv_reader.h"
#include "import/mdb_schema.h"
#include "import/mdb_values.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) return 0;
    const QByteArray all(reinterpret_cast<const char*>(bytes) + 1, qsizetype(size) - 1);
    const qsizetype piece = 1 + bytes[0];
    importing::MdbCsvReader reader([](const std::vector<importing::CsvField>& row, qint64) {
        using K = importing::ValueKind;
        for (const importing::CsvField& f : row)
            for (K kind : {K::Text, K::Integer, K::Money, K::Real, K::YesNo, K::Date})
                importing::ConvertField(kind, f.bytes, f.quoted);
    });
    for (qsizetype at = 0; at < all.size() && !reader.failed(); at += piece)
        reader.feed(QByteArrayView(all.constData() + at, std::min(piece, all.size() - at)));
    reader.finish();
    importing::parseMdbCsv(all);
    importing::parseMdbSchema(all);
    importing::HasUnreadableCharacters(QString::fromUtf8(all));
    return 0;
}
