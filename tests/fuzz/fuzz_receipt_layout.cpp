// libFuzzer entry point: a receipt laid out from any column design, line values and settings
// texts, turned into the GBK job, and the history's printf-style line format. A refusal
// (TillError, SqlError) is a correct answer.
#include "data/sql_error.h"
#include "fuzz_input.h"
#include "pos/gbk.h"
#include "pos/receipt.h"
#include "pos/till_arithmetic.h"
#include "pos/till_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const QList<QByteArray> p = fuzzing::Pieces(bytes, size, 24);
    using fuzzing::Number;
    using fuzzing::Text;

    pos::TwoxPosPrintMan columns;
    const auto& fields = pos::PosLineFields();
    const int count = Number(p[0], 0, 5);
    for (int i = 0; i < count; ++i) {
        pos::TwoxPosPrintColumn c;
        const QByteArray& piece = p[1 + i];
        // A known field most of the time, now and then any text.
        c.Field = piece.startsWith('?')
                      ? Text(piece.mid(1))
                      : fields[size_t(Number(piece, 0, int(fields.size()) - 1))].name;
        c.Title = Text(p[7 + i]);
        // Widths as the designer's grid takes them: a few hundred columns at most.
        c.Width = Number(piece.mid(1), -40, 400);
        c.Align = Number(piece.mid(2), 0, 2);
        c.ColIndex = i;
        columns.columns().push_back(c);
    }

    pos::PosLineSet lines;
    pos::PosLine line;
    line.code = Text(p[12]);
    line.name = Text(p[13]);
    // Prices and quantities as the till holds them, the amount from its own arithmetic.
    const data::Money price = data::Money::parse(Text(p[14])).value_or(data::Money());
    line.price = price.abs() <= data::Money::fromYuan(100000000) ? price : data::Money();
    line.quantity = Number(p[15], -1000, 1000);
    line.discount = data::Money::parse(Text(p[16])).value_or(data::Money());
    if (line.discount.abs() > data::Money::fromYuan(1)) line.discount = data::Money();
    line.amount = pos::LineAmount(line.price, line.quantity, line.discount);
    lines.lines().push_back(line);

    pos::PrintSettings settings;
    settings.T1 = Text(p[17]);
    settings.T2 = Text(p[18]);
    settings.zj1 = Text(p[19]);
    pos::ReceiptInput input;
    input.docNo = Text(p[20]);
    input.amounts = {Text(p[21]), Text(p[22]), Text(p[23])};
    try {
        pos::ReceiptJob(pos::ReceiptLines(settings, columns, lines, input));
    } catch (const pos::TillError&) {
    } catch (const data::SqlError&) {
    }
    try {
        pos::FormatColumns(Text(p[17]), {Text(p[18]), Text(p[19]), Text(p[20]), Text(p[21])});
    } catch (const pos::TillError&) {
    }
    return 0;
}
