// The price history window: title, grid and "关闭".
#include "basedata/ui/price_history_window.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/data_grid.h"
#include "widgets/title_panel.h"

namespace basedata::ui {

// The rows are moved into the grid, and the footer is hidden. The window only shows data; nothing
// it does changes the rows.
Tlishijiage_frm::Tlishijiage_frm(const QString& caption, const QString& title, data::ResultSet rows,
                                 QWidget* parent)
    : QDialog(parent), grid_(new widgets::DataGrid(this)) {
    setWindowTitle(caption);
    grid_->setColumns({
        {.field = QStringLiteral("日期"), .width = 110},
        {.field = QStringLiteral("成交价格"), .width = 120, .format = widgets::kCurrencyFormat},
    });
    grid_->setFooterVisible(false);
    grid_->setRows(std::move(rows));

    auto* buttons = new QDialogButtonBox(this);
    // The only button, in the reject role and set as default, so both Enter and "关闭" close the
    // window.
    QPushButton* close = buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(new widgets::TitlePanel(title, this));
    auto* body = new QVBoxLayout;
    body->setContentsMargins(6, 6, 6, 0);
    body->addWidget(grid_, 1);
    body->addWidget(buttons);
    layout->addLayout(body, 1);
    // Sized in font units: 26 "查" widths by 26 line heights.
    resize(fontMetrics().horizontalAdvance(QStringLiteral("查")) * 26, fontMetrics().height() * 26);
}

}  // namespace basedata::ui
