// libFuzzer entry point: any bytes, read as UTF-8, through the Access-dialect translator.
// A refusal (SqlError) is a correct answer; a crash, a hang or a sanitizer report is a fault.
#include <cstddef>
#include <cstdint>

#include "data/access_sql.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
    try {
        data::access::translate(text);
    } catch (const data::SqlError&) {
    }
    return 0;
}
