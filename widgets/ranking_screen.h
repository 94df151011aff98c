// RankingScreen: the frame of the summaries with a ranking — a list page and a chart page of the
// top 10 under the date bar (an optional left panel beside them), with the top-ten button,
// "打印" and "退出". The screen that uses it gives the rows of each mode and its printout.
#pragma once

#include <functional>

#include "data/result_set.h"
#include "widgets/list_screen.h"

class QSplitter;
class QTabWidget;

namespace widgets {

class BarChart;
class DataGrid;
class ResultSetModel;

class RankingScreen : public ListScreen {
    Q_OBJECT

  public:
    struct Setup {
        QString caption;
        QString chartTitle;
        QString chartLabel;  // the column naming the bars
        QString chartValue;  // the column sizing them
        QString topButton = QStringLiteral("前10名");
    };

    DataGrid* grid() const { return grid_; }
    BarChart* chart() const { return chart_; }
    QTabWidget* pages() const { return pages_; }

    // "查询" / "全部": the rows of the mode; the chart shows the mode's top 10.
    void reload();
    // The top-ten button: the list too shows the mode's top 10.
    void showTop10();
    // "打印".
    virtual void print() = 0;

  protected:
    // `load` reads the rows of a mode (the range applied or not), the top 10 when asked.
    using Loader = std::function<data::ResultSet(const DateRange& range, bool top10)>;
    RankingScreen(const Setup& setup, QWidget* left, Loader load, QWidget* parent);
    // Puts a panel (the category tree) left of the pages.
    void setLeftPanel(QWidget* left);
    // Every new set of rows passes through here before it is shown (the category filter).
    virtual void rowsShown() {}

  private:
    void showRows(data::ResultSet rows, data::ResultSet top);

    Loader load_;
    DataGrid* grid_;
    ResultSetModel* chartRows_;
    BarChart* chart_;
    QTabWidget* pages_;
    QSplitter* splitter_;
};

}  // namespace widgets
