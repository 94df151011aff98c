// LineModel: the lines an entry screen holds in memory (a document's goods lines, a product's
// prices), edited in a grid, each with its state, and posted to the logic row by row or all at
// once when the screen saves.
#pragma once

#include <QAbstractTableModel>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

#include "data/money.h"
#include "widgets/grid_column.h"

class QAbstractItemView;

namespace widgets {

// New: added and never posted. Edited: posted once, changed since. Stored: as last posted
// (or as loaded).
enum class LineState { New, Edited, Stored };

enum class LineKind { Text, Integer, Money };

struct LineColumn {
    QString name{};   // the key screens and post steps use ("price", "quantity")
    QString title{};  // header text
    LineKind kind = LineKind::Text;
    bool editable = false;
    QString format{};  // money: a display pattern such as kAmountFormat; empty shows it plainly
    FooterKind footer = FooterKind::None;
    QString footerText{};  // for FooterKind::Text
    int width = 0;         // in characters; 0 keeps the view's default
};

// One value per column: QString, qint64, data::Money, or null for a blank cell. A number cell
// whose typed text does not read as a number keeps that text (a QString), so that nothing typed
// is lost and the post step refuses it with its own message.
using LineValues = std::vector<QVariant>;

// What posting a line gives: a refused line stays unposted; the screen shows the message and
// opens the cell of the column named by `focus`.
struct PostOutcome {
    bool ok = true;
    QString message{};
    QString focus{};

    static PostOutcome accepted() { return {}; }
    static PostOutcome refused(const QString& message, const QString& focus = {}) {
        return {false, message, focus};
    }
};

class LineModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    // The data role that gives a row's LineState (as int) for any of its cells.
    static constexpr int StateRole = Qt::UserRole + 1;

    // Checks and takes over one line: `state` says whether the logic knows it yet (New) or is
    // to change it (Edited). The step may rewrite the values (an id given, a price rounded).
    using PostStep = std::function<PostOutcome(int row, LineState state, LineValues& values)>;
    // Fills the computed cells of a line (a subtotal) after any of its cells changed.
    using Recompute = std::function<void(LineValues& values)>;

    explicit LineModel(std::vector<LineColumn> columns, QObject* parent = nullptr);

    void setPostStep(PostStep step) { post_ = std::move(step); }
    void setRecompute(Recompute recompute) { recompute_ = std::move(recompute); }

    const std::vector<LineColumn>& columns() const { return columns_; }
    // The column with this name; -1 when there is none.
    int column(QStringView name) const;

    // Replaces every line with lines as the logic holds them (all Stored).
    void setLines(std::vector<LineValues> lines);
    // Adds a New line at the end (a chooser's pick, a scanned barcode); missing values are
    // blank. Returns its row.
    int appendLine(LineValues values = {});
    // Removes a line whatever its state; the screen tells the logic about stored ones.
    void removeLine(int row);

    LineState state(int row) const { return lines_.at(row).state; }
    const LineValues& line(int row) const { return lines_.at(row).values; }
    QVariant value(int row, int column) const;
    QVariant value(int row, QStringView column) const;
    // The cell as typed: plain numbers ("12.5"), empty when blank.
    QString text(int row, int column) const;
    // A number cell's value; nothing when blank or unreadable.
    std::optional<data::Money> money(int row, int column) const;
    std::optional<qint64> integer(int row, int column) const;
    // Sets a cell from the program (not the grid); a Stored line becomes Edited. A text is read
    // by the column's kind, as the grid reads it.
    void setValue(int row, int column, const QVariant& value);

    // The first line that is not Stored; -1 when every line is posted.
    int firstUnposted() const;
    bool hasUnposted() const { return firstUnposted() >= 0; }

    // Posts one line through the post step; a Stored line is accepted as it stands.
    PostOutcome post(int row);
    // Posts every unposted line in order and stops at the first refusal, whose row is returned
    // in `refusedRow` (-1 when all went through).
    PostOutcome postAll(int* refusedRow = nullptr);
    // Marks every line Stored: after a save that wrote the whole set in one logic call.
    void markAllStored();
    // Undoes what was not posted: a New line goes, an Edited line gets its posted values back.
    void revert(int row);

    // The sum of a number column over every line (unreadable and blank cells count 0).
    data::Money sum(int column) const;
    // The footer under a column: "合计：", the sum in the column's format, the count, or text.
    QString footerText(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  signals:
    // A line was added, removed, changed, posted or reverted: footers and buttons follow.
    void linesChanged();

  private:
    struct Line {
        LineValues values;
        LineState state = LineState::New;
        LineValues posted;  // the values last posted, for undoing an edit
    };

    QVariant read(int column, const QVariant& value) const;
    void changeCell(int row, int column, const QVariant& value);
    void rowChanged(int row);

    std::vector<LineColumn> columns_;
    std::vector<Line> lines_;
    PostStep post_;
    Recompute recompute_;
};

// Shows a refused line's message with ShowMessage, then makes the refused cell of the view
// current and opens it for typing.
void ShowRefusal(QAbstractItemView* view, LineModel* model, int row, const PostOutcome& outcome);
// Posts a line (as a grid does when the cursor leaves it) and shows a refusal. True when the
// line went through.
bool PostLineShowingRefusal(QAbstractItemView* view, LineModel* model, int row);
// The same for every unposted line, as a screen does before it saves.
bool PostAllShowingRefusal(QAbstractItemView* view, LineModel* model);
// Esc on the grid (no cell open) undoes what the current line has not posted: a new line goes,
// an edited line gets its posted values back. On a posted line Esc goes on to the window (a
// dialog then asks whether to leave). Only the first Esc after a change is taken by the grid.
void UndoLineOnEscape(QAbstractItemView* view, LineModel* model);

}  // namespace widgets
