// Drawing laid-out report pages onto a painter of any device: screen, printer or PDF.
#include "reports/engine/report_painter.h"

#include <QPainter>
#include <map>

namespace reports {

void paintPage(QPainter& painter, const LaidOutPage& page, double pxPerMmX, double pxPerMmY) {
    const auto toPx = [&](const QRectF& mm) {
        return QRectF(mm.x() * pxPerMmX, mm.y() * pxPerMmY, mm.width() * pxPerMmX,
                      mm.height() * pxPerMmY);
    };
    const QColor ink(Qt::black);
    const QColor headerFill(0xe8, 0xe8, 0xe8);
    const auto penOf = [&](double lineWidth) {
        return QPen(ink, std::max(1.0, lineWidth * pxPerMmX));
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setBrush(Qt::NoBrush);
    // A list's cells are framed one by one; the frames of one width are drawn together at the
    // end of the page, one call instead of one per cell. They sit on the cells' edges, where no
    // text or fill reaches, so drawing them last changes nothing on paper.
    std::map<double, std::vector<QRectF>> boxes;
    const QFont* currentFont = nullptr;
    bool textPen = false;
    for (const DrawItem& item : page.items) {
        const QRectF rect = toPx(item.rect);
        switch (item.kind) {
            case DrawItem::Kind::Fill:
                painter.fillRect(rect, headerFill);
                break;
            case DrawItem::Kind::Box:
                boxes[item.lineWidth].push_back(rect);
                break;
            case DrawItem::Kind::Line:
                painter.setPen(penOf(item.lineWidth));
                textPen = false;
                painter.drawLine(rect.topLeft(), rect.bottomRight());
                break;
            case DrawItem::Kind::Text:
                if (item.text.isEmpty()) break;
                if (!textPen) {
                    painter.setPen(ink);
                    textPen = true;
                }
                // Setting the font anew for every cell costs the PDF writer a font change
                // each time; most cells share the list's font.
                if (!currentFont || !(*currentFont == item.font)) {
                    painter.setFont(item.font);
                    currentFont = &item.font;
                }
                painter.drawText(rect, item.flags, item.text);
                break;
        }
    }
    for (const auto& [width, rects] : boxes) {
        painter.setPen(penOf(width));
        painter.drawRects(rects.data(), int(rects.size()));
    }
    painter.restore();
}

}  // namespace reports
