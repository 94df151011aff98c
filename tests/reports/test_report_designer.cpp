// The report designer: editing columns and texts, live preview, saving, and closing unsaved.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include "report_test_data.h"
#include "reports/engine/designer_editors.h"
#include "reports/engine/report_designer.h"

namespace {

using namespace reports;
using reporttest::Kind;

// Walks every item of the tree, children included, in display order. Returns the first whose
// column-0 label starts with the given prefix, or null when none does.
QTreeWidgetItem* findItem(QTreeWidget* tree, const QString& startsWith) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0).startsWith(startsWith)) return *it;
    return nullptr;
}

// setText alone does not emit textEdited, which Qt keeps for user edits, so the signal is emitted
// by hand to reach editors that react only to typing.
void typeInto(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    emit edit->textEdited(text);
}

// One customer row under the column names the kh_list template's columns read.
data::ResultSet customers() {
    data::ResultSet rows(
        {"编号", "客户名称", "客户名称拼音间码", "联系电话", "手机号码", "其他联系方式"},
        {Kind::Text, Kind::Text, Kind::Text, Kind::Text, Kind::Text, Kind::Text});
    rows.appendRow({QStringLiteral("KH000001"), QStringLiteral("城南小学"), QStringLiteral("cnxx"),
                    QStringLiteral("0571-1234"), QStringLiteral("13800000000"),
                    QStringLiteral("城南路1号")});
    return rows;
}

// Each test works on its own copy of the shipped kh_list template in a temporary folder, so saving
// never touches the source tree.
class ReportDesignerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        path = dir.filePath(QStringLiteral("kh_list.rmf"));
        ASSERT_TRUE(QFile::copy(
            QDir(reporttest::sourceTemplateFolder()).filePath(QStringLiteral("kh_list.rmf")),
            path));
        // The copy may keep a read-only mode from the source tree, and saving must be able to
        // overwrite it.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(report.load(path));
        // What a screen does before designing: fill objects for this printout.
        report.findObject(QStringLiteral("Memo4"))->setText(QStringLiteral("砚台文具"));
        report.setData(customers());
    }

    // Declared first so it is destroyed last, after report, taking the copied file with it.
    QTemporaryDir dir;
    QString path;
    Report report;
};

// Retitling a column changes only its title, while its field stays 客户名称. The total combo at index
// 2 stores Count. A text added under the summary band gets a generated name that findObject
// resolves to the same object. The file keeps the template's own Memo4 text, while the open report
// already uses the edited layout.
TEST_F(ReportDesignerTest, EditColumnAndAddText_SavesTheTemplateButNotTheScreensTexts) {
    ReportDesigner designer(report);
    designer.show();
    auto* tree = designer.findChild<QTreeWidget*>(QStringLiteral("designerTree"));
    QTreeWidgetItem* column = findItem(tree, QStringLiteral("列  客户名称"));
    ASSERT_NE(column, nullptr);
    tree->setCurrentItem(column);
    typeInto(designer.findChild<QLineEdit*>(QStringLiteral("columnTitle")),
             QStringLiteral("单位名称"));
    designer.findChild<QComboBox*>(QStringLiteral("columnTotal"))->setCurrentIndex(2);  // count
    EXPECT_TRUE(designer.isModified());
    EXPECT_TRUE(column->text(0).startsWith(QStringLiteral("列  单位名称")));

    // With the summary band selected, addText places the new object in that band.
    tree->setCurrentItem(findItem(tree, QStringLiteral("汇总")));
    designer.addText();
    typeInto(designer.findChild<QLineEdit*>(QStringLiteral("objectText")),
             QStringLiteral("制表人：[经办人]"));

    ASSERT_TRUE(designer.save());
    EXPECT_FALSE(designer.isModified());

    Report saved;
    ASSERT_TRUE(saved.load(path));
    const ReportTemplate& t = saved.design();
    EXPECT_EQ(t.columns[1].title, QStringLiteral("单位名称"));
    EXPECT_EQ(t.columns[1].field, QStringLiteral("客户名称"));
    EXPECT_EQ(t.columns[1].total, TotalKind::Count);
    ASSERT_NE(t.band(BandKind::Summary), nullptr);
    ASSERT_EQ(t.band(BandKind::Summary)->objects.size(), 1u);
    const ReportObject& added = t.band(BandKind::Summary)->objects[0];
    EXPECT_EQ(added.text, QStringLiteral("制表人：[经办人]"));
    EXPECT_FALSE(added.name.isEmpty());
    // findObject returns the address of the object inside the loaded design, not a copy.
    EXPECT_EQ(saved.findObject(added.name), &added);
    // The company name a screen filled in for one printout stays out of the file.
    EXPECT_EQ(t.findObject(QStringLiteral("Memo4"))->text, QStringLiteral("公司名称"));
    // The report that opened the designer prints with the new layout from now on.
    EXPECT_EQ(report.design().columns[1].title, QStringLiteral("单位名称"));
}

// The preview updates after edits on its own schedule, so the test polls for up to 20 × 50 ms for
// the page count to change. A 400 mm detail row is taller than the page and forces more than one
// page.
TEST_F(ReportDesignerTest, Preview_FollowsTheEdits) {
    ReportDesigner designer(report);
    designer.show();
    auto* preview = designer.findChild<ReportPageView*>(QStringLiteral("designerPreview"));
    QApplication::processEvents();
    EXPECT_EQ(preview->pageCount(), 1);

    // A much taller detail row pushes the single customer onto a page of its own.
    auto* tree = designer.findChild<QTreeWidget*>(QStringLiteral("designerTree"));
    tree->setCurrentItem(findItem(tree, QStringLiteral("明细")));
    auto* height = designer.findChild<QDoubleSpinBox*>(QStringLiteral("bandHeight"));
    ASSERT_NE(height, nullptr);
    height->setValue(400);
    for (int i = 0; i < 20 && preview->pageCount() == 1; ++i) {
        QApplication::processEvents();
        QThread::msleep(50);
    }
    EXPECT_GT(preview->pageCount(), 1);
    EXPECT_EQ(designer.editedTemplate().band(BandKind::Detail)->height, 400);

    // Only when INKSTONE_KEEP_REPORTS names a folder, this restores a 6 mm row and lets the
    // preview settle for about half a second. It then saves a picture of the designer there and
    // checks nothing.
    if (const QString folder = qEnvironmentVariable("INKSTONE_KEEP_REPORTS"); !folder.isEmpty()) {
        height->setValue(6);
        for (int i = 0; i < 10; ++i) {
            QApplication::processEvents();
            QThread::msleep(50);
        }
        tree->setCurrentItem(findItem(tree, QStringLiteral("列  客户名称")));
        designer.grab().save(QDir(folder).filePath(QStringLiteral("designer.png")));
    }
}

// The original bytes are read before the designer opens. After Discard, the file must be
// byte-for-byte the same.
TEST_F(ReportDesignerTest, CloseWithUnsavedChanges_AsksAndDiscardKeepsTheFile) {
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray original = before.readAll();
    before.close();

    ReportDesigner designer(report);
    designer.show();
    designer.addVariable();
    ASSERT_TRUE(designer.isModified());
    QString asked;
    // Fires once, from the event loop that runs while the question box started by reject() is
    // open. It records the box's text and chooses Discard.
    QTimer::singleShot(0, [&asked] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                asked = box->text();
                box->button(QMessageBox::Discard)->click();
            }
    });
    // reject() asks before closing because addVariable left the design modified.
    designer.reject();
    EXPECT_TRUE(asked.contains(QStringLiteral("要保存吗")));
    EXPECT_FALSE(designer.isVisible());
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), original);
}

// The warning label follows the width spin box with no event processing. At 400 mm, 客户名称 passes
// the edge and is named in the label; at 20 mm, the column fits again and the label hides.
TEST_F(ReportDesignerTest, ColumnsPastThePageEdge_AreNamedInAWarning) {
    ReportDesigner designer(report);
    designer.show();
    auto* warning = designer.findChild<QLabel*>(QStringLiteral("pageEdgeWarning"));
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(warning->isHidden());
    EXPECT_TRUE(designer.pageEdgeWarning().isEmpty());

    auto* tree = designer.findChild<QTreeWidget*>(QStringLiteral("designerTree"));
    tree->setCurrentItem(findItem(tree, QStringLiteral("列  客户名称")));
    auto* width = designer.findChild<QDoubleSpinBox*>(QStringLiteral("columnWidth"));
    ASSERT_NE(width, nullptr);
    width->setValue(400);
    EXPECT_FALSE(warning->isHidden());
    EXPECT_TRUE(warning->text().contains(QStringLiteral("客户名称")))
        << warning->text().toStdString();
    width->setValue(20);
    EXPECT_TRUE(warning->isHidden());
}

// On 297 × 210 paper with 10 mm margins all round, the printable width becomes 297 − 20 = 277 mm.
// The 60 and 120 mm columns (180 mm in all) are scaled by 277 / 180 to 92.33 and 184.67, keeping
// their 1 : 2 ratio, and the 180 mm title object stretches to 277.
TEST(FittedToPage, ALandscapePageSpreadsTheColumnsOverItsWidth) {
    ReportTemplate t;
    t.page.marginLeft = t.page.marginRight = 15;  // 180 mm to print on
    t.columns = {ReportColumn{}, ReportColumn{}};
    t.columns[0].width = 60;
    t.columns[1].width = 120;
    t.ensureBand(BandKind::Title).objects.push_back(ReportObject{});
    t.band(BandKind::Title)->objects[0].width = 180;

    const ReportTemplate wide = fittedToPage(t, QSizeF(297, 210), 10, 10, 10, 10);
    EXPECT_TRUE(wide.page.landscape);
    EXPECT_DOUBLE_EQ(wide.page.printableWidth(), 277);
    EXPECT_NEAR(wide.columns[0].width + wide.columns[1].width, 277, 1e-9);
    EXPECT_NEAR(wide.columns[1].width / wide.columns[0].width, 2, 1e-9);
    EXPECT_NEAR(wide.band(BandKind::Title)->objects[0].width, 277, 1e-9);
    EXPECT_TRUE(columnsPastPageEdge(wide).isEmpty());

    // The same paper and margins change nothing.
    EXPECT_EQ(fittedToPage(t, QSizeF(210, 297), 15, 12, 15, 12), t);
}

}  // namespace
