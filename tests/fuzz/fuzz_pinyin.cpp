// libFuzzer entry point: pinyin codes of any text, and of any bytes taken as GBK as they are.
#include "data/pinyin/pinyin.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const QByteArray raw(reinterpret_cast<const char*>(bytes), qsizetype(size));
    const QString text = QString::fromUtf8(raw);
    data::PinyinCode(text);
    data::HzSpell(text);
    data::pinyin::PyHeadOfGbk(raw);
    data::pinyin::HzSpellOfGbk(raw);
    data::THzSpell spell(text);
    spell.PyHead();
    spell.HzSpell();
    return 0;
}
