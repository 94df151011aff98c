// Test support of the sales screens: the sales logic's shop (walk-in customer, a school, a
// clerk, three products), the shipped templates, and the real product, customer and staff
// lists as choosers, driven as a clerk drives them.
#pragma once

#include <QAction>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

#include "app_ui/modal_answers.h"
#include "basedata/ui/contact_screens.h"
#include "basedata/ui/product_screens.h"
#include "reports/engine/report_faces.h"
#include "reports/engine/shipped_templates.h"
#include "sales/sales_fixture.h"
#include "sales/ui/sales_env.h"
#include "users/ui/staff_screens.h"
#include "widgets/data_grid.h"

namespace salesuitest {

using namespace salestest;

class SalesUiTest : public SalesTest {
  protected:
    void SetUp() override {
        SalesTest::SetUp();
        home = dir.path();
        ASSERT_TRUE(reports::installTemplates(home + "/rm"));
    }

    sales::ui::SalesEnv env() {
        auto real = [this](auto open) {
            return [this, open](QWidget* parent, const basedata::ChooserCall& call,
                                basedata::ui::HandoverReceiver receiver) {
                app::ActionContext ctx{db, session, home, parent};
                open(ctx, call, std::move(receiver));
            };
        };
        return {db,
                session,
                home,
                real(&basedata::ui::chooseProduct),
                real(&basedata::ui::chooseCustomer),
                real(&users::ui::chooseStaff)};
    }

    QString home;
};

template <typename T = QWidget>
T* child(const QWidget* w, const QString& name) {
    T* found = w->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

inline QPushButton* button(const QWidget* w, const QString& text) {
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == text && b->isVisible()) return b;
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

// The text of a PDF file, spaces taken out.
inline QString pdfText(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    if (!p.waitForStarted(10000)) return {};
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).remove(u' ');
}

// A filled report written to a PDF and read back as text, spaces taken out.
inline QString pdfText(reports::RReport& report, const QString& path) {
    if (!report.report().exportPdf(path)) return "export failed: " + report.errorText();
    return pdfText(path);
}

// In a list open in choose mode: makes the row whose `field` is `value` current and chooses it
// with the list's "选定".
inline void pick(QWidget* list, const QString& field, const QString& value) {
    auto* grid = list->findChild<widgets::DataGrid*>();
    ASSERT_NE(grid, nullptr);
    const data::ResultSet rows = grid->shownRows();
    int row = -1;
    for (int r = 0; r < rows.rowCount() && row < 0; ++r)
        if (rows.text(r, field) == value) row = r;
    ASSERT_GE(row, 0) << value.toStdString();
    grid->setCurrentRow(row);
    for (QAction* a : list->findChildren<QAction*>())
        if (a->text().remove(u'&') == QStringLiteral("选定")) {
            a->trigger();
            return;
        }
    ADD_FAILURE() << "no 选定";
}

}  // namespace salesuitest
