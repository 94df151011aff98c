// ColumnStrip: a band beside a table view whose cells line up with the view's columns.
#pragma once

#include <QTableView>
#include <QWidget>

namespace widgets {

// Follows the view's header: column widths, order, hidden columns and horizontal scrolling.
// The strip must share a parent widget with the view and span the same width.
class ColumnStrip : public QWidget {
    Q_OBJECT

  public:
    ColumnStrip(QTableView* view, QWidget* parent);

  protected:
    QTableView* view() const { return view_; }
    // The strip's cell over a column, clipped to the view's visible rows area; empty when the
    // column is hidden or scrolled out of sight.
    QRect columnRect(int logical) const;
    // Called whenever the columns move under the strip; the default repaints.
    virtual void placeCells() { update(); }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QTableView* view_;
    // The viewport the filter watches, kept from construction: the filter still sees its events
    // while the view is being destroyed, when calling the view itself is no longer valid.
    QObject* viewport_;
};

}  // namespace widgets
