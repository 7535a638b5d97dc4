/*
 * Builds the recurring pieces of entry and report windows: named buttons and date boxes, framed
 * rows, option frames and the Tab order. Most functions make widgets under the parent given and
 * return a frame or layout that the caller still has to place; some also hand a button back
 * through a reference parameter. Larger pieces are put together from smaller ones, as PartiesFrame
 * is from ChoiceFrame, EnterButton and LoneOption. Reactions to focus and Enter come from two
 * small event filters, each a child of the control it watches, so it goes when the control goes.
 */
#include "common/WindowParts.h"

#include "common/DateRules.h"
#include "common/GuardedSlots.h"
#include "common/MasterFormProtocol.h"
#include "platform/DatePicker.h"
#include "platform/Money.h"
#include "platform/OptionStops.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>
#include <span>
#include <vector>

QPushButton* EnterButton(QWidget* parent, const QString& caption, const char* name)
{
    auto* b = Named(new QPushButton(caption, parent), name);
    // QPushButton answers Return and Enter only while it is auto-default; outside a dialog that is
    // off by default, and only Space would press the button.
    b->setAutoDefault(true);
    return b;
}

DatePicker* NamedDate(QWidget* parent, const char* name)
{
    auto* d = Named(new DatePicker(parent), name);
    d->Editor()->setObjectName(QString::fromLatin1(name));
    return d;
}

void LayOutEntryButtons(QWidget* buttons, MasterFormProtocol& protocol, QPushButton* own)
{
    // With four to a row the seven actions fill cells (0,0) to (1,2), so Exit takes the one left
    // in the second row. Another `perRow` here needs another cell for Exit.
    EntryButtonGrid(buttons, protocol, 4)->addWidget(protocol.cmdExit, 1, 3);
    if (own)
        static_cast<QHBoxLayout*>(buttons->layout())->addWidget(own, 0, Qt::AlignBottom);
}

QGridLayout* EntryButtonGrid(QWidget* buttons, MasterFormProtocol& protocol, int perRow)
{
    using P = MasterFormProtocol;
    auto* preview = Named(new QGroupBox(QStringLiteral("Preview"), buttons), "fraPreview");
    auto* moves = new QHBoxLayout(preview);
    for (int i : { P::First, P::Previous, P::Next, P::Last })
        moves->addWidget(protocol.cmd[size_t(i)]);
    auto* actions = new QGridLayout;
    int at = 0;
    // The order of this list, not the enum's values, decides the cell: with `perRow` 4, Refresh is
    // at 4 and goes to row 1, column 0.
    for (int i : { P::New, P::Save, P::Update, P::Delete, P::Refresh, P::Reports, P::Search })
        actions->addWidget(protocol.cmd[size_t(i)], at / perRow, at % perRow), ++at;
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    // Joining the grid to the row installed on `buttons` also makes the action buttons children of
    // `buttons`.
    row->addLayout(actions, 1);
    row->addWidget(preview);
    return actions;
}

int AddProtocolButtons(QGridLayout* grid, MasterFormProtocol& protocol, int perRow)
{
    // Counts only the buttons that exist, so a null entry leaves no hole. With six buttons and
    // `perRow` 4 the last stands at (1,1), and the 6 answered gives the caller the next free cell,
    // (6 / 4, 6 % 4) = (1,2).
    int i = 0;
    for (QPushButton* b : protocol.cmd)
        if (b) {
            grid->addWidget(b, i / perRow, i % perRow);
            ++i;
        }
    return i;
}

void AddMasterButtonRows(QVBoxLayout* page, QWidget* form, MasterFormProtocol& protocol)
{
    using P = MasterFormProtocol;
    auto& cmd = protocol.cmd;
    auto* preview = new QGroupBox(QStringLiteral("Preview"), form);
    auto* previewRow = new QHBoxLayout(preview);
    for (QPushButton* b : { cmd[P::First], cmd[P::Previous], cmd[P::Next], cmd[P::Last] }) {
        // The four moves must exist by now, as they are used without the null test that
        // AddProtocolButtons makes.
        b->setParent(preview);
        previewRow->addWidget(b);
    }
    auto* entries = new QHBoxLayout;
    for (QPushButton* b : { cmd[P::New], cmd[P::Save], cmd[P::Update], cmd[P::Delete], cmd[P::Refresh],
             cmd[P::Reports], cmd[P::Search], protocol.cmdExit })
        entries->addWidget(b);
    page->addWidget(preview);
    page->addLayout(entries);
}

// A caption "&Total Stitches " gives the name "Total Stitches". A name set beforehand is kept, so
// a window that wants other wording sets it before this call. The caption takes column `col` and
// the control starts at `col` + 1: with `col` 0 and `span` 2 it covers columns 1 and 2.
void AddField(QGridLayout* grid, const QString& caption, QWidget* control, int row, int col, int span)
{
    // The caption names the control in its messages ("Total Stitches Cannot Be Negative...").
    if (control->accessibleName().isEmpty())
        control->setAccessibleName(QString(caption).remove(u'&').trimmed());
    grid->addWidget(new QLabel(caption), row, col, Qt::AlignRight);
    grid->addWidget(control, row, col + 1, 1, span);
}

// Unlike the form for a single control, this one gives no accessible names; the controls in the
// row keep what the caller set.
void AddField(QGridLayout* grid, const QString& caption, QLayout* controls, int row, int col, int span)
{
    grid->addWidget(new QLabel(caption), row, col, Qt::AlignRight);
    grid->addLayout(controls, row, col + 1, 1, span);
}

QHBoxLayout* BoxWithButtons(QWidget* box, std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addWidget(box, 1);
    for (QWidget* b : buttons)
        row->addWidget(b);
    return row;
}

QGroupBox* ButtonFrame(QWidget* parent, const QString& caption, const char* frameName, QPushButton*& button,
    const QString& buttonCaption, const char* buttonName)
{
    auto* frame = Named(new QGroupBox(caption, parent), frameName);
    button = EnterButton(frame, buttonCaption, buttonName);
    (new QHBoxLayout(frame))->addWidget(button);
    return frame;
}

QHBoxLayout* RightRow(std::initializer_list<QWidget*> frames)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* f : frames)
        row->addWidget(f);
    return row;
}

QLabel* TitleLabel(QWidget* parent, const QString& text)
{
    auto* l = Named(new QLabel(text, parent), "lblTitle");
    QFont big = l->font();
    big.setBold(true);
    // Relative to the font the label starts with: 10 points become 13.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    l->setFont(big);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

void ShowOnly(QLineEdit* box)
{
    box->setReadOnly(true);
    // A read-only box would still take the focus from Tab or a click; without a focus policy it
    // takes it from neither.
    box->setFocusPolicy(Qt::NoFocus);
    QPalette p = box->palette();
    // The shade is worked out once, from the window colour at the time of the call.
    p.setColor(QPalette::Base, p.color(QPalette::Window).lighter(104));
    box->setPalette(p);
}

// The width is fixed from the font, text margins and style as they are now, so these must be set
// on the box before the call.
void BalanceBox(QLineEdit* box)
{
    // The most negative amount is measured because its minus sign makes it wider than the largest
    // positive one.
    const QString widest = Money::FromUnits(-Money::MaxUnits).Format(2);
    const QMargins margins = box->textMargins();
    // The box's own inner margin (2 on each side) and the cursor come on top of the text.
    const QSize text(box->fontMetrics().horizontalAdvance(widest) + margins.left() + margins.right() + 6,
        box->fontMetrics().height());
    QStyleOptionFrame o;
    o.initFrom(box);
    // initFrom fills only the general options, so the frame's width is set by hand; otherwise the
    // style would add no room for the frame to the text's size.
    o.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, box);
    box->setFixedWidth(box->style()->sizeFromContents(QStyle::CT_LineEdit, &o, text, box).width());
}

PeriodFrame MakePeriodFrame(QWidget* parent, const QString& caption, const char* name,
    const QString& fromLabel, const QString& toLabel)
{
    PeriodFrame p;
    p.Frame = Named(new QGroupBox(caption, parent), name);
    p.From = Named(new DatePicker(p.Frame), "dtFrom");
    p.To = Named(new DatePicker(p.Frame), "dtTo");
    // Any date, unless the window's rules hold its period to the year (ReportRunner::DatesInYear).
    AnyDate(p.From, QStringLiteral("From Date"));
    AnyDate(p.To, QStringLiteral("To Date"));
    auto* dates = new QHBoxLayout(p.Frame);
    dates->addWidget(new QLabel(fromLabel, p.Frame));
    dates->addWidget(p.From, 1);
    dates->addSpacing(12);
    dates->addWidget(new QLabel(toLabel, p.Frame));
    dates->addWidget(p.To, 1);
    // The struct holds plain pointers: both pickers belong to the frame, and the frame to
    // `parent`.
    return p;
}

QGroupBox* ChoiceFrame(QWidget* parent, const QString& caption, const char* name,
    std::initializer_list<FrameChoice> choices, int columns)
{
    auto* frame = Named(new QGroupBox(caption, parent), name);
    if (columns > 0) {
        auto* grid = new QGridLayout(frame);
        int at = 0;
        for (const FrameChoice& c : choices) {
            // `Button` is a reference member, so this writes the caller's own pointer even though
            // the list is const. The pointers are valid only once ChoiceFrame has come this far.
            c.Button = Named(new QRadioButton(c.Caption, frame), c.Name);
            // With `columns` 2 the third choice has `at` 2 and lands in row 1, column 0.
            grid->addWidget(c.Button, at / columns, at % columns);
            ++at;
        }
    } else {
        auto* row = new QHBoxLayout(frame);
        for (const FrameChoice& c : choices) {
            c.Button = Named(new QRadioButton(c.Caption, frame), c.Name);
            row->addWidget(c.Button);
        }
        row->addStretch();
    }
    OneStopOptions(frame);
    return frame;
}

void SetTabChain(std::initializer_list<QWidget*> controls)
{
    SetTabChain(controls.begin(), controls.size());
}

void SetTabChain(QWidget* const* controls, size_t count)
{
    // A date picker stands in the chain before its box and hands the focus on to it: it moves
    // with the box, else Tab would come back to the date from where the picker was left.
    std::vector<QWidget*> stops;
    // Only a picker's own editor is swapped for the picker; a picker passed directly stays as it
    // is. The controls must not be null.
    for (QWidget* w : std::span(controls, count)) {
        auto* picker = qobject_cast<DatePicker*>(w->parentWidget());
        stops.push_back(picker && picker->Editor() == w ? picker : w);
    }
    // Qt moves only widgets that take the focus themselves; the picker takes it through its box.
    struct Lent {
        QWidget* Picker;
        QWidget* Proxy;
        Qt::FocusPolicy ProxyPolicy;
    };
    // Only pickers without a focus policy of their own are noted here, so those that have one keep
    // it untouched.
    std::vector<Lent> lent;
    for (QWidget* w : stops)
        if (qobject_cast<DatePicker*>(w) && w->focusPolicy() == Qt::NoFocus && w->focusProxy()) {
            lent.push_back({ w, w->focusProxy(), w->focusProxy()->focusPolicy() });
            w->setFocusPolicy(w->focusProxy()->focusPolicy());
        }
    // Each call puts the second widget right after the first, so the pairs must run from front to
    // back: A, B, C needs (A,B) and then (B,C). An empty or single-item chain makes no call.
    for (size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
    for (QWidget* w : stops)
        if (qobject_cast<QRadioButton*>(w))
            OneStopOptions(w->parentWidget());
    // Setting the picker's policy sets its box's too: each is given its own back.
    for (const Lent& l : lent) {
        l.Picker->setFocusPolicy(Qt::NoFocus);
        l.Proxy->setFocusPolicy(l.ProxyPolicy);
    }
}

QGroupBox* LinesFrame(QWidget* parent, const QString& caption, QWidget* grid,
    std::initializer_list<QLineEdit*> totals, int totalWidth)
{
    auto* frame = Named(new QGroupBox(caption, parent), "Frame1");
    auto* lines = new QVBoxLayout(frame);
    lines->addWidget(grid);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(new QLabel(QStringLiteral("Totals :"), parent));
    for (QLineEdit* e : totals) {
        e->setFixedWidth(totalWidth);
        row->addWidget(e);
    }
    // This also makes the label and the total boxes children of the frame, although the label was
    // created under `parent`.
    lines->addLayout(row);
    return frame;
}

namespace {

// Clears an option when its control takes the focus.
class ClearOnFocus : public QObject {
public:
    ClearOnFocus(QWidget* control, QRadioButton* option)
        : QObject(control)
        , option_(option)
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return GuardedResult(this, true, [&] {
            if (event->type() == QEvent::FocusIn)
                ClearOption(option_);
            // The focus event is passed on, so the control still takes the focus as usual.
            return QObject::eventFilter(watched, event);
        });
    }

private:
    // Not owned and not tracked: the option must live as long as the control can receive the
    // focus.
    QRadioButton* option_;
};

// Runs a step on Enter in its control.
class EnterRuns : public QObject {
public:
    EnterRuns(QWidget* control, std::function<void()> step)
        : QObject(control)
        , step_(std::move(step))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return GuardedResult(this, true, [&] {
            if (event->type() == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                    step_();
                    // Swallows the key press, so the control never sees it; an auto-default
                    // button, for example, is not clicked as well.
                    return true;
                }
            }
            return QObject::eventFilter(watched, event);
        });
    }

private:
    std::function<void()> step_;
};

} // namespace

void OnEnter(QWidget* control, std::function<void()> step)
{
    // The control owns the filter. Qt asks the filter installed last first, so after a second call
    // for the same control only the newer step runs.
    new EnterRuns(control, std::move(step));
}

QGroupBox* PartiesFrame(QWidget* parent, const QString& caption, const QString& allCaption,
    QRadioButton*& all, QPushButton*& select)
{
    QGroupBox* frame = ChoiceFrame(parent, caption, "FrameSorting", { { all, allCaption, "optAllParty" } });
    select = EnterButton(frame, QStringLiteral("&Selective Parties"), "cmdSelectiveParty");
    // The cast holds because ChoiceFrame, called without `columns`, lays its options out in a
    // QHBoxLayout. The button comes after that row's stretch, at the right edge.
    static_cast<QHBoxLayout*>(frame->layout())->addWidget(select);
    LoneOption(all, select);
    return frame;
}

void LoneOption(QRadioButton* option, QWidget* clearer)
{
    // An option with no sibling unticks on a second click even when auto-exclusive, leaving the
    // window with no choice at all; in an exclusive group of its own it stays ticked.
    auto* group = new QButtonGroup(option);
    group->setExclusive(true);
    group->addButton(option);
    new ClearOnFocus(clearer, option);
}

void ClearOption(QRadioButton* option)
{
    // An option already unticked is left alone, so entering the clearing button again changes
    // nothing.
    if (!option->isChecked())
        return;
    QButtonGroup* group = option->group();
    const bool groupExclusive = group && group->exclusive();
    const bool autoExclusive = option->autoExclusive();
    // Qt refuses to untick the checked button of an exclusive group or an auto-exclusive set, so
    // both rules are lifted first and put back as they were, not simply switched on.
    if (group)
        group->setExclusive(false);
    option->setAutoExclusive(false);
    // Slots on the option's toggled signal run inside this call, while exclusivity is still off.
    option->setChecked(false);
    option->setAutoExclusive(autoExclusive);
    if (group)
        group->setExclusive(groupExclusive);
}

QGroupBox* OnlineFrame(QWidget* parent, QPushButton*& cmdOnline, const QString& caption)
{
    return ButtonFrame(
        parent, QStringLiteral("Online Editing"), "FrameOnline", cmdOnline, caption, "cmdOnline");
}

QHBoxLayout* ReportButtons(QWidget* parent, QPushButton*& cmdReport, QPushButton*& cmdExit)
{
    // Made in this order so that Tab, which by default follows creation, reaches Reports before
    // Exit.
    cmdReport = EnterButton(parent, QStringLiteral("&Reports"), "cmdReport");
    cmdExit = EnterButton(parent, QStringLiteral("E&xit"), "cmdExit");
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cmdReport);
    row->addWidget(cmdExit);
    return row;
}

QHBoxLayout* ReportButtons(QWidget* parent, const QString& leftCaption, QPushButton*& cmdOnline,
    QPushButton*& cmdReport, QPushButton*& cmdExit)
{
    cmdOnline = EnterButton(parent, leftCaption, "cmdOnline");
    QHBoxLayout* row = ReportButtons(parent, cmdReport, cmdExit);
    // Position 0 is before the row's stretch, which keeps this button at the left and the other
    // two at the right.
    row->insertWidget(0, cmdOnline);
    return row;
}

QHBoxLayout* ReportButtons(QWidget* parent, QWidget* left, QPushButton*& cmdReport, QPushButton*& cmdExit)
{
    QHBoxLayout* row = ReportButtons(parent, cmdReport, cmdExit);
    row->insertWidget(0, left);
    // The row is as tall as the frame at its left, and without an alignment the buttons would be
    // centred in that height.
    row->setAlignment(cmdReport, Qt::AlignBottom);
    row->setAlignment(cmdExit, Qt::AlignBottom);
    return row;
}
