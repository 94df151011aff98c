// ReportDesigner: tree of the template's parts, property panels, live preview and saving.
#include "reports/engine/report_designer.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "reports/engine/designer_editors.h"
#include "reports/engine/report_preview.h"
#include "widgets/messages.h"

namespace reports {

namespace {

// Each tree entry carries three values under these roles: its Node kind, its band kind as an int
// (-1 when it belongs to no band) and its position in its list (-1 when it is not a list element).
constexpr int kNodeRole = Qt::UserRole;
constexpr int kBandRole = Qt::UserRole + 1;
constexpr int kIndexRole = Qt::UserRole + 2;

// The tree lists the bands in this order, each of them whether or not the template uses it.
constexpr BandKind kAllBands[] = {BandKind::Title,  BandKind::PageHeader, BandKind::ColumnHeader,
                                  BandKind::Detail, BandKind::Summary,    BandKind::PageFooter};

// Unnamed objects get a placeholder name; lines show only a marker, and texts show their note
// before the text, cut to 40 characters so long texts don't widen the tree.
QString objectLabel(const ReportObject& o) {
    const QString name = o.name.isEmpty() ? QStringLiteral("（无名）") : o.name;
    if (o.type == ReportObject::Type::Line) return name + QStringLiteral("  线条");
    const QString shown = o.note.isEmpty() ? o.text : o.note + QStringLiteral("：") + o.text;
    return name + QStringLiteral("  ") + shown.left(40);
}

// A column reads as title ← field, with the kind of total in brackets when it has one.
QString columnLabel(const ReportColumn& c) {
    QString label = QStringLiteral("列  %1 ← %2").arg(c.title, c.field);
    if (c.total != TotalKind::None) label += QStringLiteral("  [%1]").arg(totalKindTitle(c.total));
    return label;
}

// Unused bands are marked as such rather than left out, so that they can still be selected and
// switched on from the empty editor.
QString bandLabel(const ReportTemplate& t, BandKind kind) {
    const Band* b = t.band(kind);
    if (!b) return bandKindTitle(kind) + QStringLiteral("（未使用）");
    return bandKindTitle(kind) + QStringLiteral("  高 %1 mm").arg(b->height);
}

// The band and index default to -1 for entries such as the page and the variables heading, which
// stand for no band or list element.
QTreeWidgetItem* makeItem(QTreeWidgetItem* parent, const QString& text, ReportDesigner::Node node,
                          int band = -1, int index = -1) {
    auto* item = new QTreeWidgetItem(parent, {text});
    item->setData(0, kNodeRole, int(node));
    item->setData(0, kBandRole, band);
    item->setData(0, kIndexRole, index);
    return item;
}

// What a tree entry stands for, as makeItem stored it.
struct Entry {
    ReportDesigner::Node node;
    BandKind band;
    int index;
};

// Reads back the three roles makeItem stored; for entries without a band the band comes back as
// BandKind(-1), so callers use it only for band, object and column entries.
Entry entryOf(const QTreeWidgetItem* item) {
    return {ReportDesigner::Node(item->data(0, kNodeRole).toInt()),
            BandKind(item->data(0, kBandRole).toInt()), item->data(0, kIndexRole).toInt()};
}

}  // namespace

// working_ starts as a copy of the caller's report, so the preview keeps its rows and variables,
// while original_ stays untouched until a save.
ReportDesigner::ReportDesigner(Report& report, QWidget* parent)
    : QDialog(parent), original_(report), working_(report), printer_(QPrinter::HighResolution) {
    // Edit what the file holds, not the texts a screen has just filled in for printing.
    if (QFileInfo::exists(report.fileName())) {
        // If the file exists but fails to load, working_ keeps the template the report already had
        // in memory.
        Report pristine;
        if (pristine.load(report.fileName()))
            working_.setTemplate(pristine.design(), report.fileName());
    }
    // The widgets must exist before rebuildTree fills the tree and showSelected points an editor
    // at the selection.
    buildUi();
    rebuildTree();
    refreshPreview();
    showPageEdgeWarning();
}

ReportDesigner::~ReportDesigner() = default;

void ReportDesigner::buildUi() {
    setWindowTitle(QStringLiteral("报表设计 - %1").arg(QFileInfo(original_.fileName()).fileName()));
    resize(1280, 780);

    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("designerTree"));
    tree_->setHeaderLabel(QStringLiteral("报表结构"));
    tree_->header()->setStretchLastSection(true);
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { showSelected(); });

    // Makes a named button whose click runs the given slot.
    auto button = [this](const QString& text, const QString& name, auto slot) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    auto* buttons = new QGridLayout;
    buttons->addWidget(
        button(QStringLiteral("添加文字"), QStringLiteral("addText"), [this] { addText(); }), 0, 0);
    buttons->addWidget(
        button(QStringLiteral("添加线条"), QStringLiteral("addLine"), [this] { addLine(); }), 0, 1);
    buttons->addWidget(
        button(QStringLiteral("添加列"), QStringLiteral("addColumn"), [this] { addColumn(); }), 0,
        2);
    buttons->addWidget(button(QStringLiteral("添加变量"), QStringLiteral("addVariable"),
                              [this] { addVariable(); }),
                       1, 0);
    buttons->addWidget(
        button(QStringLiteral("上移"), QStringLiteral("moveUp"), [this] { moveSelected(-1); }), 1,
        1);
    buttons->addWidget(
        button(QStringLiteral("下移"), QStringLiteral("moveDown"), [this] { moveSelected(1); }), 1,
        2);
    buttons->addWidget(button(QStringLiteral("删除"), QStringLiteral("removeSelected"),
                              [this] { removeSelected(); }),
                       2, 0, 1, 3);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(tree_);
    leftLayout->addLayout(buttons);

    editors_ = new QStackedWidget(this);
    pageEditor_ = new PageEditor(editors_);
    bandEditor_ = new BandEditor(editors_);
    objectEditor_ = new ObjectEditor(editors_);
    columnEditor_ = new ColumnEditor(editors_);
    variableEditor_ = new VariableEditor(editors_);
    emptyEditor_ = new QWidget(editors_);
    auto* emptyLayout = new QVBoxLayout(emptyEditor_);
    auto* emptyText = new QLabel(QStringLiteral("这个栏目没有使用。"), emptyEditor_);
    auto* useBand = new QPushButton(QStringLiteral("使用此栏目"), emptyEditor_);
    useBand->setObjectName(QStringLiteral("useBand"));
    emptyLayout->addWidget(emptyText);
    emptyLayout->addWidget(useBand);
    emptyLayout->addStretch();
    // This page is shown only for a band entry whose band is unused, so the selected kind is that
    // band's; Title is used only when nothing is selected.
    connect(useBand, &QPushButton::clicked, this, [this] {
        const BandKind kind = selectedBandKind(BandKind::Title);
        working_.design().ensureBand(kind);
        edited();
        rebuildTree(Node::Band, int(kind));
    });
    // The editor pages are stacked in this order, with the empty page last.
    for (QWidget* w : std::initializer_list<QWidget*>{pageEditor_, bandEditor_, objectEditor_,
                                                      columnEditor_, variableEditor_})
        editors_->addWidget(w);
    editors_->addWidget(emptyEditor_);
    // Every edit made in any editor goes through edited(), which marks the dialog modified and
    // schedules the preview.
    for (DesignerEditor* e : std::initializer_list<DesignerEditor*>{
             pageEditor_, bandEditor_, objectEditor_, columnEditor_, variableEditor_})
        connect(e, &DesignerEditor::changed, this, [this] { edited(); });

    // The preview draws working_ on printer_, whose page set-up refreshPreview copies from the
    // template before each redraw.
    preview_ = new ReportPageView(working_, printer_, this);
    preview_->setObjectName(QStringLiteral("designerPreview"));
    preview_->setFit(ReportPageView::Fit::WholePage);
    // The timer is single-shot and restarted by every edit, so typing redraws the preview only
    // once, 250 ms after the last change.
    previewTimer_ = new QTimer(this);
    previewTimer_->setSingleShot(true);
    previewTimer_->setInterval(250);
    connect(previewTimer_, &QTimer::timeout, this, [this] { refreshPreview(); });

    auto* splitter = new QSplitter(this);
    splitter->addWidget(left);
    splitter->addWidget(editors_);
    splitter->addWidget(preview_);
    splitter->setSizes({300, 340, 640});

    status_ = new QLabel(this);
    edgeWarning_ = new QLabel(this);
    edgeWarning_->setObjectName(QStringLiteral("pageEdgeWarning"));
    edgeWarning_->setStyleSheet(QStringLiteral("color: #b00000;"));
    edgeWarning_->setWordWrap(true);
    auto* box = new QDialogButtonBox(this);
    QPushButton* saveButton = box->addButton(QStringLiteral("保存"), QDialogButtonBox::AcceptRole);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    QPushButton* closeButton = box->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(closeButton, &QPushButton::clicked, this, &ReportDesigner::reject);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(status_);
    bottom->addWidget(edgeWarning_, 1);
    bottom->addWidget(box);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);
}

// The arguments name the entry to select afterwards; when none matches, the page entry is
// selected. For example (Object, Detail, 2) selects the third object under the detail band.
void ReportDesigner::rebuildTree(Node node, int band, int index) {
    const ReportTemplate& t = working_.design();
    // Signals are blocked while the old items are cleared and new ones made, so showSelected does
    // not run on half-built entries; it is called once at the end instead.
    QSignalBlocker block(tree_);
    tree_->clear();
    auto* root = tree_->invisibleRootItem();
    QTreeWidgetItem* select = makeItem(root, QStringLiteral("页面设置"), Node::Page);

    QTreeWidgetItem* vars = makeItem(root, QStringLiteral("变量"), Node::Variables);
    for (int i = 0; i < int(t.variables.size()); ++i) {
        auto* item = makeItem(vars, t.variables[i].name, Node::Variable, -1, i);
        if (node == Node::Variable && index == i) select = item;
    }
    if (node == Node::Variables) select = vars;

    for (BandKind kind : kAllBands) {
        auto* bandItem = makeItem(root, bandLabel(t, kind), Node::Band, int(kind));
        if (!t.band(kind)) bandItem->setForeground(0, Qt::gray);
        if (node == Node::Band && band == int(kind)) select = bandItem;
        // Columns are listed under the detail band ahead of its objects, each with its index into
        // the template's columns.
        if (kind == BandKind::Detail) {
            for (int i = 0; i < int(t.columns.size()); ++i) {
                auto* item =
                    makeItem(bandItem, columnLabel(t.columns[i]), Node::Column, int(kind), i);
                if (node == Node::Column && index == i) select = item;
            }
        }
        if (const Band* b = t.band(kind)) {
            for (int i = 0; i < int(b->objects.size()); ++i) {
                auto* item =
                    makeItem(bandItem, objectLabel(b->objects[i]), Node::Object, int(kind), i);
                if (node == Node::Object && band == int(kind) && index == i) select = item;
            }
        }
    }
    tree_->expandAll();
    tree_->setCurrentItem(select);
    showSelected();
}

// The editors are given pointers into the template's vectors. Every method that adds, removes or
// moves entries ends with rebuildTree, which calls this again and points them at the changed
// vectors.
void ReportDesigner::showSelected() {
    QTreeWidgetItem* item = tree_->currentItem();
    ReportTemplate& t = working_.design();
    // With nothing selected the page editor is shown, the same as for the page and variables
    // entries.
    if (!item) {
        editors_->setCurrentWidget(pageEditor_);
        pageEditor_->edit(&t);
        return;
    }
    const auto [node, kind, index] = entryOf(item);
    switch (node) {
        case Node::Page:
        case Node::Variables:
            pageEditor_->edit(&t);
            editors_->setCurrentWidget(pageEditor_);
            break;
        case Node::Variable:
            variableEditor_->edit(&t.variables[index]);
            editors_->setCurrentWidget(variableEditor_);
            break;
        case Node::Band:
            if (Band* b = t.band(kind)) {
                bandEditor_->edit(b);
                editors_->setCurrentWidget(bandEditor_);
            } else {
                editors_->setCurrentWidget(emptyEditor_);
            }
            break;
        case Node::Object:
            objectEditor_->edit(&t.band(kind)->objects[index]);
            editors_->setCurrentWidget(objectEditor_);
            break;
        case Node::Column:
            columnEditor_->edit(&t.columns[index], dataFields());
            editors_->setCurrentWidget(columnEditor_);
            break;
    }
}

// The tree entry of the part being edited follows its new texts without a rebuild, so that
// the editor keeps its focus while the user types.
void ReportDesigner::refreshSelectedItem() {
    QTreeWidgetItem* item = tree_->currentItem();
    if (!item) return;
    const ReportTemplate& t = working_.design();
    const auto [node, kind, index] = entryOf(item);
    switch (node) {
        case Node::Variable:
            item->setText(0, t.variables[index].name);
            break;
        case Node::Band:
            item->setText(0, bandLabel(t, kind));
            break;
        case Node::Object:
            item->setText(0, objectLabel(t.band(kind)->objects[index]));
            break;
        case Node::Column:
            item->setText(0, columnLabel(t.columns[index]));
            break;
        case Node::Page:
        case Node::Variables:
            break;
    }
}

// The order matters: the status and labels change at once, while the preview waits for the timer.
void ReportDesigner::edited() {
    modified_ = true;
    status_->setText(QStringLiteral("已修改，尚未保存"));
    refreshSelectedItem();
    showPageEdgeWarning();
    previewTimer_->start();
}

// Lists the column names from columnsPastPageEdge in quotes; for columns A and B the text reads
// 列“A”、“B”超出了….
QString ReportDesigner::pageEdgeWarning() const {
    const QStringList past = columnsPastPageEdge(working_.design());
    if (past.isEmpty()) return {};
    return QStringLiteral("注意：列“%1”超出了页面右边，打印时会被截掉；请调窄各列或改为横向纸张。")
        .arg(past.join(QStringLiteral("”、“")));
}

void ReportDesigner::showPageEdgeWarning() {
    const QString warning = pageEdgeWarning();
    edgeWarning_->setText(warning);
    edgeWarning_->setVisible(!warning.isEmpty());
}

// The template's paper goes onto the printer before the redraw, so the preview paginates on the
// paper as it has just been edited.
void ReportDesigner::refreshPreview() {
    working_.applyPageSetup(printer_);
    preview_->updatePreview();
}

// Reads the raw band role: page and variable entries stored -1 and give the fallback, column
// entries give Detail, and an object gives the band it sits in.
BandKind ReportDesigner::selectedBandKind(BandKind fallback) const {
    const QTreeWidgetItem* item = tree_->currentItem();
    if (!item) return fallback;
    const int band = item->data(0, kBandRole).toInt();
    return band < 0 ? fallback : BandKind(band);
}

// Continues from the highest Memo number in use, ignoring case and any other name: with Memo3 and
// memo7 present the result is Memo8, and with none it is Memo1.
QString ReportDesigner::nextObjectName() const {
    static const QRegularExpression memo(QStringLiteral("^Memo(\\d+)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    int highest = 0;
    for (const QString& name : working_.design().objectNames())
        if (const auto m = memo.match(name); m.hasMatch())
            highest = std::max(highest, m.captured(1).toInt());
    return QStringLiteral("Memo%1").arg(highest + 1);
}

// Without data set on the report there are no fields to offer, and the list is empty.
QStringList ReportDesigner::dataFields() const {
    return working_.data() ? working_.data()->columnNames() : QStringList();
}

// New text goes into the band of the selected entry, or the title band when no band is selected;
// ensureBand gives that band, adding it if the template lacks it.
void ReportDesigner::addText() {
    const BandKind kind = selectedBandKind(BandKind::Title);
    Band& band = working_.design().ensureBand(kind);
    ReportObject o;
    o.name = nextObjectName();
    o.text = QStringLiteral("文字");
    o.width = 40;
    o.height = 6;
    band.objects.push_back(o);
    edited();
    // The new object is last in its band, so its index is size - 1, and the rebuilt tree selects
    // it for editing.
    rebuildTree(Node::Object, int(kind), int(band.objects.size()) - 1);
}

void ReportDesigner::addLine() {
    const BandKind kind = selectedBandKind(BandKind::Title);
    Band& band = working_.design().ensureBand(kind);
    ReportObject o;
    o.type = ReportObject::Type::Line;
    // A new line spans the page's printable width.
    o.width = working_.design().page.printableWidth();
    band.objects.push_back(o);
    edited();
    rebuildTree(Node::Object, int(kind), int(band.objects.size()) - 1);
}

// Columns need both the column header band and the detail band, so both are added when missing.
void ReportDesigner::addColumn() {
    ReportTemplate& t = working_.design();
    t.ensureBand(BandKind::ColumnHeader);
    t.ensureBand(BandKind::Detail);
    ReportColumn c;
    const QStringList fields = dataFields();
    // The nth new column takes the nth data field and the first field once they run out. With
    // fields a, b and c and two columns present it takes c; with three present it takes a. With no
    // fields the field is empty and the title falls back to 新列.
    c.field = fields.value(int(t.columns.size()) < fields.size() ? int(t.columns.size()) : 0);
    c.title = c.field.isEmpty() ? QStringLiteral("新列") : c.field;
    t.columns.push_back(c);
    edited();
    rebuildTree(Node::Column, int(BandKind::Detail), int(t.columns.size()) - 1);
}

void ReportDesigner::addVariable() {
    ReportTemplate& t = working_.design();
    // Numbered by the count after adding, so the third variable added is named 变量3.
    t.variables.push_back({QStringLiteral("变量%1").arg(t.variables.size() + 1), QString()});
    edited();
    rebuildTree(Node::Variable, -1, int(t.variables.size()) - 1);
}

void ReportDesigner::removeSelected() {
    QTreeWidgetItem* item = tree_->currentItem();
    if (!item) return;
    ReportTemplate& t = working_.design();
    const auto [node, kind, index] = entryOf(item);
    switch (node) {
        // The page and the variables heading cannot be removed; returning here leaves the template
        // unmarked as modified.
        case Node::Page:
        case Node::Variables:
            return;
        case Node::Variable:
            t.variables.erase(t.variables.begin() + index);
            break;
        case Node::Object: {
            auto& objects = t.band(kind)->objects;
            objects.erase(objects.begin() + index);
            break;
        }
        case Node::Column:
            t.columns.erase(t.columns.begin() + index);
            break;
        case Node::Band: {
            if (!t.band(kind)) return;
            // A band is removed only after the user confirms, because its objects go with it.
            if (!widgets::AskOkCancel(
                    this, QStringLiteral("询问：删除栏目"),
                    QStringLiteral("要删除栏目“%1”和其中的全部内容吗？").arg(bandKindTitle(kind))))
                return;
            // Drops every band of this kind.
            std::erase_if(t.bands, [&](const Band& b) { return b.kind == kind; });
            // Columns are shown under the detail band, so removing that band also removes all of
            // them.
            if (kind == BandKind::Detail) t.columns.clear();
            break;
        }
    }
    edited();
    // Selects the previous entry, or the first one when the first was removed; if the list is now
    // empty nothing matches and the page entry is selected. A removed band's entry stays selected,
    // now as unused.
    rebuildTree(node, int(kind), std::max(0, index - 1));
}

void ReportDesigner::moveSelected(int step) {
    QTreeWidgetItem* item = tree_->currentItem();
    if (!item) return;
    ReportTemplate& t = working_.design();
    const Entry entry = entryOf(item);
    const int index = entry.index;
    const int to = index + step;
    // Swaps the entry with its neighbour; a step past either end does nothing. For example index 0
    // with step -1 gives to = -1, which returns false.
    auto swapIn = [&](auto& list) {
        if (to < 0 || to >= int(list.size())) return false;
        std::swap(list[index], list[to]);
        return true;
    };
    bool moved = false;
    if (entry.node == Node::Column)
        moved = swapIn(t.columns);
    else if (entry.node == Node::Object)
        moved = swapIn(t.band(entry.band)->objects);
    else if (entry.node == Node::Variable)
        moved = swapIn(t.variables);
    // A move that could not happen is not an edit, and the tree stays as it is.
    if (!moved) return;
    edited();
    // Selects the entry at its new index so that the user can keep moving it.
    rebuildTree(entry.node, int(entry.band), to);
}

bool ReportDesigner::save() {
    // Writes to the file the caller's report was loaded from; a failure shows the reason and
    // leaves the dialog marked modified.
    if (!working_.save(original_.fileName())) {
        widgets::ShowError(this, working_.errorText());
        return false;
    }
    // Only after a successful write does the caller's report get the edited template.
    original_.setTemplate(working_.design(), working_.fileName());
    modified_ = false;
    status_->setText(QStringLiteral("已保存：%1").arg(working_.fileName()));
    return true;
}

void ReportDesigner::reject() {
    if (modified_) {
        const widgets::SaveAnswer answer = widgets::AskSaveChanges(
            this, QStringLiteral("询问：保存模板"), QStringLiteral("报表模板已经修改，要保存吗？"));
        // Cancel keeps the dialog open, and so does a save that failed; any other answer closes it
        // without saving.
        if (answer == widgets::SaveAnswer::Cancel) return;
        if (answer == widgets::SaveAnswer::Save && !save()) return;
    }
    QDialog::reject();
}

}  // namespace reports
