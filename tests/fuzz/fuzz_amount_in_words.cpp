// libFuzzer entry point: amounts in words of any typed amount and of any stored value.
#include <cstring>

#include "data/pinyin/amount_in_words.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(bytes), qsizetype(size));
    if (const auto typed = data::Money::parse(text)) data::AmountInWords(*typed);
    // The first eight bytes as ten-thousandths, the whole range included.
    std::int64_t units = 0;
    std::memcpy(&units, bytes, std::min<std::size_t>(size, sizeof units));
    data::AmountInWords(data::Money::fromUnits(units));
    return 0;
}
