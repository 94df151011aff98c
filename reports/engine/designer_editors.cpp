// The property panels of the report designer: page, band, text or line, column, variable.
#include "reports/engine/designer_editors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>

namespace reports {

namespace {

// Formats a shop owner picks from; any other pattern may be typed.
const QStringList kFormats{QString(), QStringLiteral("#,##0.00"), QStringLiteral("￥#,##0.00"),
                           QStringLiteral("#,##0"), QStringLiteral("0.00")};

// Builds an alignment chooser whose items carry the Align value as int data, so a panel reads and
// selects by data and not by row; with `withAuto` the first row is Auto, otherwise it is Left.
QComboBox* alignBox(QWidget* parent, bool withAuto) {
    auto* box = new QComboBox(parent);
    if (withAuto) box->addItem(QStringLiteral("自动（数字靠右）"), int(Align::Auto));
    box->addItem(QStringLiteral("靠左"), int(Align::Left));
    box->addItem(QStringLiteral("居中"), int(Align::Center));
    box->addItem(QStringLiteral("靠右"), int(Align::Right));
    return box;
}

// Selects the row whose data equals `value`, falling back to the first row when none matches, so
// an alignment box without Auto shows an object whose align is Auto as 靠左 and the next store
// writes Left back.
void selectData(QComboBox* box, int value) {
    const int i = box->findData(value);
    box->setCurrentIndex(i < 0 ? 0 : i);
}

// An editable format chooser: the empty first entry means print the value as it is, the others are
// common patterns, and any typed text is kept as the format.
QComboBox* formatBox(QWidget* parent, const QString& objectName) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->addItems(kFormats);
    box->setObjectName(objectName);
    box->setToolTip(QStringLiteral("例如 #,##0.00 或 ￥#,##0.00；留空按原样打印"));
    return box;
}

}  // namespace

// Every millimetre box is wired to edited(), so panels that use it (band height, object position
// and size, margins) need no connect of their own; the range starts at 0, and a caller may change
// decimals and step afterwards.
QDoubleSpinBox* DesignerEditor::millimetres(const QString& objectName, double max) {
    auto* box = new QDoubleSpinBox(this);
    box->setObjectName(objectName);
    box->setRange(0, max);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral(" mm"));
    connect(box, &QDoubleSpinBox::valueChanged, this, &DesignerEditor::edited);
    return box;
}

// edit() sets loading_ while it fills the fields, so the value signals fired by filling are
// ignored here and do not write the panel's old values back over the target.
void DesignerEditor::edited() {
    if (loading_) return;
    store();
    emit changed();
}

// --- page ---------------------------------------------------------------------------------

PageEditor::PageEditor(QWidget* parent) : DesignerEditor(parent) {
    // The page panel: paper, orientation, size, margins, default font and printer of the whole
    // template; the size and orientation choosers have their own handlers because they change
    // other fields.
    auto* form = new QFormLayout(this);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("reportName"));
    // Each size item carries the stored name as data; 自定义 stores "Custom", which unlocks the width
    // and height boxes.
    size_ = new QComboBox(this);
    size_->setObjectName(QStringLiteral("pageSize"));
    size_->addItem(QStringLiteral("A4"), QStringLiteral("A4"));
    size_->addItem(QStringLiteral("A5"), QStringLiteral("A5"));
    size_->addItem(QStringLiteral("B5"), QStringLiteral("B5"));
    size_->addItem(QStringLiteral("Letter"), QStringLiteral("Letter"));
    size_->addItem(QStringLiteral("自定义"), QStringLiteral("Custom"));
    orientation_ = new QComboBox(this);
    orientation_->setObjectName(QStringLiteral("pageOrientation"));
    orientation_->addItems({QStringLiteral("纵向"), QStringLiteral("横向")});
    width_ = millimetres(QStringLiteral("pageWidth"));
    height_ = millimetres(QStringLiteral("pageHeight"));
    // At its minimum, 0, the height box shows 卷纸（按内容） instead of a number, so a height of 0 reads
    // as a roll whose length follows the content.
    height_->setSpecialValueText(QStringLiteral("卷纸（按内容）"));
    left_ = millimetres(QStringLiteral("marginLeft"), 100);
    top_ = millimetres(QStringLiteral("marginTop"), 100);
    right_ = millimetres(QStringLiteral("marginRight"), 100);
    bottom_ = millimetres(QStringLiteral("marginBottom"), 100);
    fontFamily_ = new QLineEdit(this);
    fontSize_ = new QDoubleSpinBox(this);
    fontSize_->setRange(4, 72);
    fontSize_->setSuffix(QStringLiteral(" 磅"));
    printer_ = new QComboBox(this);
    printer_->setEditable(true);
    printer_->addItem(QString());
    // The empty first entry lets the template name no printer; the box stays editable so a printer
    // that is not installed here can still be typed.
    printer_->addItems(QPrinterInfo::availablePrinterNames());
    printer_->setToolTip(QStringLiteral("直接打印时使用的打印机；留空用系统默认打印机"));

    form->addRow(QStringLiteral("报表标题："), name_);
    form->addRow(QStringLiteral("纸张："), size_);
    form->addRow(QStringLiteral("方向："), orientation_);
    form->addRow(QStringLiteral("宽度："), width_);
    form->addRow(QStringLiteral("高度："), height_);
    form->addRow(QStringLiteral("左边距："), left_);
    form->addRow(QStringLiteral("上边距："), top_);
    form->addRow(QStringLiteral("右边距："), right_);
    form->addRow(QStringLiteral("下边距："), bottom_);
    form->addRow(QStringLiteral("字体："), fontFamily_);
    form->addRow(QStringLiteral("字号："), fontSize_);
    form->addRow(QStringLiteral("打印机："), printer_);

    connect(name_, &QLineEdit::textEdited, this, &PageEditor::edited);
    connect(fontFamily_, &QLineEdit::textEdited, this, &PageEditor::edited);
    connect(fontSize_, &QDoubleSpinBox::valueChanged, this, &PageEditor::edited);
    connect(printer_, &QComboBox::currentTextChanged, this, &PageEditor::edited);
    // A size change first stores the panel, then lets the page apply the named size and reloads
    // the panel so the width and height boxes show the resulting measures; edit() sets loading_,
    // so the index it sets does not rerun this handler.
    connect(size_, &QComboBox::currentIndexChanged, this, [this] {
        if (loading_) return;
        store();
        t_->page.applyNamedSize();
        edit(t_);  // show the measures of the chosen paper
        emit changed();
    });
    // A custom paper is turned by swapping its width and height, for example 80 by 200 becomes 200
    // by 80; a named paper instead reapplies its named size after the landscape flag has been
    // stored.
    connect(orientation_, &QComboBox::currentIndexChanged, this, [this] {
        if (loading_) return;
        store();
        if (t_->page.size == u"Custom")
            std::swap(t_->page.width, t_->page.height);
        else
            t_->page.applyNamedSize();
        edit(t_);
        emit changed();
    });
}

void PageEditor::edit(ReportTemplate* t) {
    t_ = t;
    loading_ = true;
    name_->setText(t->name);
    // A size name the list does not hold shows as the first item (A4), and the next store writes
    // A4 into the template.
    size_->setCurrentIndex(std::max(0, size_->findData(t->page.size)));
    orientation_->setCurrentIndex(t->page.landscape ? 1 : 0);
    width_->setValue(t->page.width);
    height_->setValue(t->page.height);
    left_->setValue(t->page.marginLeft);
    top_->setValue(t->page.marginTop);
    right_->setValue(t->page.marginRight);
    bottom_->setValue(t->page.marginBottom);
    fontFamily_->setText(t->font.family);
    fontSize_->setValue(t->font.size);
    printer_->setCurrentText(t->printer);
    // Runs while loading_ is still set, so the width and height boxes are enabled to match the
    // loaded size before any signal can be acted on.
    updateEnabled();
    loading_ = false;
}

void PageEditor::updateEnabled() {
    // Width and height can be typed only for a custom paper; for a named paper they only show the
    // measures the named size set.
    const bool custom = size_->currentData().toString() == u"Custom";
    width_->setEnabled(custom);
    height_->setEnabled(custom);
}

// Writes every field into the template, trimming the font family and printer name; without a
// template bound yet it does nothing.
void PageEditor::store() {
    if (!t_) return;
    t_->name = name_->text();
    t_->page.size = size_->currentData().toString();
    t_->page.landscape = orientation_->currentIndex() == 1;
    t_->page.width = width_->value();
    t_->page.height = height_->value();
    t_->page.marginLeft = left_->value();
    t_->page.marginTop = top_->value();
    t_->page.marginRight = right_->value();
    t_->page.marginBottom = bottom_->value();
    t_->font.family = fontFamily_->text().trimmed();
    t_->font.size = fontSize_->value();
    t_->printer = printer_->currentText().trimmed();
    // Refreshes the width and height boxes here as well, so switching to or from 自定义 unlocks or
    // locks them at once.
    updateEnabled();
}

// --- band ---------------------------------------------------------------------------------

BandEditor::BandEditor(QWidget* parent) : DesignerEditor(parent) {
    // The band panel: a title with a hint for the band kind, the height, and a grid-line switch.
    auto* form = new QFormLayout(this);
    title_ = new QLabel(this);
    height_ = millimetres(QStringLiteral("bandHeight"), 500);
    gridLines_ = new QCheckBox(QStringLiteral("画表格线"), this);
    gridLines_->setObjectName(QStringLiteral("bandGridLines"));
    form->addRow(title_);
    form->addRow(QStringLiteral("高度："), height_);
    form->addRow(QString(), gridLines_);
    connect(gridLines_, &QCheckBox::toggled, this, &BandEditor::edited);
}

void BandEditor::edit(Band* band) {
    band_ = band;
    loading_ = true;
    QString hint;
    // Only the detail and summary bands get an explanatory hint after their title; other kinds
    // show the title alone.
    if (band->kind == BandKind::Detail)
        hint = QStringLiteral("（每行数据打印一次；高度是一行的最小高度，文字过长时自动加高）");
    else if (band->kind == BandKind::Summary)
        hint = QStringLiteral("（在合计行之后打印一次）");
    title_->setText(bandKindTitle(band->kind) + hint);
    title_->setWordWrap(true);
    height_->setValue(band->height);
    gridLines_->setChecked(band->gridLines);
    // The grid-line switch is shown only for detail and column-header bands; for other bands it
    // stays hidden, but store still writes its loaded state back unchanged.
    gridLines_->setVisible(band->kind == BandKind::Detail || band->kind == BandKind::ColumnHeader);
    loading_ = false;
}

void BandEditor::store() {
    if (!band_) return;
    band_->height = height_->value();
    band_->gridLines = gridLines_->isChecked();
}

// --- text or line -------------------------------------------------------------------------

ObjectEditor::ObjectEditor(QWidget* parent) : DesignerEditor(parent) {
    // The object panel serves both text and line objects; the fields that only a text uses are
    // gathered in textOnly_ and disabled for a line.
    auto* form = new QFormLayout(this);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("objectName"));
    note_ = new QLabel(this);
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("objectText"));
    text_->setToolTip(QStringLiteral("可以写变量，例如 [ReportTitle]、[Date]、[Page]、[Pages]"));
    x_ = millimetres(QStringLiteral("objectX"));
    y_ = millimetres(QStringLiteral("objectY"));
    width_ = millimetres(QStringLiteral("objectWidth"));
    height_ = millimetres(QStringLiteral("objectHeight"));
    fontSize_ = new QDoubleSpinBox(this);
    fontSize_->setObjectName(QStringLiteral("objectFontSize"));
    // A font size of 0 shows as 默认, meaning the object uses the template's default font size.
    fontSize_->setRange(0, 72);
    fontSize_->setSpecialValueText(QStringLiteral("默认"));
    fontSize_->setSuffix(QStringLiteral(" 磅"));
    bold_ = new QCheckBox(QStringLiteral("粗体"), this);
    align_ = alignBox(this, false);
    align_->setObjectName(QStringLiteral("objectAlign"));
    frame_ = new QCheckBox(QStringLiteral("加边框"), this);
    // The line width goes down to hundredths of a millimetre, so the one-decimal default of
    // millimetres() is replaced here.
    lineWidth_ = millimetres(QStringLiteral("objectLineWidth"), 5);
    lineWidth_->setDecimals(2);
    lineWidth_->setSingleStep(0.05);

    form->addRow(QStringLiteral("名称："), name_);
    form->addRow(QStringLiteral("用途："), note_);
    form->addRow(QStringLiteral("文字："), text_);
    form->addRow(QStringLiteral("左："), x_);
    form->addRow(QStringLiteral("上："), y_);
    form->addRow(QStringLiteral("宽："), width_);
    form->addRow(QStringLiteral("高："), height_);
    form->addRow(QStringLiteral("字号："), fontSize_);
    form->addRow(QString(), bold_);
    form->addRow(QStringLiteral("对齐："), align_);
    form->addRow(QString(), frame_);
    form->addRow(QStringLiteral("线宽："), lineWidth_);
    // The line width stays out of this list, so it can be edited for text objects as well as
    // lines.
    textOnly_ = {text_, fontSize_, bold_, align_, frame_};

    connect(name_, &QLineEdit::textEdited, this, &ObjectEditor::edited);
    connect(text_, &QLineEdit::textEdited, this, &ObjectEditor::edited);
    connect(fontSize_, &QDoubleSpinBox::valueChanged, this, &ObjectEditor::edited);
    connect(bold_, &QCheckBox::toggled, this, &ObjectEditor::edited);
    connect(align_, &QComboBox::currentIndexChanged, this, &ObjectEditor::edited);
    connect(frame_, &QCheckBox::toggled, this, &ObjectEditor::edited);
}

void ObjectEditor::edit(ReportObject* object) {
    object_ = object;
    loading_ = true;
    // Only a Text object enables the text-only fields; any other type, such as a line, leaves them
    // greyed out but still filled and stored.
    const bool isText = object->type == ReportObject::Type::Text;
    for (QWidget* w : textOnly_) w->setEnabled(isText);
    name_->setText(object->name);
    // An object without a note shows a dash, so the 用途 row never looks empty or broken.
    note_->setText(object->note.isEmpty() ? QStringLiteral("—") : object->note);
    text_->setText(object->text);
    x_->setValue(object->x);
    y_->setValue(object->y);
    width_->setValue(object->width);
    height_->setValue(object->height);
    fontSize_->setValue(object->font.size);
    bold_->setChecked(object->font.bold);
    selectData(align_, int(object->align));
    frame_->setChecked(object->frame);
    lineWidth_->setValue(object->lineWidth);
    loading_ = false;
}

void ObjectEditor::store() {
    if (!object_) return;
    // The name is trimmed but the text is kept exactly as typed, so leading and trailing spaces in
    // printed text survive.
    object_->name = name_->text().trimmed();
    object_->text = text_->text();
    object_->x = x_->value();
    object_->y = y_->value();
    object_->width = width_->value();
    object_->height = height_->value();
    object_->font.size = fontSize_->value();
    object_->font.bold = bold_->isChecked();
    object_->align = Align(align_->currentData().toInt());
    object_->frame = frame_->isChecked();
    object_->lineWidth = lineWidth_->value();
}

// --- column -------------------------------------------------------------------------------

ColumnEditor::ColumnEditor(QWidget* parent) : DesignerEditor(parent) {
    // The column panel: title, bound field, width, display format, alignment, sign display and the
    // kind of total with its text and format.
    auto* form = new QFormLayout(this);
    title_ = new QLineEdit(this);
    title_->setObjectName(QStringLiteral("columnTitle"));
    field_ = new QComboBox(this);
    field_->setObjectName(QStringLiteral("columnField"));
    // The field box is editable, so a field name that is not among the offered data columns can
    // still be typed and kept.
    field_->setEditable(true);
    width_ = millimetres(QStringLiteral("columnWidth"), 500);
    format_ = formatBox(this, QStringLiteral("columnFormat"));
    align_ = alignBox(this, true);
    align_->setObjectName(QStringLiteral("columnAlign"));
    unsigned_ = new QCheckBox(QStringLiteral("负数不显示负号（退货）"), this);
    total_ = new QComboBox(this);
    total_->setObjectName(QStringLiteral("columnTotal"));
    // Each total kind is added with its int value as data, so store can cast the selected data
    // straight back to TotalKind.
    for (TotalKind k : {TotalKind::None, TotalKind::Sum, TotalKind::Count, TotalKind::Text})
        total_->addItem(totalKindTitle(k), int(k));
    totalText_ = new QLineEdit(this);
    totalText_->setObjectName(QStringLiteral("columnTotalText"));
    totalFormat_ = formatBox(this, QStringLiteral("columnTotalFormat"));

    form->addRow(QStringLiteral("列标题："), title_);
    form->addRow(QStringLiteral("数据字段："), field_);
    form->addRow(QStringLiteral("列宽："), width_);
    form->addRow(QStringLiteral("显示格式："), format_);
    form->addRow(QStringLiteral("对齐："), align_);
    form->addRow(QString(), unsigned_);
    form->addRow(QStringLiteral("合计："), total_);
    form->addRow(QStringLiteral("合计文字："), totalText_);
    form->addRow(QStringLiteral("合计格式："), totalFormat_);

    connect(title_, &QLineEdit::textEdited, this, &ColumnEditor::edited);
    connect(field_, &QComboBox::currentTextChanged, this, &ColumnEditor::edited);
    connect(format_, &QComboBox::currentTextChanged, this, &ColumnEditor::edited);
    connect(align_, &QComboBox::currentIndexChanged, this, &ColumnEditor::edited);
    connect(unsigned_, &QCheckBox::toggled, this, &ColumnEditor::edited);
    connect(total_, &QComboBox::currentIndexChanged, this, &ColumnEditor::edited);
    connect(totalText_, &QLineEdit::textEdited, this, &ColumnEditor::edited);
    connect(totalFormat_, &QComboBox::currentTextChanged, this, &ColumnEditor::edited);
}

void ColumnEditor::edit(ReportColumn* column, const QStringList& fields) {
    column_ = column;
    loading_ = true;
    title_->setText(column->title);
    // The list is cleared and refilled while loading_ is set, so the text changes this causes do
    // not overwrite the column's field with an empty or first name.
    field_->clear();
    field_->addItems(fields);
    // setCurrentText keeps the column's field even when the bound data has no such column, since
    // the box is editable.
    field_->setCurrentText(column->field);
    width_->setValue(column->width);
    format_->setCurrentText(column->format);
    selectData(align_, int(column->align));
    unsigned_->setChecked(column->showUnsigned);
    selectData(total_, int(column->total));
    totalText_->setText(column->totalText);
    // The total text applies only to a Text total and the total format only to a Sum total; the
    // other fields stay filled but disabled.
    totalText_->setEnabled(column->total == TotalKind::Text);
    totalFormat_->setCurrentText(column->totalFormat);
    totalFormat_->setEnabled(column->total == TotalKind::Sum);
    loading_ = false;
}

void ColumnEditor::store() {
    if (!column_) return;
    column_->title = title_->text();
    // The field and both formats are trimmed, so a stray space cannot break the match with a data
    // column or a format pattern.
    column_->field = field_->currentText().trimmed();
    column_->width = width_->value();
    column_->format = format_->currentText().trimmed();
    column_->align = Align(align_->currentData().toInt());
    column_->showUnsigned = unsigned_->isChecked();
    column_->total = TotalKind(total_->currentData().toInt());
    column_->totalText = totalText_->text();
    column_->totalFormat = totalFormat_->currentText().trimmed();
    // The enabled states are refreshed on each store, so choosing another total kind unlocks the
    // matching field at once.
    totalText_->setEnabled(column_->total == TotalKind::Text);
    totalFormat_->setEnabled(column_->total == TotalKind::Sum);
}

// --- variable -----------------------------------------------------------------------------

VariableEditor::VariableEditor(QWidget* parent) : DesignerEditor(parent) {
    // The variable panel edits one template variable's name and its default value.
    auto* form = new QFormLayout(this);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("variableName"));
    value_ = new QLineEdit(this);
    value_->setObjectName(QStringLiteral("variableValue"));
    auto* hint = new QLabel(
        QStringLiteral("在文字中写 [变量名] 就会打印变量的值；程序没有给值时打印这里的默认值。"),
        this);
    hint->setWordWrap(true);
    form->addRow(QStringLiteral("变量名："), name_);
    form->addRow(QStringLiteral("默认值："), value_);
    form->addRow(hint);
    connect(name_, &QLineEdit::textEdited, this, &VariableEditor::edited);
    connect(value_, &QLineEdit::textEdited, this, &VariableEditor::edited);
}

void VariableEditor::edit(VariableSpec* variable) {
    variable_ = variable;
    loading_ = true;
    name_->setText(variable->name);
    value_->setText(variable->value);
    loading_ = false;
}

void VariableEditor::store() {
    if (!variable_) return;
    // The name is trimmed and the default value is kept as typed.
    variable_->name = name_->text().trimmed();
    variable_->value = value_->text();
}

}  // namespace reports
