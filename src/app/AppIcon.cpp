#include "app/AppIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QImage DrawAppIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 100.0, size / 100.0);

    // Ground: a deep indigo tile.
    QLinearGradient ground(0, 0, 0, 100);
    ground.setColorAt(0, QColor(0x3b, 0x4f, 0xa8));
    ground.setColorAt(1, QColor(0x23, 0x30, 0x6e));
    p.setPen(Qt::NoPen);
    p.setBrush(ground);
    p.drawRoundedRect(QRectF(4, 4, 92, 92), 18, 18);

    // The account page, behind the cloth: white, ruled, with its red margin.
    p.setBrush(QColor(0xfa, 0xfa, 0xf5));
    p.drawRoundedRect(QRectF(46, 16, 40, 54), 3, 3);
    p.setPen(QPen(QColor(0x9a, 0xa8, 0xc8), 2.2));
    for (double y : { 28.0, 37.0, 46.0, 55.0 })
        p.drawLine(QPointF(52, y), QPointF(81, y));
    p.setPen(QPen(QColor(0xd0, 0x30, 0x30), 2.2));
    p.drawLine(QPointF(58, 20), QPointF(58, 66));

    // The cloth unrolled towards the bottom right, in saffron with darker stripes.
    QPainterPath sheet;
    sheet.moveTo(30, 48);
    sheet.lineTo(88, 62);
    sheet.lineTo(80, 86);
    sheet.lineTo(24, 72);
    sheet.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf2, 0xa5, 0x28));
    p.drawPath(sheet);
    p.setClipPath(sheet);
    p.setPen(QPen(QColor(0xc9, 0x6f, 0x10), 3));
    for (double x = 30; x < 100; x += 12)
        p.drawLine(QPointF(x, 40), QPointF(x - 8, 96));
    p.setClipping(false);

    // The bolt itself, seen end on: a roll with its turns.
    const QPointF centre(27, 60);
    p.setPen(QPen(QColor(0x8a, 0x4a, 0x05), 1.6));
    p.setBrush(QColor(0xf7, 0xc0, 0x5a));
    p.drawEllipse(centre, 17, 17);
    p.setBrush(Qt::NoBrush);
    for (double r : { 12.0, 7.5 })
        p.drawEllipse(centre, r, r);
    p.setBrush(QColor(0x8a, 0x4a, 0x05));
    p.drawEllipse(centre, 3, 3);
    p.end();
    return image;
}

QIcon AppIcon()
{
    QIcon icon;
    for (int size : { 16, 24, 32, 48, 64, 128, 256 })
        icon.addPixmap(QPixmap::fromImage(DrawAppIcon(size)));
    return icon;
}
