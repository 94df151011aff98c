// The six hubs: their headings, colours and buttons in the order they are laid out.
#include "app/ui/hubs.h"

#include <QToolButton>

namespace app::ui {

// The 4 is the grid's column count for this hub. The seven large buttons fill the grid in the
// order listed, and the two small buttons come after them in the row below.
Txsgl_frm::Txsgl_frm(QWidget* parent)
    : HubForm(QStringLiteral("销售管理    "), hubAccent(Hub::Sales), 4, parent) {
    for (const char* id : {"xiaos_khthdj", "xiaos_khthjj", "xiaos_khxslb", "xiaos_khsjxs",
                           "xiaos_khthlb", "xiaos_khzjwl", "xiaos_khzjgl"})
        addButton(QString::fromLatin1(id));
    addSmallButton(QStringLiteral("xiaos_wxdj"));
    addSmallButton(QStringLiteral("xiaos_wxlb"));
}

// The base class's handling runs first. The lookup can return nullptr, so the focus is only set
// when the hub really has that button.
void Txsgl_frm::showEvent(QShowEvent* event) {
    HubForm::showEvent(event);
    if (QToolButton* first = button(QStringLiteral("xiaos_khthdj"))) first->setFocus();
}

Tcgjh_frm::Tcgjh_frm(QWidget* parent)
    : HubForm(QStringLiteral("采购进货   "), hubAccent(Hub::Purchasing), 5, parent) {
    // Ten buttons over five columns fill exactly two rows.
    for (const char* id : {"caig_gsjhdj", "caig_gsthdj", "caig_gsjhlb", "caig_kcgl", "caig_gsthlb",
                           "caig_jhmx", "caig_jhhz", "caig_sjjh", "caig_thhz", "caig_thmx"})
        addButton(QString::fromLatin1(id));
    // The button is created but hidden. button() still finds it, while visibleActions() leaves it
    // out.
    addButton(QStringLiteral("caig_bzq"), false);
}

Ttjcx_frm::Ttjcx_frm(QWidget* parent)
    : HubForm(QStringLiteral("统计查询   "), hubAccent(Hub::Statistics), 5, parent) {
    // "xiaos_khsjxs" is also on the sales hub, so one action id can have a button on more than one
    // hub.
    for (const char* id :
         {"xiaos_khsjxs", "tongj_cpsjxs", "tongj_yyhz", "tongj_khxsmx", "tongj_khxshz",
          "tongj_zyjbhz", "tongj_cpxshz", "tongj_khthhz", "tongj_khthmx", "tongj_sjkc"})
        addButton(QString::fromLatin1(id));
}

Txtsz_frm::Txtsz_frm(QWidget* parent)
    : HubForm(QStringLiteral("基本数据    "), hubAccent(Hub::BaseData), 3, parent) {
    for (const char* id : {"jib_zyzl", "jib_cpzl", "jib_khzl", "jib_gsszxmsz", "jib_gsszzhsz"})
        addButton(QString::fromLatin1(id));
    addButton(QStringLiteral("jib_ghszl"), false);
}

Tjlck_frm::Tjlck_frm(QWidget* parent)
    : HubForm(QStringLiteral("经理查看   "), hubAccent(Hub::Manager), 5, parent) {
    for (const char* id :
         {"jingl_sjxstj", "jingl_yyhz", "jingl_zyjbtj", "jingl_sjjhtj", "jingl_cpsjxstj",
          "jingl_khzjgl", "jingl_gsrcsz", "jingl_sxkcyj", "jingl_xxkcyj"})
        addButton(QString::fromLatin1(id));
    // This comes after the nine buttons: a captionless picture with a label under it, and both run
    // "jingl_mltj".
    addPictureWithLabel(QStringLiteral("jingl_mltj"), QStringLiteral("毛利统计"));
}

Tzjzk_frm::Tzjzk_frm(QWidget* parent)
    : HubForm(QStringLiteral("财务管理   "), hubAccent(Hub::Finance), 3, parent) {
    for (const char* id :
         {"ric_gssr", "ric_srmx", "ric_gsszgl", "ric_zcmx", "ric_gszc", "ric_gszhgl"})
        addButton(QString::fromLatin1(id));
}

// Each of the six Hub values gets its own page class. The new page is handed to the given Qt
// parent. nullptr comes back only for a value outside the six.
HubForm* createHub(Hub hub, QWidget* parent) {
    switch (hub) {
        case Hub::Sales:
            return new Txsgl_frm(parent);
        case Hub::Purchasing:
            return new Tcgjh_frm(parent);
        case Hub::Statistics:
            return new Ttjcx_frm(parent);
        case Hub::BaseData:
            return new Txtsz_frm(parent);
        case Hub::Manager:
            return new Tjlck_frm(parent);
        case Hub::Finance:
            return new Tzjzk_frm(parent);
    }
    return nullptr;
}

}  // namespace app::ui
