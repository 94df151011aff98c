// BarChart: the ranking chart of the summary screens, bound to the rows a grid shows.
#pragma once

#include <QChartView>
#include <QPointer>

#include "widgets/result_set_model.h"

namespace widgets {

// One red bar per row, sized by a numeric column and named by a text column; each bar shows its
// value above it and its name below it, the value axis is hidden, the legend sits at the bottom.
// Once bound, the chart follows its model: a new query, a filter or a sort redraws it (when the
// chart is out of sight, at the moment it is shown again).
class BarChart : public QChartView {
    Q_OBJECT

  public:
    explicit BarChart(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;

    void bind(const ResultSetModel* model, const QString& labelField, const QString& valueField);
    void unbind();
    // Draws the bound rows now.
    void refresh();

    // What is drawn: the bar names and values, in order.
    QStringList labels() const;
    QList<qreal> values() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void modelChanged();

    QPointer<const ResultSetModel> model_;
    QString labelField_;
    QString valueField_;
    QList<QMetaObject::Connection> connections_;
    bool stale_ = false;
};

}  // namespace widgets
