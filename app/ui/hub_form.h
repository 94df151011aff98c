// The base of the navigation hubs: a heading and a centred block of picture buttons, each of
// which runs one action of the action table.
#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace app::ui {

enum class Hub { Sales, Statistics, BaseData, Purchasing, Finance, Manager };

// The colour of a hub: its heading and buttons, and its selector in the left column.
QColor hubAccent(Hub hub);

class HubForm : public QWidget {
    Q_OBJECT
  public:
    HubForm(const QString& heading, const QColor& accent, int columns, QWidget* parent = nullptr);

    QString headingText() const;
    QWidget* buttonBlock() const { return block_; }
    // The button of an action (hidden ones included); nullptr when the hub has none.
    QToolButton* button(const QString& actionId) const;
    // Action ids of the buttons a user can see, in the order they are laid out.
    QStringList visibleActions() const;
    // Puts the block where the centring rule says: left = (width − block width) / 2 − 50,
    // top = (height − block height) / 2, kept inside the hub.
    void centreBlock();

  signals:
    void actionTriggered(const QString& actionId);

  protected:
    // A large picture button captioned like its action; a hidden entry is made and hidden.
    QToolButton* addButton(const QString& actionId, bool visible = true);
    // A small tool button below the large ones.
    QToolButton* addSmallButton(const QString& actionId);
    // A large picture without caption and a label under it, both running the action.
    void addPictureWithLabel(const QString& actionId, const QString& label);
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QToolButton* makeButton(const QString& actionId, const QString& caption, bool large);

    QColor accent_;
    int columns_;
    QLabel* heading_;
    QWidget* block_;
    QGridLayout* grid_;
    QHBoxLayout* smallRow_;
    QVBoxLayout* blockLayout_;
    int cells_ = 0;
    QList<QToolButton*> buttons_;
};

}  // namespace app::ui
