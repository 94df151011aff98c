// The purchase return's lookups, its number and its save.
#include "purchase/purchase_return.h"

#include "data/codes.h"
#include "purchase/purchase_entry.h"

namespace purchase {

QString ReserveReturnNumber(data::Database& db, const QDate& today) {
    data::Transaction tx(db);
    // A placeholder of an earlier day was left by a return screen that never closed (the
    // program was ended); it holds no product and no stock, and its number is free again.
    db.exec(QStringLiteral("delete * from inout where cpbh=:cpbh and liushuihao < :today"),
            {{"cpbh", NoProductCodeText},
             {"today", QStringLiteral("GSTH") + today.toString(QStringLiteral("yyMMdd"))}});
    const QString number = data::NextDocNo(db, QStringLiteral("liushuihao"),
                                           QStringLiteral("inout"), QStringLiteral("GSTH"), today)
                               .trimmed();
    db.exec(QStringLiteral("insert into inout (liushuihao,cpbh) values (:liushuihao,:cpbh)"),
            {{"liushuihao", number}, {"cpbh", NoProductCodeText}});
    tx.commit();
    return number;
}

void ReleaseReturnNumber(data::Database& db, const QString& number) {
    db.exec(QStringLiteral("delete * from inout where liushuihao=:liushuihao and cpbh=:cpbh"),
            {{"liushuihao", number.trimmed()}, {"cpbh", NoProductCodeText}});
}

basedata::EntryResult SaveReturn(data::Database& db, const ReturnInput& input) {
    using basedata::EntryResult;
    const QString code = input.productCode.trimmed();
    if (code.isEmpty() || code == NoProductCodeText) return EntryResult::refused(ChooseProductText);
    EntryResult refusal;
    const std::optional<data::Money> quantity =
        ReadAmount(input.quantityText, "shuliang", &refusal);
    if (!quantity) return refusal;
    if (quantity->isZero()) return EntryResult::refused(ReturnQuantityMissingText, "shuliang");
    if (quantity->units() % data::Money::Scale != 0)
        return EntryResult::refused(WholeQuantityText, "shuliang");
    const std::optional<data::Money> price = ReadAmount(input.priceText, "jtjg", &refusal);
    if (!price) return refusal;
    const qint64 count = quantity->units() / data::Money::Scale;
    const QString number = input.number.trimmed();

    data::Transaction tx(db);
    const data::Params row = {{"rq", input.date},     {"cpbh", code},   {"shuliang", count},
                              {"leibei", ReturnKind}, {"jtjg", *price}, {"liushuihao", number}};
    const int changed = db.exec(
        QStringLiteral("update inout set riqi=:rq,cpbh=:cpbh,shuliang=:shuliang,leibei=:leibei,"
                       "jtjg=:jtjg where liushuihao=:liushuihao "),
        row);
    if (changed == 0)  // the placeholder was removed meanwhile: the number is still ours
        db.exec(QStringLiteral("insert into inout (riqi,cpbh,shuliang,leibei,jtjg,liushuihao) "
                               "values (:rq,:cpbh,:shuliang,:leibei,:jtjg,:liushuihao)"),
                row);
    // From the stock as it is now, not as it was shown when the product was chosen.
    db.exec(QStringLiteral("update spinfo set kucun= kucun - :shuliang where bianhao=:bianhao"),
            {{"shuliang", count}, {"bianhao", code}});
    tx.commit();
    return EntryResult::done(ReturnSavedText, number);
}

}  // namespace purchase
