// RankingScreen: the frame of the purchase summaries and the net purchases — a list page and a
// ranking chart page under the date bar, with "前10名", "打印" and "退出".
#pragma once

#include <functional>
#include <optional>

#include "purchase/purchase_lists.h"
#include "purchase/ui/purchase_env.h"
#include "widgets/list_screen.h"

class QTabWidget;

namespace widgets {
class BarChart;
class DataGrid;
class ResultSetModel;
}  // namespace widgets

namespace reports {
class RReport;
}

namespace purchase::ui {

class RankingScreen : public widgets::ListScreen {
    Q_OBJECT

  public:
    widgets::DataGrid* grid() const { return grid_; }
    widgets::BarChart* chart() const { return chart_; }
    QTabWidget* pages() const { return pages_; }
    // The period of the last "查询"; nothing after opening and "全部".
    std::optional<Period> period() const;

    // "查询" / "全部": the rows of the mode; the chart shows the mode's top 10.
    void reload();
    // "前10名": the list too shows the mode's top 10.
    void showTop10();
    void print();
    // The report "打印" previews: template, title, company, range and date, the rows as shown.
    void fillReport(reports::RReport& report) const;

  protected:
    // `load` reads the rows of a mode (all dates or a period), the top 10 when asked.
    using Loader = std::function<data::ResultSet(const std::optional<Period>&, bool top10)>;
    RankingScreen(const PurchaseEnv& env, const ListTexts& texts, QWidget* left,
                  const QString& chartValue, Loader load, QWidget* parent);
    // Every new set of rows passes through here before it is shown (the category filter).
    virtual void rowsShown() {}

    PurchaseEnv env_;

  private:
    void showRows(data::ResultSet rows, data::ResultSet top);

    ListTexts texts_;
    Loader load_;
    widgets::DataGrid* grid_;
    widgets::ResultSetModel* chartRows_;
    widgets::BarChart* chart_;
    QTabWidget* pages_;
};

}  // namespace purchase::ui
