// LineModel: typed cells, row states, posting with refusals, undo, footers, and the refusal
// shown on a grid.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include "support/screen_driver.h"
#include "widgets/line_model.h"

using data::Money;
using widgets::FooterKind;
using widgets::LineKind;
using widgets::LineModel;
using widgets::LineState;
using widgets::LineValues;
using widgets::PostOutcome;

namespace {

// Column indexes in the order goodsColumns lists them.
enum Col { Code, Quantity, Price, Subtotal };

// The goods lines of a document: code, quantity and price typed, subtotal computed.
std::vector<widgets::LineColumn> goodsColumns() {
    // Only quantity and price take typing. The footers are a label, a quantity sum, nothing for
    // price and a subtotal sum, giving "合计：", "3", "" and "13.00" for the two starting lines.
    return {
        {.name = "code", .title = "编号", .footer = FooterKind::Label},
        {.name = "quantity",
         .title = "数量",
         .kind = LineKind::Integer,
         .editable = true,
         .footer = FooterKind::Sum},
        {.name = "price",
         .title = "单价",
         .kind = LineKind::Money,
         .editable = true,
         .format = widgets::kAmountFormat},
        {.name = "subtotal",
         .title = "小计",
         .kind = LineKind::Money,
         .format = widgets::kAmountFormat,
         .footer = FooterKind::Sum},
    };
}

// Dereferences the parse result without a check, so it must only be given texts that parse.
Money yuan(const char* text) {
    return *Money::parse(QString::fromUtf8(text));
}

// A model over the goods columns whose post step refuses a line without a quantity and keeps
// what it accepted, as the logic would.
struct Goods {
    LineModel model{goodsColumns()};
    std::vector<std::pair<LineState, QString>> posted;  // state and code of each accepted post

    Goods() {
        // Recompute treats a quantity that is not a qint64 as 0 and a price that is not Money as
        // zero money. An unreadable cell therefore gives a subtotal of 0: P1 is 1.5 × 2 = 3.00 and
        // P2 is 10 × 1 = 10.00.
        model.setRecompute([](LineValues& v) {
            const auto q = v[Quantity].metaType() == QMetaType::fromType<qint64>()
                               ? v[Quantity].toLongLong()
                               : 0;
            const auto p = v[Price].metaType() == QMetaType::fromType<Money>()
                               ? v[Price].value<Money>()
                               : Money();
            v[Subtotal] = QVariant::fromValue(p * q);
        });
        // Refuses a line whose quantity did not become an integer, returning a message and the
        // column name to focus; each accepted post is recorded with the line's state before
        // posting.
        model.setPostStep([this](int, LineState state, LineValues& v) {
            if (v[Quantity].metaType() != QMetaType::fromType<qint64>())
                return PostOutcome::refused("数量必须是整数", "quantity");
            posted.emplace_back(state, v[Code].toString());
            return PostOutcome::accepted();
        });
        // Lines are given as code, quantity and price, and the subtotal is filled in by recompute;
        // these lines start as Stored.
        model.setLines({{"P1", 2, QVariant::fromValue(yuan("1.5"))},
                        {"P2", 1, QVariant::fromValue(yuan("10"))}});
    }
    // Goes through setData with text, as a person typing would; it returns false for columns that
    // are not editable.
    bool type(int row, int column, const QString& text) {
        return model.setData(model.index(row, column), text);
    }
    QString shown(int row, int column) const { return model.index(row, column).data().toString(); }
};

}  // namespace

// With Fatal mode, the tester aborts at the first inconsistent signal or index anywhere in this
// sequence, including a refused post, undoing a fresh line, a removal and clearing all lines.
TEST(LineModel, StaysConsistentThroughEveryChange) {
    Goods g;
    QAbstractItemModelTester tester(&g.model,
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    const int added = g.model.appendLine({"P3"});
    g.type(added, Quantity, "x");
    g.model.post(added);
    g.type(added, Quantity, "4");
    g.type(0, Price, "2");
    g.model.postAll();
    g.type(1, Quantity, "7");
    g.model.revert(1);
    g.model.revert(g.model.appendLine());
    g.model.removeLine(0);
    g.model.markAllStored();
    g.model.setLines({});
    EXPECT_EQ(g.model.rowCount(), 0);
}

TEST(LineModel, RowStatesFollowEditsPostsAndUndo) {
    Goods g;
    EXPECT_EQ(g.model.state(0), LineState::Stored);
    EXPECT_FALSE(g.model.hasUnposted());

    // Typing the value a cell already holds is no edit.
    EXPECT_TRUE(g.type(0, Quantity, "2"));
    EXPECT_EQ(g.model.state(0), LineState::Stored);

    // A price of 12.5 at quantity 1 gives a subtotal shown as 12.50.
    EXPECT_TRUE(g.type(1, Price, "12.5"));
    EXPECT_EQ(g.model.state(1), LineState::Edited);
    EXPECT_EQ(g.shown(1, Subtotal), "12.50");
    g.model.revert(1);  // undo gives the posted values back, subtotal included
    EXPECT_EQ(g.model.state(1), LineState::Stored);
    EXPECT_EQ(g.shown(1, Price), "10.00");
    EXPECT_EQ(g.shown(1, Subtotal), "10.00");

    const int added = g.model.appendLine({"P3", 3});
    EXPECT_EQ(g.model.state(added), LineState::New);
    EXPECT_EQ(g.model.firstUnposted(), added);
    g.model.revert(added);  // an unposted new line goes
    EXPECT_EQ(g.model.rowCount(), 2);

    g.type(0, Quantity, "5");
    g.model.appendLine({"P3", 3});
    EXPECT_TRUE(g.model.postAll().ok);
    EXPECT_FALSE(g.model.hasUnposted());
    // Only lines with unposted changes reach the step, in row order: the edited P1, then the new
    // P3. The unchanged P2 is not posted.
    EXPECT_EQ(g.posted, (std::vector<std::pair<LineState, QString>>{{LineState::Edited, "P1"},
                                                                    {LineState::New, "P3"}}));
    // A posted line cannot be undone: its values are the stored ones now.
    g.model.revert(0);
    EXPECT_EQ(*g.model.integer(0, Quantity), 5);
}

TEST(LineModel, ARefusedLineStaysUnpostedWithTheMessageAndTheColumnToFocus) {
    Goods g;
    g.type(0, Price, "3");
    const int bad = g.model.appendLine({"P3"});
    g.model.appendLine({"P4", 1});
    // -2 is neither a row nor the -1 written on success, so this shows that postAll fills
    // refusedRow.
    int refusedRow = -2;
    const PostOutcome outcome = g.model.postAll(&refusedRow);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, "数量必须是整数");
    EXPECT_EQ(outcome.focus, "quantity");
    EXPECT_EQ(refusedRow, bad);
    // Lines before the refusal went through; the refused one and those after it wait.
    EXPECT_EQ(g.model.state(0), LineState::Stored);
    EXPECT_EQ(g.model.state(bad), LineState::New);
    EXPECT_EQ(g.model.state(bad + 1), LineState::New);
    // Only row 0 was posted: P4 waits even though its quantity would pass, because it comes after
    // the refused line.
    EXPECT_EQ(g.posted.size(), 1u);

    g.type(bad, Quantity, "2");
    EXPECT_TRUE(g.model.postAll(&refusedRow).ok);
    EXPECT_EQ(refusedRow, -1);
    // Three in all: the earlier row 0, then bad and P4.
    EXPECT_EQ(g.posted.size(), 3u);
}

TEST(LineModel, ThePostStepMayRewriteTheLine) {
    LineModel model({{.name = "id", .kind = LineKind::Integer},
                     {.name = "price", .kind = LineKind::Money, .editable = true}});
    qint64 nextId = 41;
    model.setPostStep([&](int, LineState, LineValues& v) {
        // The step's writes become the stored values: the id becomes 42 from 41, and 3.14159 is
        // rounded to 3.14.
        v[0] = ++nextId;
        v[1] = QVariant::fromValue(v[1].value<Money>().rounded(2));
        return PostOutcome::accepted();
    });
    const int row = model.appendLine();
    model.setData(model.index(row, 1), "3.14159");
    ASSERT_TRUE(model.post(row).ok);
    EXPECT_EQ(*model.integer(row, 0), 42);
    EXPECT_EQ(model.text(row, 1), "3.14");
    // Undo after a later edit returns to what the step wrote.
    model.setData(model.index(row, 1), "9");
    model.revert(row);
    EXPECT_EQ(model.text(row, 1), "3.14");
}

struct TypedCase {
    const char* what;
    int column;
    const char* typed;
    const char* kept;   // text() afterwards
    const char* shown;  // the display text
    bool number;        // readable as a number of the column's kind
};

class LineModelTyping : public ::testing::TestWithParam<TypedCase> {};

TEST_P(LineModelTyping, CellsKeepTheirKindAndNothingTypedIsLost) {
    const TypedCase& c = GetParam();
    Goods g;
    // Each case types into the quantity or price column of a fresh line P3.
    const int row = g.model.appendLine({"P3"});
    ASSERT_TRUE(g.type(row, c.column, QString::fromUtf8(c.typed)));
    EXPECT_EQ(g.model.text(row, c.column), QString::fromUtf8(c.kept));
    EXPECT_EQ(g.shown(row, c.column), QString::fromUtf8(c.shown));
    const bool number = c.column == Quantity ? g.model.integer(row, c.column).has_value()
                                             : g.model.money(row, c.column).has_value();
    EXPECT_EQ(number, c.number);
}

// " 1234.5 " is trimmed and shown with a thousands separator and two places. Blanks leave an empty
// cell that is not a number. Unreadable money and a fraction in the integer column are kept and
// shown as typed but read as no number. The generator names each case after what.
INSTANTIATE_TEST_SUITE_P(
    Cells, LineModelTyping,
    ::testing::Values(TypedCase{"money", Price, " 1234.5 ", "1234.5", "1,234.50", true},
                      TypedCase{"money_blank", Price, "  ", "", "", false},
                      TypedCase{"money_unreadable", Price, "1.2.3", "1.2.3", "1.2.3", false},
                      TypedCase{"integer", Quantity, "12", "12", "12", true},
                      TypedCase{"integer_fraction", Quantity, "1.5", "1.5", "1.5", false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(LineModel, OnlyEditableColumnsTakeTyping) {
    Goods g;
    EXPECT_FALSE(g.model.flags(g.model.index(0, Subtotal)) & Qt::ItemIsEditable);
    EXPECT_FALSE(g.type(0, Subtotal, "99"));
    // Code is not editable either, so typing into it is refused like typing into the computed
    // subtotal.
    EXPECT_FALSE(g.type(0, Code, "P9"));
    EXPECT_EQ(g.model.state(0), LineState::Stored);
    // The program may still set any cell; the line then waits for its post.
    g.model.setValue(0, Code, "P9");
    EXPECT_EQ(g.model.state(0), LineState::Edited);
}

TEST(LineModel, FootersFollowTheLines) {
    Goods g;
    int changes = 0;
    QObject::connect(&g.model, &LineModel::linesChanged, [&] { ++changes; });
    const auto footers = [&] {
        QStringList out;
        for (int c = 0; c < g.model.columnCount(); ++c) out << g.model.footerText(c);
        return out;
    };
    EXPECT_EQ(footers(), (QStringList{"合计：", "3", "", "13.00"}));
    // P1 becomes 1000 × 1.5 = 1500. The new P3 adds 0 to the quantity and 0.00 to the subtotal, so
    // the sums are 1001 and 1510.00. After P1 is removed they are 1 and 10.00. linesChanged fires
    // once for each of the three changes.
    g.type(0, Quantity, "1000");
    g.model.appendLine({"P3", "x", "2"});  // an unreadable quantity counts 0
    EXPECT_EQ(footers(), (QStringList{"合计：", "1001", "", "1,510.00"}));
    g.model.removeLine(0);
    EXPECT_EQ(footers(), (QStringList{"合计：", "1", "", "10.00"}));
    EXPECT_EQ(changes, 3);
}

TEST(LineModel, ARefusalOnAGridOpensTheRefusedCell) {
    Goods g;
    QTableView view;
    view.setModel(&g.model);
    view.show();
    const int bad = g.model.appendLine({"P3"});
    QString shown;
    testsupport::answerNextMessage(&shown);
    // Returns false. Besides showing the message, it makes the refused line's quantity cell
    // current, as named by the outcome's focus "quantity", and opens an editor there.
    EXPECT_FALSE(widgets::PostAllShowingRefusal(&view, &g.model));
    EXPECT_EQ(shown, "数量必须是整数");
    EXPECT_EQ(view.currentIndex(), g.model.index(bad, Quantity));
    EXPECT_NE(view.findChild<QLineEdit*>(), nullptr);  // the cell is open for typing

    g.type(bad, Quantity, "1");
    // Once the quantity is fixed, posting just that row through the grid succeeds.
    EXPECT_TRUE(widgets::PostLineShowingRefusal(&view, &g.model, bad));
}

// Esc on the grid undoes the current line's unposted change and is then passed on.
TEST(LineModel, EscapeOnTheGridUndoesTheCurrentLine) {
    Goods g;
    QTableView view;
    view.setModel(&g.model);
    widgets::UndoLineOnEscape(&view, &g.model);
    view.show();
    const auto escape = [&view] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Sends the key straight to the view, so the outcome does not depend on which widget has
        // focus.
        QCoreApplication::sendEvent(&view, &press);
        return press.isAccepted();
    };

    g.type(0, Quantity, "7");
    view.setCurrentIndex(g.model.index(0, Price));
    // The current cell is in the price column, yet the quantity edit is undone, so Escape acts on
    // the whole line.
    escape();
    EXPECT_EQ(g.model.state(0), LineState::Stored);
    EXPECT_EQ(g.shown(0, Quantity), "2");

    const int added = g.model.appendLine({"P3"});
    view.setCurrentIndex(g.model.index(added, Code));
    // Escape removes a new unposted line, as undo does.
    escape();
    EXPECT_EQ(g.model.rowCount(), 2);

    // Nothing left to undo: the key goes on to the window, nothing changes.
    view.setCurrentIndex(g.model.index(1, Code));
    escape();
    EXPECT_EQ(g.model.rowCount(), 2);
    EXPECT_EQ(g.shown(1, Quantity), "1");
}
