// Pinyin search codes: the initials (PinyinCode) and full pinyin (HzSpell) of a text.
//
// The text is converted to GBK, then read unit by unit (one or two bytes): Chinese characters
// give their one table reading, symbol row 0xA2 gives numbers, 0xA3 full-width letters, digits
// and brackets, 0xA6 Greek letter names, printable ASCII stays except the twelve characters
// ' , / ; = \ _ ` { | } ~. Characters GBK cannot hold give nothing.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace data {

// Initials: the first letter of each unit's reading, e.g. 普通客户 → "ptkh", 铅笔HB-2 → "qbHB-2".
QString PinyinCode(const QString& text);
// Full pinyin: the non-empty readings joined by one blank, e.g. 文具 店 → "wen ju dian".
QString HzSpell(const QString& text);

// The old converter object: set HzText, read HzSpell and PyHead. Each result is computed on its
// first read and kept until HzText changes.
class THzSpell {
  public:
    THzSpell() = default;
    explicit THzSpell(const QString& text) : text_(text) {}

    const QString& HzText() const { return text_; }
    void SetHzText(const QString& text);

    QString HzSpell() const;
    QString PyHead() const;

  private:
    QString text_;
    mutable std::optional<QString> spell_;
    mutable std::optional<QString> head_;
};

namespace pinyin {

// The GBK bytes of a text (glibc iconv); characters GBK cannot hold are left out.
QByteArray ToGbk(const QString& text);
// The byte-unit reading on GBK bytes as they are, lone bytes included.
QString PyHeadOfGbk(const QByteArray& gbk);
QString HzSpellOfGbk(const QByteArray& gbk);

}  // namespace pinyin
}  // namespace data
