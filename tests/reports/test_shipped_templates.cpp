// The shipped templates: one per file name the screens print with, each holding the objects and
// variables its screen fills, fitting its paper; and their installation into a shop folder.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "report_test_data.h"
#include "reports/engine/report.h"
#include "reports/engine/shipped_templates.h"

namespace {

using namespace reports;

// File name -> the object names its screen sets (R), or the variables it sets (F, "[name]").
const std::map<QString, QStringList>& screenNeeds() {
    // Built once by an immediately invoked lambda. The named lists are shared by screens that fill
    // the same objects. Entries starting with '[' are variable tokens searched for in object text;
    // all others are object names looked up with findObject.
    static const std::map<QString, QStringList> needs = [] {
        const QStringList list{"Memo16", "Memo17"};
        const QStringList range14{"Memo16", "Memo14", "Memo17"};
        const QStringList range22{"Memo16", "Memo22", "Memo17"};
        const QStringList range3{"Memo16", "Memo3", "Memo17"};
        const QStringList range4{"Memo16", "Memo4", "Memo17"};
        const QStringList titled{"Memo16", "Memo13", "Memo17"};
        const QStringList finance{"Memo13", "Memo16", "Memo14", "Memo17"};
        return std::map<QString, QStringList>{
            {"产品信息列表.fr3", {}},
            {"提货单.fr3",
             {"[日期]", "[单据号]", "[客户名称]", "[客户地址]", "[客户电话]", "[大写]", "[经办人]",
              "[本公司名称]", "[本公司地址]", "[本公司联系人]", "[本公司联系电话]", "[备注]"}},
            {"PosReport.fr3",
             {"[SeriesNumber]", "[Payee]", "[CompanyName]", "[Address]", "[Phone]", "[Contact]"}},
            {"kh_tuihuo_m_dj.rmf",
             {"Memo30", "Memo13", "Memo15", "Memo26", "Memo28", "Memo24", "Memo14", "Memo12",
              "Memo16", "Memo17", "Memo18", "Memo19", "Memo20", "Memo21"}},
            {"kh_tuihuo_m.rmf", range14},
            {"xfgl.rmf", range14},
            {"kh_list.rmf", {"Memo4", "Memo9"}},
            {"kehu_zijin.rmf", {"Memo4", "Memo9"}},
            {"kehu_zijin_wanglai.rmf", range3},
            {"tuixianjin_m.rmf", range3},
            {"zy_list.rmf", list},
            {"jinhuo_all.rmf", range14},
            {"tuihuo_all.rmf", range14},
            {"jinhuo_m.rmf", list},
            {"tuihuo_m.rmf", list},
            {"jinhuo_m_all.rmf", range4},
            {"tuihuo_m_all.rmf", range4},
            {"jinhuo_shiji.rmf", range22},
            {"kucun.rmf", list},
            {"top_list.rmf", titled},
            {"bottom_list.rmf", titled},
            {"baobiao.rmf", range22},
            {"tj_kh_xiaos.rmf", range14},
            {"tj_chanpin.rmf", range22},
            {"tj_zhiyuan.rmf", range14},
            {"tj_kh_tuihuo.rmf", range14},
            {"kehu_xiaos_m_sl.rmf", list},
            {"kh_shouzhi.rmf", list},
            {"khjiaofei_pz.rmf",
             {"[ReportTitle]", "Memo1", "Memo2", "Memo3", "Memo4", "Memo5", "Memo6", "Memo7",
              "Memo8"}},
            {"xiaofei_m_all.rmf", range22},
            {"xiaofeituihuo_m_all.rmf", range22},
            {"chanpin_shiji_xiaos.rmf", range14},
            {"chanpin_xiaos_m.rmf", list},
            {"zhiyuan_xiaos_m.rmf", list},
            {"kehu_tuihuo_m.rmf", list},
            {"xf_shiji.rmf", range14},
            {"maoli.rmf", range22},
            {"gongshi_sz_s_m.rmf", finance},
            {"gongshi_sz_z_m.rmf", finance},
            {"pri_in_out.rmf",
             {"[ReportTitle]", "Company", "VoucherDate", "Number", "Handler", "ItemName", "Amount",
              "AmountInWords", "Summary"}},
        };
    }();
    return needs;
}

// Searches the text of every object in every band. The token keeps its brackets, so it matches
// only where the variable is written as a placeholder.
bool anyTextMentions(const ReportTemplate& t, const QString& token) {
    for (const Band& b : t.bands)
        for (const ReportObject& o : b.objects)
            if (o.text.contains(token)) return true;
    return false;
}

TEST(ShippedTemplates, OneForEveryFileNameTheScreensPrintWith) {
    QStringList expected;
    // std::map already iterates its keys in QString order; the sort below keeps the comparison
    // independent of that.
    for (const auto& [name, _] : screenNeeds()) expected << name;
    expected.sort();
    // Fails for a file that is shipped but not listed, or listed but not shipped;
    // shippedTemplateNames must also return its names sorted.
    EXPECT_EQ(shippedTemplateNames(), expected);
}

TEST(ShippedTemplates, EachLoadsHoldsWhatItsScreenFillsAndFitsItsPaper) {
    for (const auto& [name, needs] : screenNeeds()) {
        SCOPED_TRACE(name.toStdString());
        // Loads from the source tree, so this checks the files as kept there; the embedded copies
        // are compared separately below.
        const QString path = QDir(reporttest::sourceTemplateFolder()).filePath(name);
        Report r;
        ASSERT_TRUE(r.load(path)) << r.errorText().toStdString();
        const ReportTemplate& t = r.design();
        for (const QString& need : needs) {
            // The '[' prefix decides between a text search and an object lookup.
            if (need.startsWith(u'['))
                EXPECT_TRUE(anyTextMentions(t, need)) << need.toStdString();
            else
                EXPECT_NE(r.findObject(need), nullptr) << need.toStdString();
        }
        // The column widths must add up to no more than the printable width; 1e-6 absorbs
        // floating-point error in the sum.
        double width = 0;
        for (const ReportColumn& c : t.columns) width += c.width;
        EXPECT_LE(width, t.page.printableWidth() + 1e-6);
        for (const Band& b : t.bands)
            for (const ReportObject& o : b.objects) {
                // Each object must end inside the printable width and within its own band's
                // height.
                EXPECT_LE(o.x + o.width, t.page.printableWidth() + 1e-6) << o.name.toStdString();
                EXPECT_LE(o.y + o.height, b.height + 1e-6) << o.name.toStdString();
            }
        // Lists are A4 portrait; the documents and the vouchers a half page; the receipt a roll.
        if (name == u"提货单.fr3" || name == u"kh_tuihuo_m_dj.rmf" || name == u"pri_in_out.rmf" ||
            name == u"khjiaofei_pz.rmf")
            EXPECT_LE(t.page.height, 297.0 / 2 + 1e-6);
        else if (name == u"PosReport.fr3")
            EXPECT_TRUE(t.page.isRoll());
        else
            EXPECT_EQ(QSizeF(t.page.width, t.page.height), QSizeF(210, 297));
        // Each template must also prepare with no data and no variables set.
        EXPECT_TRUE(r.prepare());
    }
}

TEST(ShippedTemplates, EmbeddedCopiesMatchTheFilesOfTheSourceTree) {
    for (const QString& name : shippedTemplateNames()) {
        QFile file(QDir(reporttest::sourceTemplateFolder()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_EQ(shippedTemplate(name), file.readAll()) << name.toStdString();
    }
    // An unknown name gives empty bytes rather than a failure.
    EXPECT_TRUE(shippedTemplate(QStringLiteral("nothing.rmf")).isEmpty());
}

TEST(ShippedTemplates, Install_WritesMissingFilesAndKeepsTheShopsOwn) {
    QTemporaryDir dir;
    const QString rm = dir.filePath(QStringLiteral("shop/rm"));
    QDir().mkpath(rm);
    const QString edited = QDir(rm).filePath(QStringLiteral("kh_list.rmf"));
    QFile own(edited);
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    // This file exists before installing, standing for a layout the shop edited; installing must
    // leave its bytes unchanged.
    own.write("the shop's own layout");
    own.close();

    QString error;
    ASSERT_TRUE(installTemplates(rm, &error)) << error.toStdString();
    for (const QString& name : shippedTemplateNames())
        EXPECT_TRUE(QFile::exists(QDir(rm).filePath(name))) << name.toStdString();
    QFile check(edited);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("the shop's own layout"));

    Report r;
    // A file with a Chinese name must be written under that name and load back.
    EXPECT_TRUE(r.load(QDir(rm).filePath(QStringLiteral("提货单.fr3"))));
}

TEST(ShippedTemplates, Install_ReportsAFolderItCannotWrite) {
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("rm"));
    // Because a plain file sits at the target path, the folder cannot be created there.
    QFile file(blocker);  // a file where the folder should be
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QString error;
    EXPECT_FALSE(installTemplates(blocker, &error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
