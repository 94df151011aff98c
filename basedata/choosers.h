// Choose mode of the customer, staff and product lists and the company's item and account lists:
// what a document screen asks for when it opens a list to pick from, and what it receives for the
// chosen row.
#pragma once

#include <QStringList>
#include <optional>
#include <vector>

#include "data/database.h"

namespace basedata {

enum class ChooserList { Customers, Staff, Products, CompanyItems, CompanyAccounts };

// The document screens that open a list to choose from.
enum class ChooserOpener {
    SalesDocument,
    CustomerReturn,
    PurchaseEntry,
    PurchaseReturn,
    CustomerPayment,    // payment into a customer account
    CashRefund,         // cash refund to a customer
    CompanyMoneyEntry,  // company income or expense
    CompanyTransfer,    // transfer between company accounts
};

// The check made on the chosen row before anything is handed over.
enum class ChooserCheck {
    None,
    PurchasableProduct,  // a product that keeps no stock is not bought
    ReturnableProduct,   // nor returned to the supplier
};

inline const QString ChooseStatusText =
    QStringLiteral("双击鼠标左键或者单击鼠标右键点[选定]进行选择");
// The status text of the company's item and account lists in choose mode.
inline const QString DoubleClickStatusText = QStringLiteral("双击鼠标左键进行选择");
// The customer chooser's own status text, shown when the opener sets none.
inline const QString CustomerChooserStatusText =
    QStringLiteral("提示：双击表格上的某一种商品或者点[选定]按钮来选择客户。");

// Values handed over that are no column of the list: the product's name, model, size
// and description, one per line; and the product's stock read from spinfo.
inline const QString ProductLabelField = QStringLiteral("产品");
inline const QString StockField = QStringLiteral("kucun");

// One call of a list in choose mode.
struct ChooserCall {
    ChooserList list = ChooserList::Products;
    ChooserOpener opener = ChooserOpener::SalesDocument;
    QString title;       // "选择客户", "选择职员", "选择产品" (centred)
    QString statusText;  // ChooseStatusText
    bool toolbarVisible = false;
    bool categoryPaneVisible = true;  // the product list's tree
    QStringList fields;               // what the opener receives, in order
    ChooserCheck check = ChooserCheck::None;
    bool staysOpen = false;  // the sales document keeps the product list open for more lines
};

// The call an opener makes on a list; nothing when that screen does not choose from it.
std::optional<ChooserCall> MakeChooserCall(ChooserList list, ChooserOpener opener);

struct HandedValue {
    QString field;
    QString value;
};

// What a double click (or "选定") on a row gives the opener.
struct Handover {
    bool accepted = false;  // false: nothing is handed over and the list stays open
    QString message;        // the text to show when refused (empty: nothing to show)
    std::vector<HandedValue> values;
    bool closeList = false;

    // The value handed over for a field; an empty text when it was not handed over.
    QString value(const QString& field) const;
};

// Hands over rows[row] (a visible row) as the call describes: "没有数据" on an empty list, the
// call's check, then the fields.
Handover HandOver(data::Database& db, const ChooserCall& call, const data::ResultSet& rows,
                  int row);

}  // namespace basedata
