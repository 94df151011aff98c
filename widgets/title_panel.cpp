// TitlePanel: a left-to-right shade with the title in large bold letters.
#include "widgets/title_panel.h"

#include <QLinearGradient>
#include <QPainter>

namespace widgets {

namespace {
// Takes the widget's font by value and returns it 1.6 times larger and bold; a 9-point font
// becomes 14.4 points. Both sizeHint and paintEvent use it, so measuring and drawing agree.
QFont titleFont(QFont f) {
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    return f;
}
}  // namespace

TitlePanel::TitlePanel(const QString& title, QWidget* parent) : QWidget(parent), title_(title) {
    // The fixed vertical policy holds the band at sizeHint's height while its width follows the
    // layout.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TitlePanel::setTitle(const QString& title) {
    title_ = title;
    update();
}

void TitlePanel::setTitleAlignment(Qt::Alignment horizontal) {
    // Only horizontal bits are kept, because paintEvent adds AlignVCenter itself.
    alignment_ = horizontal & Qt::AlignHorizontal_Mask;
    update();
}

QSize TitlePanel::sizeHint() const {
    // The 40 leaves room for the 16-pixel inset that paintEvent uses on each side.
    return {QFontMetrics(titleFont(font())).horizontalAdvance(title_) + 40,
            QFontMetrics(titleFont(font())).height() + 16};
}

void TitlePanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The shade runs across the width, from dark at the left edge to pale at the right.
    QLinearGradient shade(rect().topLeft(), rect().topRight());
    shade.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    shade.setColorAt(1, QColor(0xdd, 0xe8, 0xf6));
    p.fillRect(rect(), shade);
    p.setFont(titleFont(font()));
    p.setPen(Qt::white);
    p.drawText(rect().adjusted(16, 0, -16, 0), alignment_ | Qt::AlignVCenter, title_);
}

}  // namespace widgets
