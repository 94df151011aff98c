// The receipt designer: a grid over the layout editor's rows, drop-downs for the field and the
// alignment, and the receipt text as the printer would get it, redrawn after every change.
#include "pos/ui/receipt_designer.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "widgets/messages.h"
#include "widgets/title_panel.h"

namespace pos::ui {

namespace {

// The order must match kColumnNames and the header titles, since all three are indexed by Column.
// ColumnCount (5) is the number of real columns.
enum Column { ColIndex, Title, Field, Width, Align, ColumnCount };

// These texts are the keys used to read and write each column's value in the editor's rows,
// indexed by Column.
const char* const kColumnNames[] = {"ColIndex", "Title", "Field", "Width", "Align"};

// The match ignores case, so "price" finds a field named "Price". A name not in PosLineFields is
// shown as it is.
QString fieldDisplayName(const QString& field) {
    for (const PosLineField& f : PosLineFields())
        if (f.name.compare(field, Qt::CaseInsensitive) == 0) return f.displayName;
    return field;
}

// A drop-down over fixed choices: shows their texts, stores their values.
class ChoiceDelegate : public QStyledItemDelegate {
  public:
    // Each pair is (shown text, stored value). For the field column that is (display name, field
    // name).
    ChoiceDelegate(QList<std::pair<QString, QVariant>> choices, QObject* parent)
        : QStyledItemDelegate(parent), choices_(std::move(choices)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        box->setMaxVisibleItems(15);
        box->view()->setMinimumWidth(100);
        for (const auto& [text, value] : choices_) box->addItem(text, value);
        return box;
    }
    // The match ignores case, and the last matching item wins. When nothing matches, the box keeps
    // its first item, which setModelData would then store.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        const QVariant stored = index.data(Qt::EditRole);
        for (int i = 0; i < box->count(); ++i)
            if (box->itemData(i).toString().compare(stored.toString(), Qt::CaseInsensitive) == 0)
                box->setCurrentIndex(i);
    }
    // The item's value is stored, not its text, so the alignment column receives 0 or 1 and the
    // field column a field name.
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        model->setData(index, box->currentData(), Qt::EditRole);
    }

  private:
    QList<std::pair<QString, QVariant>> choices_;
};

// A number with up and down buttons.
class NumberDelegate : public QStyledItemDelegate {
  public:
    // QStyledItemDelegate's own setEditorData and setModelData move the number through the spin
    // box. A stored value outside least to most is shown and saved clamped, so a width of 120
    // becomes 80.
    NumberDelegate(int least, int most, QObject* parent)
        : QStyledItemDelegate(parent), least_(least), most_(most) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* spin = new QSpinBox(parent);
        spin->setRange(least_, most_);
        return spin;
    }

  private:
    int least_;
    int most_;
};

// QFontInfo reports the face actually matched, so a missing family or a proportional substitute
// falls back to the system's fixed font.
QFont receiptFont() {
    // A monospaced face whose Chinese characters take two Latin columns, as on the printer.
    QFont font(QStringLiteral("WenQuanYi Micro Hei Mono"));
    if (!QFontInfo(font).fixedPitch()) font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(11);
    return font;
}

}  // namespace

// --- ReceiptColumnModel -------------------------------------------------------------------

ReceiptColumnModel::ReceiptColumnModel(ReceiptLayoutEditor& editor, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor) {}

// The model keeps no copy of the rows, so an empty reset is enough for views to re-read the
// editor's rows after a column is added or removed.
void ReceiptColumnModel::reload() {
    beginResetModel();
    endResetModel();
}

// The table is flat, so a valid parent has no children.
int ReceiptColumnModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : editor_.rows().rowCount();
}

int ReceiptColumnModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

// Only 0 means left, and any other value shows as right.
QString ReceiptColumnModel::AlignText(int align) {
    return align == 0 ? QStringLiteral("左对齐") : QStringLiteral("右对齐");
}

// EditRole returns the raw stored value, which the delegates match against. DisplayRole turns it
// into text: a stored Field shows its display name, Align 1 shows "右对齐", and a null position or
// width shows empty rather than 0.
QVariant ReceiptColumnModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const QVariant& value =
        editor_.rows().value(index.row(), QString::fromLatin1(kColumnNames[index.column()]));
    if (role == Qt::EditRole) return value;
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
        case Field:
            return fieldDisplayName(value.toString());
        case Align:
            return AlignText(value.toInt());
        case ColIndex:
        case Width:
            return value.isNull() ? QVariant() : QVariant(value.toInt());
        default:
            return value;
    }
}

// Titles are trimmed and cut to 20 characters. Position, width and alignment are stored as
// integers, so a text that is not a number becomes 0. The dataChanged signal is what redraws the
// preview.
bool ReceiptColumnModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.row() >= rowCount()) return false;
    QVariant stored = value;
    if (index.column() == Title) stored = value.toString().trimmed().left(20);
    if (index.column() == ColIndex || index.column() == Width || index.column() == Align)
        stored = value.toInt();
    editor_.rows().setValue(index.row(), QString::fromLatin1(kColumnNames[index.column()]), stored);
    emit dataChanged(index, index);
    return true;
}

// Every cell can be edited, the column position included.
Qt::ItemFlags ReceiptColumnModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

// The titles follow the Column order. Vertical headers and other roles go to the base class.
QVariant ReceiptColumnModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const titles[] = {"列位置", "标题", "字段", "宽度", "对齐方式"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(titles[section]) : QString();
}

// --- TfrmPosPrinterDesign -----------------------------------------------------------------

TfrmPosPrinterDesign::TfrmPosPrinterDesign(data::Database& db, const QString& category,
                                           const PosLineSet& lines, const PrintSettings& settings,
                                           const ReceiptInput& preview, QWidget* parent)
    : QDialog(parent), editor_(db, category), lines_(lines), settings_(settings), input_(preview) {
    setObjectName(QStringLiteral("TfrmPosPrinterDesign"));
    setWindowTitle(QStringLiteral("小票设计器"));

    model_ = new ReceiptColumnModel(editor_, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("columns"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    // AnyKeyPressed lets typing start an edit without double-clicking first.
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // The delegate shows each field's display name and stores its name, which is what
    // fieldDisplayName maps back.
    QList<std::pair<QString, QVariant>> fields;
    for (const PosLineField& f : PosLineFields()) fields.append({f.displayName, f.name});
    grid_->setItemDelegateForColumn(Field, new ChoiceDelegate(fields, grid_));
    grid_->setItemDelegateForColumn(
        Align,
        new ChoiceDelegate(
            {{ReceiptColumnModel::AlignText(0), 0}, {ReceiptColumnModel::AlignText(1), 1}}, grid_));
    // Widths run from 0 to 80 and column positions from 0 to 99.
    grid_->setItemDelegateForColumn(Width, new NumberDelegate(0, 80, grid_));
    grid_->setItemDelegateForColumn(ColIndex, new NumberDelegate(0, 99, grid_));
    grid_->setColumnWidth(ColIndex, 70);
    grid_->setColumnWidth(Title, 120);
    grid_->setColumnWidth(Field, 120);
    grid_->setColumnWidth(Width, 70);

    preview_ = new QPlainTextEdit(this);
    preview_->setObjectName(QStringLiteral("preview"));
    preview_->setReadOnly(true);
    preview_->setFont(receiptFont());
    preview_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A receipt of 58 mm paper prints 32 columns; leave room for a wider design.
    preview_->setMinimumWidth(QFontMetrics(preview_->font()).horizontalAdvance(QString(40, u'0')) +
                              30);

    auto* add = new QPushButton(QStringLiteral("添加列"), this);
    add->setObjectName(QStringLiteral("addColumn"));
    auto* remove = new QPushButton(QStringLiteral("删除列"), this);
    remove->setObjectName(QStringLiteral("removeColumn"));
    auto* ok = new QPushButton(QStringLiteral("保存(&Y)"), this);
    ok->setObjectName(QStringLiteral("save"));
    auto* cancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    for (QPushButton* b : {add, remove, ok, cancel}) b->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, [this] {
        // reload must come before selectRow so the view already knows the new row. The preview is
        // redrawn explicitly because a model reset emits no dataChanged.
        const int row = editor_.addColumn();
        model_->reload();
        grid_->selectRow(row);
        updatePreview();
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        const int row = grid_->currentIndex().row();
        // currentIndex().row() is -1 when no cell is current, and then nothing is removed.
        if (row < 0) return;
        editor_.removeColumn(row);
        model_->reload();
        updatePreview();
    });
    connect(ok, &QPushButton::clicked, this, &TfrmPosPrinterDesign::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Every accepted cell edit emits dataChanged, so the preview follows each change.
    connect(model_, &QAbstractItemModel::dataChanged, this, &TfrmPosPrinterDesign::updatePreview);

    auto* left = new QVBoxLayout;
    left->addWidget(grid_, 1);
    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(add);
    rowButtons->addWidget(remove);
    rowButtons->addStretch();
    left->addLayout(rowButtons);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("小票预览："), this));
    right->addWidget(preview_, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 3);
    body->addLayout(right, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(new widgets::TitlePanel(QStringLiteral("小票设计"), this));
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(8, 4, 8, 0);
    inner->addLayout(body, 1);
    inner->addLayout(buttons);
    layout->addLayout(inner, 1);
    resize(980, 560);
    // The preview is drawn once here, so the dialog opens with the stored design already rendered.
    updatePreview();
}

// Returns the text as last drawn by updatePreview.
QString TfrmPosPrinterDesign::previewText() const {
    return preview_->toPlainText();
}

void TfrmPosPrinterDesign::updatePreview() {
    // The preview is rebuilt from the editor's current, unsaved columns together with the fixed
    // settings, lines and input, and its lines are joined with newlines.
    preview_->setPlainText(
        ReceiptPreview(settings_, editor_.columns(), lines_, input_).join(u'\n'));
}

void TfrmPosPrinterDesign::save() {
    // If the save fails, RunShowingErrors shows the error, accept is skipped and the dialog stays
    // open with the edits kept.
    if (widgets::RunShowingErrors(this, QStringLiteral("保存小票设计失败"),
                                  [this] { editor_.save(); }))
        accept();
}

}  // namespace pos::ui
