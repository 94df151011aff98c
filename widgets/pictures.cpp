// Drawing the button pictograms.
#include "widgets/pictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

namespace widgets {

namespace {

// There is one value for each pictogram drawGlyph can draw. glyphFor chooses among them from a
// caption.
enum class Glyph {
    Add,
    Edit,
    Delete,
    Print,
    Exit,
    Document,
    List,
    Chart,
    Money,
    Stock,
    People,
    Product,
    Settings,
    Return
};

// The first matching word wins, so the order of the tests decides captions that hold several
// words. "库存查询" contains 库存 and 查询, and 库存 is tested first, so it gets Stock rather than Chart.
// "销售退货" gets Return because 退货 is tested before 销售. A caption with no listed word, including an
// empty one, falls through to Settings.
Glyph glyphFor(const QString& caption) {
    // Each word is converted from a UTF-8 literal and searched for anywhere in the caption, with
    // case-sensitive matching.
    const auto has = [&caption](const char* word) {
        return caption.contains(QString::fromUtf8(word));
    };
    // The steps of the list toolbars first: "删除单据" deletes, "新增客户" adds.
    if (has("新增")) return Glyph::Add;
    if (has("修改")) return Glyph::Edit;
    if (has("删除")) return Glyph::Delete;
    if (has("打印")) return Glyph::Print;
    if (has("退出") || has("关闭")) return Glyph::Exit;
    if (has("退货")) return Glyph::Return;
    if (has("单据") || has("开票")) return Glyph::Document;
    if (has("列表") || has("明细") || has("便签") || has("说明")) return Glyph::List;
    if (has("资金") || has("收入") || has("支出") || has("收支") || has("帐号") || has("毛利") ||
        has("费用"))
        return Glyph::Money;
    if (has("库存") || has("保质期") || has("进货") || has("采购")) return Glyph::Stock;
    if (has("汇总") || has("统计") || has("排行") || has("实际") || has("查询") || has("经理"))
        return Glyph::Chart;
    if (has("职员") || has("客户") || has("供货商") || has("换班")) return Glyph::People;
    if (has("产品") || has("销售")) return Glyph::Product;
    return Glyph::Settings;
}

// Every point is given as fractions of the rectangle's width on both axes, so a square rectangle
// is expected; hubPicture passes one. The pen is at least 1.5 wide, otherwise w/14. With a
// 24-pixel picture, w is 19.2 and w/14 is about 1.37, so the pen is 1.5. With a 64-pixel picture,
// w is 51.2 and the pen is about 3.66.
void drawGlyph(QPainter& p, Glyph glyph, const QRectF& r) {
    const qreal w = r.width();
    const QColor ink(Qt::white);
    p.setPen(QPen(ink, qMax<qreal>(1.5, w / 14), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // at(x, y) maps fractions onto the rectangle. With a 24-pixel picture, the rectangle starts at
    // 2.4, so at(0.5, 0.5) is (12, 12), the centre of the picture.
    const auto at = [&r, w](qreal x, qreal y) {
        return QPointF(r.left() + x * w, r.top() + y * w);
    };
    switch (glyph) {
        case Glyph::Add:
            p.drawLine(at(0.5, 0.2), at(0.5, 0.8));
            p.drawLine(at(0.2, 0.5), at(0.8, 0.5));
            break;
        case Glyph::Edit: {
            QPainterPath pencil;
            pencil.moveTo(at(0.22, 0.78));
            pencil.lineTo(at(0.28, 0.58));
            pencil.lineTo(at(0.66, 0.2));
            pencil.lineTo(at(0.8, 0.34));
            pencil.lineTo(at(0.42, 0.72));
            pencil.closeSubpath();
            p.drawPath(pencil);
            p.drawLine(at(0.28, 0.58), at(0.42, 0.72));
            break;
        }
        case Glyph::Delete:
            p.drawLine(at(0.26, 0.26), at(0.74, 0.74));
            p.drawLine(at(0.74, 0.26), at(0.26, 0.74));
            break;
        case Glyph::Print:
            // Three rectangles are drawn: the paper feeding in at the top, the printer body, and
            // the printed sheet below, which overlaps the body.
            p.drawRect(QRectF(at(0.32, 0.16), at(0.68, 0.38)));
            p.drawRect(QRectF(at(0.16, 0.38), at(0.84, 0.68)));
            p.drawRect(QRectF(at(0.32, 0.58), at(0.68, 0.84)));
            break;
        case Glyph::Exit:
            p.drawLine(at(0.46, 0.2), at(0.22, 0.2));
            p.drawLine(at(0.22, 0.2), at(0.22, 0.8));
            p.drawLine(at(0.22, 0.8), at(0.46, 0.8));
            p.drawLine(at(0.4, 0.5), at(0.82, 0.5));
            p.drawLine(at(0.82, 0.5), at(0.68, 0.36));
            p.drawLine(at(0.82, 0.5), at(0.68, 0.64));
            break;
        case Glyph::Document: {
            QPainterPath page;
            page.moveTo(at(0.25, 0.15));
            page.lineTo(at(0.6, 0.15));
            page.lineTo(at(0.75, 0.3));
            page.lineTo(at(0.75, 0.85));
            page.lineTo(at(0.25, 0.85));
            page.closeSubpath();
            p.drawPath(page);
            for (qreal y : {0.42, 0.56, 0.7}) p.drawLine(at(0.35, y), at(0.65, y));
            break;
        }
        case Glyph::List:
            for (qreal y : {0.28, 0.5, 0.72}) {
                p.drawPoint(at(0.22, y));
                p.drawLine(at(0.36, y), at(0.8, y));
            }
            break;
        case Glyph::Chart:
            p.drawLine(at(0.18, 0.82), at(0.84, 0.82));
            // The brush is set after the baseline is drawn, so that only the three bars are
            // filled.
            p.setBrush(ink);
            p.drawRect(QRectF(at(0.26, 0.52), at(0.38, 0.82)));
            p.drawRect(QRectF(at(0.46, 0.3), at(0.58, 0.82)));
            p.drawRect(QRectF(at(0.66, 0.42), at(0.78, 0.82)));
            break;
        case Glyph::Money:
            // Inside the circle, two strokes meet at the centre to form a Y, with a stem and two
            // crossbars below.
            p.drawEllipse(QRectF(at(0.2, 0.2), at(0.8, 0.8)));
            p.drawLine(at(0.38, 0.32), at(0.5, 0.48));
            p.drawLine(at(0.62, 0.32), at(0.5, 0.48));
            p.drawLine(at(0.5, 0.48), at(0.5, 0.7));
            p.drawLine(at(0.38, 0.52), at(0.62, 0.52));
            p.drawLine(at(0.38, 0.62), at(0.62, 0.62));
            break;
        case Glyph::Stock:
            p.drawRect(QRectF(at(0.2, 0.45), at(0.48, 0.8)));
            p.drawRect(QRectF(at(0.52, 0.45), at(0.8, 0.8)));
            p.drawRect(QRectF(at(0.36, 0.15), at(0.64, 0.45)));
            break;
        case Glyph::People:
            p.drawEllipse(QRectF(at(0.36, 0.16), at(0.64, 0.44)));
            // The arc's rectangle reaches past the bottom of r to y 1.1. Only the upper half is
            // drawn (0 to 180 degrees, in sixteenths of a degree), which spans y 0.52 to 0.81, so
            // the shoulders stay inside r.
            p.drawArc(QRectF(at(0.2, 0.52), at(0.8, 1.1)), 0, 180 * 16);
            break;
        case Glyph::Product:
            p.drawLine(at(0.3, 0.8), at(0.72, 0.2));
            p.drawLine(at(0.22, 0.86), at(0.3, 0.8));
            p.drawRect(QRectF(at(0.5, 0.55), at(0.82, 0.82)));
            break;
        case Glyph::Settings:
            p.drawEllipse(QRectF(at(0.36, 0.36), at(0.64, 0.64)));
            // Eight spokes are drawn at 45-degree steps, each from 0.2w to 0.32w out from the
            // centre. save() and restore() keep each translate-and-rotate from adding to the next
            // one.
            for (int i = 0; i < 8; ++i) {
                p.save();
                p.translate(at(0.5, 0.5));
                p.rotate(45 * i);
                p.drawLine(QPointF(0, w * 0.2), QPointF(0, w * 0.32));
                p.restore();
            }
            break;
        case Glyph::Return:
            // The arc starts at the top point (0.5, 0.24) and sweeps 270 degrees. The arrowhead is
            // drawn at that starting point.
            p.drawArc(QRectF(at(0.24, 0.24), at(0.76, 0.76)), 90 * 16, 270 * 16);
            p.drawLine(at(0.5, 0.24), at(0.38, 0.14));
            p.drawLine(at(0.5, 0.24), at(0.38, 0.34));
            break;
    }
}

}  // namespace

// When there is no QGuiApplication, qGuiApp is null and a ratio of 1 is used.
QPixmap hubPicture(const QString& caption, const QColor& accent, int size) {
    const qreal dpr = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // The pixmap is allocated in device pixels, but setting the ratio lets the painter work in
    // logical units. At a ratio of 2, a 24-pixel picture is 48×48 pixels drawn with 24-unit
    // coordinates.
    QPixmap pix(QSize(size, size) * dpr);
    pix.setDevicePixelRatio(dpr);
    // A transparent fill leaves the corners outside the rounded square clear.
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // The vertical gradient runs from a lighter accent at the top to a darker one at the bottom.
    QLinearGradient g(0, 0, 0, size);
    g.setColorAt(0, accent.lighter(115));
    g.setColorAt(1, accent.darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // The corner radius is 22% of the size, which is 5.28 for a 24-pixel picture.
    p.drawRoundedRect(QRectF(0, 0, size, size), size * 0.22, size * 0.22);
    // The glyph is inset 10% on each side. For a size of 24, that is the square (2.4, 2.4, 19.2,
    // 19.2).
    drawGlyph(p, glyphFor(caption), QRectF(size * 0.1, size * 0.1, size * 0.8, size * 0.8));
    return pix;
}

}  // namespace widgets
