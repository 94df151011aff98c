// The purchase document: the lines in a line model, kept in step with the batch the logic saves.
#include "purchase/ui/purchase_form.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "basedata/choosers.h"
#include "data/stock.h"
#include "widgets/entry_helpers.h"
#include "widgets/line_model.h"
#include "widgets/messages.h"

namespace purchase::ui {

namespace {

// These names must match the line model's column names: the delegate, the recompute step and the
// footer look columns up by them.
const QString NameColumn = QStringLiteral("mingcheng");
const QString QuantityColumn = QStringLiteral("shuliang");
const QString PriceColumn = QStringLiteral("jtjg");
const QString ExpiryColumn = QStringLiteral("overduedate");
const QString TotalColumn = QStringLiteral("lineTotal");

// Cells typed as the fields of the entry dialogs: a whole number with its sign for the
// quantity, digits and "." for the price, digits and "-" for the date.
class CellRules : public QStyledItemDelegate {
  public:
    // CellRules keeps the model only to turn a column index into its column name.
    CellRules(const widgets::LineModel* lines, QObject* parent)
        : QStyledItemDelegate(parent), lines_(lines) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        auto* edit = qobject_cast<QLineEdit*>(editor);
        // An editor that is not a QLineEdit is returned without any rules.
        if (!edit) return editor;
        const QString column = lines_->columns().at(index.column()).name;
        if (column == PriceColumn) widgets::AcceptMoneyOnly(edit);
        // QRegularExpressionValidator matches the whole text, so a quantity is an optional minus
        // and at most 9 digits, such as "-12". An expiry is at most 10 digits and dashes, enough
        // for "2024-05-31". Other columns get no validator.
        const QString pattern = column == QuantityColumn ? QStringLiteral("-?[0-9]{0,9}")
                                : column == ExpiryColumn ? QStringLiteral("[0-9-]{0,10}")
                                                         : QString();
        if (!pattern.isEmpty())
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
        if (column == ExpiryColumn) edit->setPlaceholderText(QStringLiteral("年-月-日"));
        return editor;
    }

  private:
    const widgets::LineModel* lines_;
};

}  // namespace

// The number field is read-only and the date starts on today. Only quantity, price and expiry can
// be edited; the subtotal is computed.
Tjinhuo_frm::Tjinhuo_frm(const PurchaseEnv& env, QWidget* parent)
    : QDialog(parent),
      env_(env),
      number_(new QLineEdit),
      date_(new QDateEdit(QDate::currentDate())),
      barcode_(new QLineEdit),
      lines_(new widgets::LineModel(
          {{.name = NameColumn, .title = QStringLiteral("商品名称"), .width = 24},
           {.name = QStringLiteral("guige"), .title = QStringLiteral("规格"), .width = 12},
           {.name = QStringLiteral("xinghao"), .title = QStringLiteral("型号"), .width = 12},
           {.name = QuantityColumn,
            .title = QStringLiteral("数量"),
            .kind = widgets::LineKind::Integer,
            .editable = true,
            .footer = widgets::FooterKind::Sum,
            .width = 8},
           {.name = PriceColumn,
            .title = QStringLiteral("进价"),
            .kind = widgets::LineKind::Money,
            .editable = true,
            .width = 10},
           {.name = ExpiryColumn, .title = QStringLiteral("有效期"), .editable = true, .width = 12},
           {.name = TotalColumn,
            .title = QStringLiteral("小计"),
            .kind = widgets::LineKind::Money,
            .format = widgets::kAmountFormat,
            .footer = widgets::FooterKind::Sum,
            .width = 12}},
          this)),
      table_(new QTableView),
      footer_(new QLabel) {
    setWindowTitle(PurchaseCaption);
    number_->setObjectName(QStringLiteral("number"));
    number_->setReadOnly(true);
    date_->setObjectName(QStringLiteral("date"));
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    barcode_->setObjectName(QStringLiteral("barcode"));
    footer_->setObjectName(QStringLiteral("footer"));
    table_->setObjectName(QStringLiteral("lines"));

    auto* title = new QLabel(PurchaseTitle);
    QFont big = title->font();
    // The title is shown at 1.6 times the dialog's font size, in bold.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("流水号：")));
    head->addWidget(number_, 1);
    head->addWidget(new QLabel(QStringLiteral("日期：")));
    head->addWidget(date_);
    head->addWidget(new QLabel(QStringLiteral("条码:")));
    head->addWidget(barcode_, 1);

    // The line model gives every cell as the lines hold it; the computed subtotal follows
    // every change of quantity or price.
    lines_->setRecompute([this](widgets::LineValues& values) {
        const QVariant& q = values[lines_->column(QuantityColumn)];
        const QVariant& p = values[lines_->column(PriceColumn)];
        std::optional<data::Money> total;
        // A subtotal is set only when the quantity holds a qint64 and the price a Money. If either
        // is missing, for example a cleared price, the subtotal cell becomes empty rather than 0.
        if (q.typeId() == QMetaType::LongLong && p.metaType() == QMetaType::fromType<data::Money>())
            total = LineAmount(p.value<data::Money>(), q.toLongLong());
        values[lines_->column(TotalColumn)] = total ? QVariant::fromValue(*total) : QVariant();
    });
    lines_->setPostStep([this](int row, widgets::LineState, widgets::LineValues&) {
        // Posting a row parses its typed texts against batch_.line(row). This relies on model row
        // n and batch line n being the same product, which addProduct and deleteLine keep true. A
        // refusal carries the message and the field to focus.
        const basedata::EntryResult r =
            ReadPurchaseLine(batch_.line(row), lines_->text(row, lines_->column(QuantityColumn)),
                             lines_->text(row, lines_->column(PriceColumn)),
                             lines_->text(row, lines_->column(ExpiryColumn)));
        return r.ok ? widgets::PostOutcome::accepted()
                    : widgets::PostOutcome::refused(r.message, r.focus);
    });
    table_->setModel(lines_);
    table_->setItemDelegate(new CellRules(lines_, table_));
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing any key starts editing, so a clerk can type a quantity straight into the current
    // cell.
    table_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::EditKeyPressed);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    for (int c = 0; c < lines_->columnCount(); ++c)
        table_->setColumnWidth(c,
                               lines_->columns()[c].width * fontMetrics().horizontalAdvance(u'0'));

    add_ = new QAction(QStringLiteral("新增一笔(&A)"), this);
    add_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    delete_ = new QAction(QStringLiteral("删除一笔(&D)"), this);
    delete_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    for (QAction* a : {add_, delete_}) {
        // The actions are added to the window for their shortcuts and to the table for its
        // right-click menu.
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        table_->addAction(a);
    }
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(add_, &QAction::triggered, this, &Tjinhuo_frm::chooseProduct);
    connect(delete_, &QAction::triggered, this, &Tjinhuo_frm::deleteLine);

    auto* addButton = new QPushButton(add_->text());
    auto* deleteButton = new QPushButton(delete_->text());
    deleteButton->setObjectName(QStringLiteral("deleteLine"));
    auto* ok = new QPushButton(QStringLiteral("确定"));
    auto* cancel = new QPushButton(QStringLiteral("取消"));
    // Enter belongs to the barcode box and the grid: no button answers it unless focused.
    for (QPushButton* b : {addButton, deleteButton, ok, cancel}) b->setAutoDefault(false);
    connect(addButton, &QPushButton::clicked, add_, &QAction::trigger);
    connect(deleteButton, &QPushButton::clicked, delete_, &QAction::trigger);
    // The delete button follows the action's enabled state, which refresh sets.
    connect(delete_, &QAction::enabledChanged, deleteButton, &QPushButton::setEnabled);
    connect(ok, &QPushButton::clicked, this, &Tjinhuo_frm::save);
    connect(cancel, &QPushButton::clicked, this, &Tjinhuo_frm::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addButton);
    buttons->addWidget(deleteButton);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(head);
    layout->addWidget(table_, 1);
    layout->addWidget(footer_);
    layout->addLayout(buttons);
    resize(820, 520);

    // The filter catches Enter in the barcode box; see eventFilter.
    barcode_->installEventFilter(this);
    connect(lines_, &widgets::LineModel::linesChanged, this, &Tjinhuo_frm::refresh);
    // A line is posted when the cursor leaves it, as a grid bound to a data set posts its row.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex&, const QModelIndex& previous) {
                // Only the row being left is posted, and only when there was a previous row.
                if (previous.isValid()) rowLeft(previous.row());
            });
    // The number shown is a preview: the save takes it again.
    widgets::RunShowingErrors(this, [&] { number_->setText(NextPurchaseNumber(env_.db)); });
    // Sets the delete state and the footer once before any line exists.
    refresh();
    barcode_->setFocus();
}

QString Tjinhuo_frm::number() const {
    return number_->text();
}

QString Tjinhuo_frm::footerText() const {
    return footer_->text();
}

void Tjinhuo_frm::refresh() {
    delete_->setEnabled(lines_->rowCount() > 0);
    // The footer shows the model's quantity sum and subtotal sum.
    footer_->setText(QStringLiteral("合计：  数量 %1    小计 %2")
                         .arg(lines_->footerText(lines_->column(QuantityColumn)),
                              lines_->footerText(lines_->column(TotalColumn))));
}

bool Tjinhuo_frm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == barcode_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            scanBarcode();
            // Returning true consumes Enter, so it does not go on to the dialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tjinhuo_frm::scanBarcode() {
    widgets::RunShowingErrors(this, [&] {
        const QString code = data::ProductCodeByBarcode(env_.db, barcode_->text());
        if (code.isEmpty()) {
            // An unknown barcode only beeps. The box keeps its text so the clerk can correct it.
            QApplication::beep();
            return;
        }
        addProduct(code);
        barcode_->clear();
        barcode_->setFocus();
    });
}

void Tjinhuo_frm::chooseProduct() {
    // Without a chooser function, "新增一笔" does nothing.
    if (!env_.chooseProduct) return;
    const std::optional<basedata::ChooserCall> call = basedata::MakeChooserCall(
        basedata::ChooserList::Products, basedata::ChooserOpener::PurchaseEntry);
    // The receiver sets row. It stays -1 when nothing was chosen, when adding failed, or when the
    // table has no current cell.
    int row = -1;
    env_.chooseProduct(this, *call, [&](const basedata::Handover& h) {
        widgets::RunShowingErrors(this, [&] {
            addProduct(h.value(QStringLiteral("编号")));
            row = table_->currentIndex().row();
        });
    });
    // The quantity editor opens only after the chooser has returned.
    if (row >= 0) editQuantity(row);
}

void Tjinhuo_frm::addProduct(const QString& code) {
    const int before = batch_.size();
    // addProduct on the batch returns a negative row when the product was not added. It can also
    // return a row without growing the batch; then no line is appended and the cursor moves to
    // that row.
    const int row = batch_.addProduct(env_.db, code);
    if (row < 0) return;
    if (batch_.size() > before) {
        const PurchaseLine& l = batch_.line(row);
        // A new line starts with the batch's quantity and price, an empty expiry and a zero
        // subtotal. The order of values follows the model's columns.
        lines_->appendLine({l.name, l.size, l.model, l.quantity, QVariant::fromValue(l.price),
                            QString(), QVariant::fromValue(data::Money())});
    }
    // The cursor lands on the quantity cell of the new or existing line.
    table_->setCurrentIndex(lines_->index(row, lines_->column(QuantityColumn)));
}

void Tjinhuo_frm::editQuantity(int row) {
    const QModelIndex cell = lines_->index(row, lines_->column(QuantityColumn));
    table_->setCurrentIndex(cell);
    table_->setFocus();
    table_->edit(cell);
}

void Tjinhuo_frm::rowLeft(int row) {
    // Does nothing while another post, a delete or a save is running, since those move the cursor
    // themselves. It also skips a row index the model no longer has, and a line already stored.
    if (posting_ || row >= lines_->rowCount() || lines_->state(row) == widgets::LineState::Stored)
        return;
    posting_ = true;
    widgets::PostLineShowingRefusal(table_, lines_, row);
    posting_ = false;
}

void Tjinhuo_frm::deleteLine() {
    const int row = table_->currentIndex().row();
    if (row < 0) return;
    // The line goes unposted: the cursor moving off it while it goes posts nothing.
    posting_ = true;
    lines_->removeLine(row);
    // The line is removed from the model and then from the batch at the same index, keeping the
    // two matched.
    batch_.removeLine(row);
    posting_ = false;
}

void Tjinhuo_frm::save() {
    // posting_ stops rowLeft from posting again while PostAll moves the cursor from row to row.
    posting_ = true;
    const bool posted = widgets::PostAllShowingRefusal(table_, lines_);
    posting_ = false;
    if (!posted) return;
    PurchaseSaved saved;
    // If SavePurchase throws, the error is shown under "保存进货单失败" and the dialog stays open with
    // its lines.
    if (!widgets::RunShowingErrors(this, QStringLiteral("保存进货单失败"),
                                   [&] { saved = SavePurchase(env_.db, batch_, date_->date()); }))
        return;
    if (!saved.ok) {
        // The typed lines stay, so that the clerk can save again once the cause is mended.
        widgets::ShowError(this, saved.message);
        return;
    }
    // The lines are marked stored and saved_ is filled before accept, so the discard question in
    // reject no longer applies.
    lines_->markAllStored();
    saved_ = saved.number;
    accept();
}

void Tjinhuo_frm::reject() {
    // Asks before closing only when there are lines and nothing has been saved yet. Answering no
    // keeps the dialog open.
    if (lines_->rowCount() > 0 && saved_.isEmpty() && !widgets::AskDiscardChanges(this)) return;
    QDialog::reject();
}

}  // namespace purchase::ui
