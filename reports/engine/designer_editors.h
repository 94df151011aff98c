// The property panels of the report designer: page, band, text or line, column, variable.
// Each panel edits one part of a template in place and says so through changed().
#pragma once

#include <QWidget>

#include "reports/engine/report_template.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;

namespace reports {

// Base of the panels: `loading_` keeps the panel from writing back while it fills its fields.
class DesignerEditor : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;

  signals:
    void changed();

  protected:
    QDoubleSpinBox* millimetres(const QString& objectName, double max = 1000);
    void edited();  // writes the fields to the target and emits changed() unless loading
    virtual void store() = 0;
    bool loading_ = false;
};

class PageEditor : public DesignerEditor {
    Q_OBJECT
  public:
    explicit PageEditor(QWidget* parent = nullptr);
    void edit(ReportTemplate* t);

  protected:
    void store() override;

  private:
    void updateEnabled();
    ReportTemplate* t_ = nullptr;
    QLineEdit* name_;
    QComboBox* size_;
    QComboBox* orientation_;
    QDoubleSpinBox *width_, *height_;
    QDoubleSpinBox *left_, *top_, *right_, *bottom_;
    QLineEdit* fontFamily_;
    QDoubleSpinBox* fontSize_;
    QComboBox* printer_;
};

class BandEditor : public DesignerEditor {
    Q_OBJECT
  public:
    explicit BandEditor(QWidget* parent = nullptr);
    void edit(Band* band);

  protected:
    void store() override;

  private:
    Band* band_ = nullptr;
    QLabel* title_;
    QDoubleSpinBox* height_;
    QCheckBox* gridLines_;
};

class ObjectEditor : public DesignerEditor {
    Q_OBJECT
  public:
    explicit ObjectEditor(QWidget* parent = nullptr);
    void edit(ReportObject* object);

  protected:
    void store() override;

  private:
    ReportObject* object_ = nullptr;
    QLineEdit* name_;
    QLabel* note_;
    QLineEdit* text_;
    QDoubleSpinBox *x_, *y_, *width_, *height_;
    QDoubleSpinBox* fontSize_;
    QCheckBox* bold_;
    QComboBox* align_;
    QCheckBox* frame_;
    QDoubleSpinBox* lineWidth_;
    std::vector<QWidget*> textOnly_;
};

class ColumnEditor : public DesignerEditor {
    Q_OBJECT
  public:
    explicit ColumnEditor(QWidget* parent = nullptr);
    // `fields` are the names of the bound data's columns, offered for the field.
    void edit(ReportColumn* column, const QStringList& fields);

  protected:
    void store() override;

  private:
    ReportColumn* column_ = nullptr;
    QLineEdit* title_;
    QComboBox* field_;
    QDoubleSpinBox* width_;
    QComboBox* format_;
    QComboBox* align_;
    QCheckBox* unsigned_;
    QComboBox* total_;
    QLineEdit* totalText_;
    QComboBox* totalFormat_;
};

class VariableEditor : public DesignerEditor {
    Q_OBJECT
  public:
    explicit VariableEditor(QWidget* parent = nullptr);
    void edit(VariableSpec* variable);

  protected:
    void store() override;

  private:
    VariableSpec* variable_ = nullptr;
    QLineEdit* name_;
    QLineEdit* value_;
};

}  // namespace reports
