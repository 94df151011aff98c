// The in-memory lines of entry screens: typed cells, row states, posting and undo.
#include "widgets/line_model.h"

#include <QAbstractItemView>
#include <QKeyEvent>

#include "data/display_format.h"
#include "widgets/messages.h"

namespace widgets {

namespace {

bool isNumber(LineKind kind) {
    // Integer and Money columns both count as numbers, which decides whether their cells are
    // aligned right.
    return kind != LineKind::Text;
}

}  // namespace

LineModel::LineModel(std::vector<LineColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

int LineModel::column(QStringView name) const {
    // This is a linear search, so with two columns of the same name the first one wins.
    for (int c = 0; c < int(columns_.size()); ++c)
        if (columns_[c].name == name) return c;
    return -1;
}

void LineModel::setLines(std::vector<LineValues> lines) {
    beginResetModel();
    lines_.clear();
    for (LineValues& values : lines) {
        // resize pads a short line with null values and cuts a long one. Each value is then typed
        // by read and recomputed, and the same values become the posted copy, so a later revert
        // brings back what was loaded.
        values.resize(columns_.size());
        for (int c = 0; c < int(columns_.size()); ++c) values[c] = read(c, values[c]);
        if (recompute_) recompute_(values);
        lines_.push_back({values, LineState::Stored, values});
    }
    endResetModel();
    emit linesChanged();
}

int LineModel::appendLine(LineValues values) {
    values.resize(columns_.size());
    for (int c = 0; c < int(columns_.size()); ++c) values[c] = read(c, values[c]);
    if (recompute_) recompute_(values);
    const int row = rowCount();
    beginInsertRows({}, row, row);
    // A New line has an empty posted copy; revert therefore removes it instead of restoring
    // values.
    lines_.push_back({std::move(values), LineState::New, {}});
    endInsertRows();
    emit linesChanged();
    return row;
}

void LineModel::removeLine(int row) {
    if (row < 0 || row >= rowCount()) return;
    beginRemoveRows({}, row, row);
    lines_.erase(lines_.begin() + row);
    endRemoveRows();
    emit linesChanged();
}

QVariant LineModel::value(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return {};
    return lines_[row].values[column];
}

QVariant LineModel::value(int row, QStringView column) const {
    return value(row, this->column(column));
}

QString LineModel::text(int row, int column) const {
    const QVariant v = value(row, column);
    if (v.isNull()) return {};
    // Money is shown as plain digits, so the text is the same whatever the column's display
    // format.
    if (v.metaType() == QMetaType::fromType<data::Money>())
        return v.value<data::Money>().toPlainString();
    return v.toString();
}

std::optional<data::Money> LineModel::money(int row, int column) const {
    const QVariant v = value(row, column);
    if (v.metaType() == QMetaType::fromType<data::Money>()) return v.value<data::Money>();
    // An integer cell counts as money through fromYuanChecked; a cell holding text gives nothing.
    if (v.metaType() == QMetaType::fromType<qint64>())
        return data::Money::fromYuanChecked(v.toLongLong());
    return std::nullopt;
}

std::optional<qint64> LineModel::integer(int row, int column) const {
    const QVariant v = value(row, column);
    if (v.metaType() == QMetaType::fromType<qint64>()) return v.toLongLong();
    return std::nullopt;
}

// A value in the column's type: numbers from their text or from any number type; blank text
// is null; unreadable text stays text.
QVariant LineModel::read(int column, const QVariant& value) const {
    const LineKind kind = columns_[column].kind;
    // A null value stays null for every kind, before the kind is looked at.
    if (value.isNull() || !value.isValid()) return {};
    if (kind == LineKind::Text) return value.toString();
    if (value.metaType() == QMetaType::fromType<data::Money>()) {
        if (kind == LineKind::Money) return value;
        const data::Money m = value.value<data::Money>();
        // Money put into an Integer column becomes an integer only when it is whole: units of 3 *
        // Scale give the qint64 3. Any other amount is kept as plain text, which the post step can
        // refuse.
        if (m.units() % data::Money::Scale == 0)
            return QVariant::fromValue<qint64>(m.units() / data::Money::Scale);
        return m.toPlainString();
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty()) return {};
    if (kind == LineKind::Integer) {
        bool ok = false;
        const qint64 n = text.toLongLong(&ok);
        // Text that does not read as an integer, such as "12a", stays text instead of being lost.
        return ok ? QVariant::fromValue<qint64>(n) : QVariant(text);
    }
    const std::optional<data::Money> m = data::Money::parse(text);
    // For a Money column, text that Money::parse cannot read stays text as well.
    return m ? QVariant::fromValue(*m) : QVariant(text);
}

void LineModel::changeCell(int row, int column, const QVariant& value) {
    // changeCell does no bounds checking; both of its callers, setValue and setData, check row and
    // column first.
    Line& line = lines_[row];
    const QVariant typed = read(column, value);
    // The comparison is made on the typed value, so typing the same value again leaves a Stored
    // line Stored and emits nothing.
    if (typed == line.values[column]) return;
    line.values[column] = typed;
    if (recompute_) recompute_(line.values);
    // A New line stays New and an Edited line stays Edited; only a Stored line changes state here.
    if (line.state == LineState::Stored) line.state = LineState::Edited;
    rowChanged(row);
}

void LineModel::setValue(int row, int column, const QVariant& value) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
    changeCell(row, column, value);
}

void LineModel::rowChanged(int row) {
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    emit linesChanged();
}

int LineModel::firstUnposted() const {
    for (int r = 0; r < rowCount(); ++r)
        if (lines_[r].state != LineState::Stored) return r;
    return -1;
}

PostOutcome LineModel::post(int row) {
    if (row < 0 || row >= rowCount()) return PostOutcome::refused({});
    Line& line = lines_[row];
    // A Stored line never reaches the post step.
    if (line.state == LineState::Stored) return PostOutcome::accepted();
    LineValues values = line.values;
    // With no post step set, every line is accepted as it stands.
    const PostOutcome outcome = post_ ? post_(row, line.state, values) : PostOutcome::accepted();
    if (!outcome.ok) return outcome;
    // The step may have changed other lines; this line is looked up again.
    Line& posted = lines_[row];
    values.resize(columns_.size());
    // The values are typed again after the step, since the step may have written any type into
    // them.
    for (int c = 0; c < int(columns_.size()); ++c) values[c] = read(c, values[c]);
    if (recompute_) recompute_(values);
    posted.values = values;
    // The posted copy is what a later revert brings back.
    posted.posted = values;
    posted.state = LineState::Stored;
    rowChanged(row);
    return outcome;
}

PostOutcome LineModel::postAll(int* refusedRow) {
    if (refusedRow) *refusedRow = -1;
    // The search restarts from row 0 on each pass instead of moving r forward; a line that posts
    // becomes Stored, so the next search moves past it, and a New line that a step appends is
    // found and posted too.
    for (int r = firstUnposted(); r >= 0; r = firstUnposted()) {
        const PostOutcome outcome = post(r);
        if (!outcome.ok) {
            if (refusedRow) *refusedRow = r;
            return outcome;
        }
    }
    return PostOutcome::accepted();
}

void LineModel::markAllStored() {
    for (Line& line : lines_) {
        line.state = LineState::Stored;
        line.posted = line.values;
    }
    // With no rows, index(0, 0) would be invalid, so only linesChanged is emitted.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit linesChanged();
}

void LineModel::revert(int row) {
    if (row < 0 || row >= rowCount()) return;
    Line& line = lines_[row];
    switch (line.state) {
        case LineState::New:
            // removeLine emits its own row and linesChanged signals.
            removeLine(row);
            return;
        case LineState::Edited:
            line.values = line.posted;
            line.state = LineState::Stored;
            rowChanged(row);
            return;
        case LineState::Stored:
            // A Stored line has nothing to undo; the Esc filter checks for this case first so that
            // the key can go on to the window.
            return;
    }
}

data::Money LineModel::sum(int column) const {
    data::Money total;
    for (int r = 0; r < rowCount(); ++r)
        if (const std::optional<data::Money> m = money(r, column)) total += *m;
    return total;
}

QString LineModel::footerText(int column) const {
    if (column < 0 || column >= columnCount()) return {};
    const LineColumn& c = columns_[column];
    switch (c.footer) {
        case FooterKind::None:
            return {};
        case FooterKind::Label:
            return kFooterLabel;
        case FooterKind::Sum:
            return data::formatMoney(sum(column), c.format);
        case FooterKind::Count:
            // Count counts every line, blank lines included.
            return QString::number(rowCount());
        case FooterKind::Text:
            return c.footerText;
    }
    return {};
}

int LineModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(lines_.size());
}

int LineModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant LineModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const LineColumn& c = columns_[index.column()];
    switch (role) {
        case Qt::DisplayRole:
            // The column format applies only to Money columns that hold money; a Money cell that
            // holds unread text falls through to its plain text.
            if (c.kind == LineKind::Money && !c.format.isEmpty())
                if (const auto m = money(index.row(), index.column()))
                    return data::formatMoney(*m, c.format);
            return text(index.row(), index.column());
        case Qt::EditRole:
            // The editor starts from the plain digits, not the formatted display text, so what it
            // gives back can be read by read.
            return text(index.row(), index.column());
        case Qt::TextAlignmentRole:
            return isNumber(c.kind) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                    : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        case StateRole:
            // Every cell of a row gives the same state.
            return int(lines_[index.row()].state);
        default:
            return {};
    }
}

QVariant LineModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return columns_[section].title;
}

Qt::ItemFlags LineModel::flags(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (columns_[index.column()].editable) f |= Qt::ItemIsEditable;
    return f;
}

bool LineModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid) ||
        !columns_[index.column()].editable)
        return false;
    // A grid edit is typed by read just as setValue is; true is returned even when the value was
    // already the same.
    changeCell(index.row(), index.column(), value);
    return true;
}

void ShowRefusal(QAbstractItemView* view, LineModel* model, int row, const PostOutcome& outcome) {
    if (!outcome.message.isEmpty()) ShowMessage(view, outcome.message);
    // An empty or unknown focus name falls back to the first column.
    int column = model->column(outcome.focus);
    if (column < 0) column = 0;
    const QModelIndex cell = model->index(row, column);
    view->setCurrentIndex(cell);
    view->scrollTo(cell);
    view->setFocus();
    // The editor is opened only when the refused cell is editable; otherwise that cell is only
    // made current.
    if (model->flags(cell) & Qt::ItemIsEditable) view->edit(cell);
}

bool PostLineShowingRefusal(QAbstractItemView* view, LineModel* model, int row) {
    const PostOutcome outcome = model->post(row);
    if (!outcome.ok) ShowRefusal(view, model, row, outcome);
    return outcome.ok;
}

namespace {

class EscapeUndo : public QObject {
  public:
    EscapeUndo(QAbstractItemView* view, LineModel* model)
        : QObject(view), view_(view), model_(model) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter sees only events sent to the view itself; while a cell editor is open, its
        // keys go to the editor, so Esc there just closes the editor.
        if (watched != view_ || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Esc with any modifier held is not taken here.
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
        const int row = view_->currentIndex().row();
        // With no current row, or on a Stored line, false lets Esc go on to the window.
        if (row < 0 || row >= model_->rowCount() || model_->state(row) == LineState::Stored)
            return false;
        model_->revert(row);
        // Returning true takes the event; after the revert the line is gone or Stored, so the next
        // Esc goes on to the window.
        return true;
    }

  private:
    QAbstractItemView* view_;
    LineModel* model_;
};

}  // namespace

void UndoLineOnEscape(QAbstractItemView* view, LineModel* model) {
    // The filter is parented to the view, so it is deleted along with the view.
    view->installEventFilter(new EscapeUndo(view, model));
}

bool PostAllShowingRefusal(QAbstractItemView* view, LineModel* model) {
    int row = -1;
    // postAll sets row to the refused line, and ShowRefusal uses it only when the outcome is a
    // refusal.
    const PostOutcome outcome = model->postAll(&row);
    if (!outcome.ok) ShowRefusal(view, model, row, outcome);
    return outcome.ok;
}

}  // namespace widgets
