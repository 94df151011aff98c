// ReportDesigner: the dialog in which a shop owner changes a report template and saves it.
#pragma once

#include <QDialog>
#include <QPrinter>

#include "reports/engine/report.h"
#include "reports/engine/report_preview.h"

class QStackedWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;
class QLabel;

namespace reports {

class BandEditor;
class ColumnEditor;
class ObjectEditor;
class PageEditor;
class VariableEditor;

// Report designer: the template's page, variables and bands (with their texts, lines and
// columns) in a tree, the chosen part's properties beside it, and a live preview on the right
// drawn with the report's own data. "保存" writes the template file; "关闭" asks first when
// there are unsaved changes.
class ReportDesigner : public QDialog {
    Q_OBJECT
  public:
    // Edits the template of `report` as its file holds it (texts the screen set at run time are
    // not saved into it); the preview uses the report's data and variables.
    ReportDesigner(Report& report, QWidget* parent = nullptr);
    ~ReportDesigner() override;

    // The warning of columns past the page edge; empty when every column fits.
    QString pageEdgeWarning() const;
    // The template as edited so far, and the report the preview draws (with the screen's rows).
    const ReportTemplate& editedTemplate() const { return working_.design(); }
    const Report& workingReport() const { return working_; }
    bool isModified() const { return modified_; }
    // Writes the template file and hands the template back to the report.
    bool save();

    // Kinds of tree entries (public for tests that walk the tree).
    enum class Node { Page, Variables, Variable, Band, Object, Column };

    void addText();
    void addLine();
    void addColumn();
    void addVariable();
    void removeSelected();
    void moveSelected(int step);

    // Closes; with unsaved changes it first asks whether to save them.
    void reject() override;

  private:
    void buildUi();
    void rebuildTree(Node node = Node::Page, int band = -1, int index = -1);
    void showSelected();
    void refreshSelectedItem();
    void edited();
    void refreshPreview();
    // Warns, under the preview, of columns that run past the right edge of the page.
    void showPageEdgeWarning();
    BandKind selectedBandKind(BandKind fallback) const;
    QString nextObjectName() const;
    QStringList dataFields() const;

    Report& original_;
    Report working_;
    QPrinter printer_;
    bool modified_ = false;

    QTreeWidget* tree_;
    QStackedWidget* editors_;
    PageEditor* pageEditor_;
    BandEditor* bandEditor_;
    ObjectEditor* objectEditor_;
    ColumnEditor* columnEditor_;
    VariableEditor* variableEditor_;
    QWidget* emptyEditor_;
    ReportPageView* preview_;
    QTimer* previewTimer_;
    QLabel* status_;
    QLabel* edgeWarning_;
};

}  // namespace reports
