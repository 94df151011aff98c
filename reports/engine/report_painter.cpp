// Drawing laid-out report pages onto a painter of any device: screen, printer or PDF.
#include "reports/engine/report_painter.h"

#include <QPainter>

namespace reports {

void paintPage(QPainter& painter, const LaidOutPage& page, double pxPerMmX, double pxPerMmY) {
    const auto toPx = [&](const QRectF& mm) {
        return QRectF(mm.x() * pxPerMmX, mm.y() * pxPerMmY, mm.width() * pxPerMmX,
                      mm.height() * pxPerMmY);
    };
    const QColor ink(Qt::black);
    const QColor headerFill(0xe8, 0xe8, 0xe8);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const DrawItem& item : page.items) {
        const QRectF rect = toPx(item.rect);
        switch (item.kind) {
            case DrawItem::Kind::Fill:
                painter.fillRect(rect, headerFill);
                break;
            case DrawItem::Kind::Box:
                painter.setPen(QPen(ink, std::max(1.0, item.lineWidth * pxPerMmX)));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(rect);
                break;
            case DrawItem::Kind::Line:
                painter.setPen(QPen(ink, std::max(1.0, item.lineWidth * pxPerMmX)));
                painter.drawLine(rect.topLeft(), rect.bottomRight());
                break;
            case DrawItem::Kind::Text:
                if (item.text.isEmpty()) break;
                painter.setPen(ink);
                painter.setFont(item.font);
                painter.drawText(rect, item.flags, item.text);
                break;
        }
    }
    painter.restore();
}

}  // namespace reports
