/*
 * Draws a set of icons in code, fills an icon list from a fixed table and turns a double-click or
 * Enter into a run of the matching menu item. A list item carries just its entry's key, so an
 * activation goes from key to table entry to menu definition, and availability is checked again on
 * the way. Captions and greying come from the same table and are renewed at construction and
 * whenever the window is shown. The window also puts itself back beneath the other child windows
 * each time it is activated, and refuses to close unless it is being unloaded.
 */
#include "app/frmLogo.h"

#include "app/MenuDispatch.h"
#include "app/mdimain.h"
#include "common/FormHelpers.h"
#include "db/ProgramState.h"
#include "platform/Forms.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

// Side of the square icon in pixels. The coordinates in the drawing helpers are absolute and
// written for 64, so a smaller value here would clip the pictures instead of scaling them.
const int IconSize = 64;
// Item data slot for the entry's key. The visible text cannot identify an entry, because a hot key
// may be appended to it.
const int KeyRole = Qt::UserRole;

QPixmap Canvas()
{
    QPixmap pm(IconSize, IconSize);
    // A new pixmap has undefined pixels, so without this fill the gaps between the shapes could
    // show garbage.
    pm.fill(Qt::transparent);
    return pm;
}

// A sheet of paper with a folded corner and ruled lines.
void Sheet(QPainter& p, const QColor& ink)
{
    // The outline cuts the top right corner from (40,6) to (52,18); the two short lines drawn
    // after it complete the fold.
    QPainterPath page;
    page.moveTo(14, 6);
    page.lineTo(40, 6);
    page.lineTo(52, 18);
    page.lineTo(52, 58);
    page.lineTo(14, 58);
    page.closeSubpath();
    p.setPen(QPen(ink.darker(140), 2));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.drawLine(40, 6, 40, 18);
    p.drawLine(40, 18, 52, 18);
    p.setPen(QPen(ink, 2));
    // Gives five lines, at y = 26, 32, 38, 44 and 50.
    for (int y = 26; y <= 50; y += 6)
        p.drawLine(20, y, 46, y);
}

// A landscape slip of paper.
void Slip(QPainter& p, const QColor& ink)
{
    p.setPen(QPen(ink.darker(140), 2));
    p.setBrush(QColor(255, 252, 235));
    p.drawRoundedRect(QRectF(4, 16, 56, 32), 3, 3);
}

// Centre (46,46) and radius 14 reach 60 on both axes, which stays inside the 64-pixel canvas. It
// must be drawn after the sheet, since its filled face covers the sheet's lower right corner.
void Clock(QPainter& p, const QColor& ink)
{
    p.setPen(QPen(ink.darker(150), 2));
    p.setBrush(ink.lighter(170));
    p.drawEllipse(QPointF(46, 46), 14, 14);
    p.setPen(QPen(ink.darker(180), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(46, 46), QPointF(46, 37));
    p.drawLine(QPointF(46, 46), QPointF(53, 49));
}

// The box takes x 8 to 44 and y 28 to 56, leaving the upper right of the canvas free for the
// arrow.
void Bale(QPainter& p, const QColor& cloth)
{
    // A bale of cloth: a box with bands.
    p.setPen(QPen(cloth.darker(160), 2));
    p.setBrush(cloth);
    p.drawRect(QRectF(8, 28, 36, 28));
    p.setPen(QPen(cloth.darker(200), 3));
    p.drawLine(20, 28, 20, 56);
    p.drawLine(32, 28, 32, 56);
}

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour)
{
    p.setPen(QPen(colour, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    // Runs backwards from the tip because setLength and setAngle keep a line's first point fixed.
    // The two copies therefore both start at the tip, 11 pixels long and turned 35 degrees to
    // either side of the shaft.
    const QLineF line(to, from);
    QLineF a = line;
    a.setLength(11);
    a.setAngle(line.angle() + 35);
    QLineF b = line;
    b.setLength(11);
    b.setAngle(line.angle() - 35);
    p.drawLine(a);
    p.drawLine(b);
}

// Turns an entry's icon number into its picture. A number outside 1 to 8 gives a fully transparent
// pixmap, not an error.
QPixmap Draw(int number)
{
    QPixmap pm = Canvas();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (number) {
    case 1: { // purchase: a cart
        const QColor c(30, 90, 170);
        p.setPen(QPen(c, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(c.lighter(170));
        QPolygonF basket;
        basket << QPointF(14, 18) << QPointF(56, 18) << QPointF(50, 40) << QPointF(20, 40);
        p.drawPolygon(basket);
        p.drawLine(QPointF(4, 10), QPointF(12, 10));
        p.drawLine(QPointF(12, 10), QPointF(20, 40));
        p.drawLine(QPointF(20, 40), QPointF(22, 48));
        p.drawLine(QPointF(22, 48), QPointF(52, 48));
        p.setBrush(c);
        p.drawEllipse(QPointF(26, 55), 4, 4);
        p.drawEllipse(QPointF(48, 55), 4, 4);
        break;
    }
    case 2: { // job-work bill: a bill with a rupee mark
        const QColor c(20, 130, 60);
        Sheet(p, c);
        p.setPen(QPen(c.darker(130), 2));
        QFont f = p.font();
        // A size in pixels, not points, keeps the mark fitted to its 22 by 20 box whatever the
        // screen's resolution.
        f.setPixelSize(18);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(30, 38, 22, 20), Qt::AlignCenter, QStringLiteral("\u20B9"));
        break;
    }
    case 3: { // bank slip: a slip with a bank
        const QColor c(0, 120, 130);
        Slip(p, c);
        p.setPen(QPen(c, 2));
        p.setBrush(c.lighter(160));
        QPolygonF roof;
        roof << QPointF(10, 30) << QPointF(22, 21) << QPointF(34, 30);
        p.drawPolygon(roof);
        // Four columns, at x = 13, 19, 25 and 31.
        for (int x = 13; x <= 31; x += 6)
            p.drawLine(x, 31, x, 41);
        p.drawLine(10, 43, 34, 43);
        p.drawLine(38, 28, 54, 28);
        p.drawLine(38, 35, 54, 35);
        p.drawLine(38, 42, 50, 42);
        break;
    }
    case 4: { // bank cheque: a cheque with a signature
        const QColor c(200, 110, 0);
        Slip(p, c);
        p.setPen(QPen(c, 2));
        p.drawLine(10, 26, 40, 26);
        p.drawLine(10, 33, 54, 33);
        // Slip leaves its paper brush set, and drawPath fills even an open path, so the brush is
        // cleared to get a bare stroke.
        p.setBrush(Qt::NoBrush);
        QPainterPath sign;
        sign.moveTo(34, 43);
        sign.cubicTo(38, 34, 42, 48, 46, 40);
        sign.cubicTo(48, 37, 50, 44, 55, 40);
        p.drawPath(sign);
        break;
    }
    case 5: { // sale outstanding: a bill and a clock
        const QColor c(190, 40, 40);
        Sheet(p, c);
        Clock(p, c);
        break;
    }
    // The same drawing as case 5; only the colour tells the two apart.
    case 6: { // purchase outstanding
        const QColor c(110, 60, 160);
        Sheet(p, c);
        Clock(p, c);
        break;
    }
    case 7: { // lot send: a bale going out
        const QColor c(150, 110, 60);
        Bale(p, c.lighter(140));
        Arrow(p, QPointF(30, 24), QPointF(56, 8), QColor(200, 60, 30));
        break;
    }
    case 8: { // lot receive: a bale coming in
        const QColor c(150, 110, 60);
        Bale(p, c.lighter(140));
        Arrow(p, QPointF(56, 6), QPointF(36, 24), QColor(30, 140, 60));
        break;
    }
    default:
        break;
    }
    return pm;
}

QPixmap LogoPicture()
{
    QPixmap pm(220, 60);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 90, 170), 2));
    p.setBrush(QColor(235, 242, 252));
    // Inset by 2 on every side (2 + 216 + 2 = 220, 2 + 56 + 2 = 60), so the 2-pixel outline is not
    // cut off at the edge.
    p.drawRoundedRect(QRectF(2, 2, 216, 56), 10, 10);
    QFont f = p.font();
    f.setPixelSize(26);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(30, 90, 170));
    p.drawText(QRectF(2, 2, 216, 56), Qt::AlignCenter, QStringLiteral("TakaBooks"));
    return pm;
}

} // namespace

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. The order here is the order in the list; the icon number is independent of it, as the
// seventh entry uses picture 8 and the eighth picture 7.
const std::vector<frmLogo::ShortcutEntry>& frmLogo::Entries()
{
    // The outstanding reports have no hot key: their entries name none.
    static const std::vector<ShortcutEntry> entries {
        { QStringLiteral("frmPurchaseEntrySct"), QStringLiteral("Purchase"), 1,
            QStringLiteral("mnuCreditPurchaseEntry") },
        { QStringLiteral("frmSaleEntrySct"), QStringLiteral("Job Bill"), 2,
            QStringLiteral("mnuCreditSalesEntry") },
        { QStringLiteral("frmSilpEntry"), QStringLiteral("Bank Slip"), 3, QStringLiteral("mnuSlipBook") },
        { QStringLiteral("frmChequeEntrySct"), QStringLiteral("Bank Cheque"), 4,
            QStringLiteral("mnuChequeBook") },
        { QStringLiteral("frmSaleOutstandingSct"), QStringLiteral("Sale Outstanding"), 5,
            QStringLiteral("mnuOutStandingSalesReportsArray(50)") },
        { QStringLiteral("frmPurchaseOutstandingSct"), QStringLiteral("Pur Outstanding"), 6,
            QStringLiteral("mnuOutStandingPurchaseReportsArray(50)") },
        { QStringLiteral("frmDygIIFmt1LotRegisterInEntry"), QStringLiteral("Lot Receive"), 8,
            QStringLiteral("mnuLotRegsterInDataEntries(100)") },
        { QStringLiteral("frmDygIIFmt1InvoiceEntry"), QStringLiteral("Lot  Send"), 7,
            QStringLiteral("mnuLotRegsterInvoiceDataEntries(200)") },
    };
    return entries;
}

QString frmLogo::ShownCaption(const ShortcutEntry& entry)
{
    // The order of the tests matters: the definition is checked for null before its key is read,
    // and the main window is asked only once it is known to be loaded.
    const MenuItemDef* def = FindMenuItem(entry.MenuItem);
    if (!def || def->Key.isEmpty() || !Forms::IsLoaded<mdimain>()
        || !Forms::Get<mdimain>().IsReachable(entry.MenuItem))
        return entry.Caption;
    return entry.Caption + u'(' + def->Key + u')';
}

QIcon frmLogo::EntryIcon(int number)
{
    return QIcon(Draw(number));
}

frmLogo::frmLogo()
    : Lvproduct(new QListWidget(this))
    , imgLogo(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Shortcuts"));
    Forms::HoldsNoWork(this);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    setPalette(white);
    // A child widget does not paint its own window colour by default; this makes the white palette
    // show.
    setAutoFillBackground(true);

    Lvproduct->setObjectName(QStringLiteral("Lvproduct"));
    Lvproduct->setViewMode(QListView::IconMode);
    Lvproduct->setIconSize(QSize(IconSize, IconSize));
    Lvproduct->setGridSize(QSize(130, 110));
    Lvproduct->setMovement(QListView::Static);
    Lvproduct->setResizeMode(QListView::Adjust);
    Lvproduct->setWordWrap(true);
    Lvproduct->setFrameShape(QFrame::NoFrame);
    Lvproduct->setPalette(white);
    Lvproduct->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const ShortcutEntry& e : Entries()) {
        // Passing the list as parent both appends the item and hands its ownership to the list.
        auto* item = new QListWidgetItem(EntryIcon(e.Icon), e.Caption, Lvproduct);
        item->setData(KeyRole, e.Key);
        item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    // Lets this window see the list's key presses before the list handles them.
    Lvproduct->installEventFilter(this);
    Connect(Lvproduct, &QListWidget::itemDoubleClicked, this,
        [this](QListWidgetItem* item) { Act(item->data(KeyRole).toString()); });

    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(LogoPicture());
    // No layout manages the label and resizeEvent only moves it, so it must take the picture's
    // size here.
    imgLogo->adjustSize();
    RefreshEntries();
    // Keys handed over by a closing window stand on no entry: Enter there opens nothing until
    // the user picks one.
    MarkBackWindow(this, [this] { Lvproduct->clearSelection(); });
}

void frmLogo::RefreshEntries()
{
    for (int i = 0; i < Lvproduct->count(); ++i) {
        QListWidgetItem* item = Lvproduct->item(i);
        const QString key = item->data(KeyRole).toString();
        // Stays false when the key matches no entry or the menu item is not found, which greys the
        // item.
        bool available = false;
        for (const ShortcutEntry& e : Entries())
            if (e.Key == key) {
                if (const MenuItemDef* def = FindMenuItem(e.MenuItem))
                    available = MenuDispatch::IsAvailable(*def);
                item->setText(ShownCaption(e));
            }
        // Replaces the whole flag set, so an unavailable item can be neither selected nor
        // activated by Enter.
        item->setFlags(available ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags);
    }
}

bool frmLogo::Act(const QString& key)
{
    // The windows behind the entries need an open company.
    if (!State().Company.IsOpen())
        return false;
    const auto& entries = Entries();
    const auto it
        = std::find_if(entries.begin(), entries.end(), [&](const ShortcutEntry& e) { return e.Key == key; });
    if (it == entries.end())
        return false;
    const MenuItemDef* def = FindMenuItem(it->MenuItem);
    // Asked again here because the greying dates from the last refresh and may be out of date.
    if (!def || !MenuDispatch::IsAvailable(*def))
        return false;
    return MenuDispatch::Run(*def, DispatchOrigin::ShortcutList) != nullptr;
}

bool frmLogo::ActOnSelected()
{
    QListWidgetItem* item = Lvproduct->currentItem();
    // Clearing the selection can leave the current item in place, so being current is not enough:
    // without the second test Enter would open an entry nobody picked.
    if (!item || !item->isSelected())
        return false;
    return Act(item->data(KeyRole).toString());
}

bool frmLogo::eventFilter(QObject* watched, QEvent* event)
{
    return GuardedResult(this, true, [&] {
        if (watched == Lvproduct && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Return is the main key and Enter the one on the keypad. Either is consumed even when
            // nothing opens, so the list does not handle it as well.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                ActOnSelected();
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    });
}

void frmLogo::closeEvent(QCloseEvent* event)
{
    Guarded(this, [&] {
        if (Forms::Unloading(this))
            event->accept();
        else
            event->ignore();
    });
}

void frmLogo::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QWidget* main = MainArea() ? MainArea()->window() : window();
    // Measured from the main window's height, not this one's. When that height is below
    // Twips(5000) the difference is negative, and the lower bound keeps the logo at the top edge.
    imgLogo->move(0, std::max(0, main->frameGeometry().height() - Twips(5000)));
    Lvproduct->setGeometry(0, 0, width(), Twips(4000));
}

void frmLogo::showEvent(QShowEvent* event)
{
    Guarded(this, [&] {
        QWidget::showEvent(event);
        // Availability and hot keys may have changed while the window was hidden.
        RefreshEntries();
        // A window can be shown many times; the flag keeps the connection single, and it is set
        // only once there is a main area to connect to.
        if (!behindConnected_ && MainArea()) {
            behindConnected_ = true;
            Connect(MainArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
                // After the area has finished raising it.
                if (w && w == FrameOf(this))
                    QMetaObject::invokeMethod(this, &frmLogo::SendBehind, Qt::QueuedConnection);
            });
        }
        // Covers this showing itself, independently of the queued call that follows an activation.
        SendBehind();
    });
}

void frmLogo::SendBehind()
{
    // The frame is what the main area stacks, so lowering this widget would only reorder it inside
    // its own frame. Lowering changes the stacking and leaves the keyboard focus where it is.
    FrameOf(this)->lower();
}
