// ListScreen: the frame of the list and report screens (title, toolbar, date bar, status bar).
#pragma once

#include <QDialog>

#include "widgets/date_range.h"

class QDateEdit;
class QLabel;
class QPushButton;
class QStatusBar;
class QToolBar;
class QVBoxLayout;

namespace widgets {

class TitlePanel;

// A modal dialog at 90 % of the available screen area's width and 85 % of its height,
// centred. Screens put their grid (or splitter) in the middle, add toolbar buttons, and, when
// they query by date, turn on the "从："/"到" bar: "查询" sets the range flag and asks for the
// range, "全部" clears it and asks for all rows. Drill-down screens read the flag and dates
// through DateRangeSource.
class ListScreen : public QDialog, public DateRangeSource {
    Q_OBJECT

  public:
    explicit ListScreen(const QString& caption, const QString& title, QWidget* parent = nullptr);

    TitlePanel* titlePanel() const { return titlePanel_; }
    QToolBar* toolBar() const { return toolBar_; }
    QStatusBar* statusBar() const { return statusBar_; }

    void setCentralWidget(QWidget* widget);
    QWidget* centralWidget() const { return central_; }
    // A text button on the toolbar; "退出" is added by addCloseButton.
    QAction* addToolButton(const QString& text);
    QAction* addCloseButton(const QString& text = QStringLiteral("退出"));
    void setStatusText(const QString& text);
    QString statusText() const;

    // Choose mode, for a document screen picking a row: the title centred in the title band and
    // as the caption, the status text, and the toolbar shown only when asked for.
    void showAsChooser(const QString& title, const QString& statusText, bool toolbarVisible);

    // Puts the date bar at the start of the toolbar; both dates start at today.
    void enableDateRange();
    QDateEdit* fromEdit() const { return fromEdit_; }
    QDateEdit* toEdit() const { return toEdit_; }
    QPushButton* queryButton() const { return queryButton_; }
    QPushButton* allButton() const { return allButton_; }
    bool rangeApplied() const { return rangeApplied_; }
    DateRange dateRange() const override;

    // The geometry of a list screen inside an available screen area.
    static QRect listGeometry(const QRect& available);

  signals:
    // "查询": the range flag is already set when this is emitted.
    void rangeQueryRequested(const QDate& from, const QDate& to);
    // "全部": the range flag is already cleared when this is emitted.
    void allRequested();

  private:
    TitlePanel* titlePanel_;
    QToolBar* toolBar_;
    QVBoxLayout* body_;
    QWidget* central_ = nullptr;
    QStatusBar* statusBar_;
    QLabel* status_;
    QDateEdit* fromEdit_ = nullptr;
    QDateEdit* toEdit_ = nullptr;
    QPushButton* queryButton_ = nullptr;
    QPushButton* allButton_ = nullptr;
    bool rangeApplied_ = false;
};

}  // namespace widgets
