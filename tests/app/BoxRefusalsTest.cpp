// What every registered window's boxes refuse, found by walking the windows: a figure below 0 in
// an amount box that takes none, and a date a date box does not take, are refused in words naming
// the box when the box is left; a key a box refuses is signalled where it is typed.
#include "AppTestSupport.h"
#include "KeyRefusalSpy.h"

#include "app/RegisterWindows.h"
#include "bills/BillEntryWindow.h"
#include "common/BoxKeys.h"
#include "common/FieldBinding.h"
#include "common/GridEntryEditor.h"
#include "common/TableMasterForm.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Rounding.h"
#include "platform/Settings.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QValidator>
#include <algorithm>
#include <set>

namespace {

class BoxRefusalsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        RegisterWindows();
        Main();
    }
};

// A box the user types into: shown (on whichever page of its window), enabled and not read-only.
bool Typable(QLineEdit* box)
{
    ShowPagesOf(box);
    return box->isVisible() && box->isEnabled() && !box->isReadOnly();
}

QString Where(const QString& window, const QWidget* box)
{
    return window + u'/' + box->objectName();
}

// Every amount box, on whichever page of its window, refuses "-300" when Tab leaves it, in words
// naming the box, keeping the keys and the text; only the boxes whose figure keeps its sign take it
// without a word: a journal's sides, a voucher's or a bill's add/less amounts, and a bill's freight
// and octroi, whose total refuses a figure below 0. A bill's TDS and discount, deductions that mean
// nothing below 0, are refused as the other amounts are.
TEST_F(BoxRefusalsTest, AnAmountBoxRefusesAFigureBelowZeroNamingItself)
{
    QStringList faults;
    std::set<QString> takingSign;
    int boxes = 0;
    ForEveryWindow([&](const QString& name, QWidget* form, bool) {
        for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
            if (!IsAmountBox(box) || !Typable(box))
                continue;
            box->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            if (!box->hasFocus())
                continue; // a box only its window's own keys reach
            ++boxes;
            dialogs->Clear();
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("-300"));
            QTest::keyClick(box, Qt::Key_Tab);
            QApplication::processEvents();
            const QStringList told = dialogs->Texts();
            if (told.isEmpty())
                takingSign.insert(Where(form->objectName(), box));
            else if (!KeepsSign(box) && !told.contains(NegativeBoxRefusal(box)))
                faults << Where(name, box) + QStringLiteral(": ") + told.join(u'|');
            else if (told.contains(QStringLiteral("Negative Value Not Allowed...")))
                faults << Where(name, box) + QStringLiteral(": the refusal names no box");
            else if (!box->hasFocus() || !box->text().startsWith(QStringLiteral("-300")))
                faults << Where(name, box) + QStringLiteral(": the keys or the text went");
            box->clear();
        }
    });
    EXPECT_GT(boxes, 50);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    const std::set<QString> meaningSign { QStringLiteral("frmCashBankEntry/txtExtraAmount1"),
        QStringLiteral("frmCashBankEntry/txtExtraAmount2"),
        QStringLiteral("frmCashBankEntry/txtExtraAmount3"),
        QStringLiteral("frmCashBankEntry/txtExtraAmount4"),
        QStringLiteral("frmCashBankEntry/txtExtraAmount5"),
        QStringLiteral("frmJournalEntry/txtCreditMainAmt"), QStringLiteral("frmJournalEntry/txtDebitMainAmt"),
        QStringLiteral("frmChallanEntry/txtAddLess"), QStringLiteral("frmChallanEntry/txtFreightAmt"),
        QStringLiteral("frmPurchaseEntry/txtFreightAmt"), QStringLiteral("frmSaleEntry/txtAddLess"),
        QStringLiteral("frmSaleEntry/txtFreightAmt"), QStringLiteral("frmSaleEntry/txtOctroiAmt"),
        QStringLiteral("frmSaleEntry/txtOctroiPer") };
    EXPECT_EQ(QStringList(takingSign.begin(), takingSign.end()).join(u' ').toStdString(),
        QStringList(meaningSign.begin(), meaningSign.end()).join(u' ').toStdString());
}

// Every amount box, on whichever page of its window, takes no place it would drop: "1.12345" typed
// key by key, each key a box refuses beyond the places it keeps (a whole-number box: the point) is
// signalled there, and what the
// box took stands as the same figure once Tab leaves it (never rounded or cut to its places).
TEST_F(BoxRefusalsTest, AnAmountBoxRefusesAPlaceItWouldDrop)
{
    const QString typed = QStringLiteral("1.12345");
    KeyRefusalSpy refusals;
    QStringList faults;
    int boxes = 0, limited = 0;
    ForEveryWindow([&](const QString& name, QWidget* form, bool) {
        for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
            if (!IsAmountBox(box) || !Typable(box))
                continue;
            box->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            if (!box->hasFocus())
                continue; // a box only its window's own keys reach
            ++boxes;
            box->selectAll();
            refusals.Clear();
            dialogs->Clear();
            QTest::keyClicks(box, typed);
            const QString took = box->text();
            const int refused = int(typed.size() - took.size());
            if (refused > 0)
                ++limited;
            // A box of whole numbers refuses the point itself and every digit typed on after it.
            const QString kept = PlacesKept(box) == 0 ? typed.section(u'.', 0, 0) : typed;
            if (!kept.startsWith(took) || refusals.Count() != refused
                || (refused > 0 && (refusals.Last() != box || !refusals.AllMarked())))
                faults << Where(name, box) + QStringLiteral(": took ") + took
                        + QStringLiteral(", signalled %1 times").arg(refusals.Count());
            else if (PlacesKept(box) >= 0 && took.section(u'.', 1).size() != PlacesKept(box))
                faults << Where(name, box) + QStringLiteral(": took ") + took
                        + QStringLiteral(" keeping %1 places").arg(PlacesKept(box));
            QTest::keyClick(box, Qt::Key_Tab);
            QApplication::processEvents();
            const auto before = Rounding::Decimal::FromText(took);
            const auto after = Rounding::Decimal::FromText(box->text());
            if (dialogs->Texts().isEmpty() && (!before || !after || !before->Minus(*after).IsZero()))
                faults << Where(name, box) + QStringLiteral(": ") + took + QStringLiteral(" left as ")
                        + box->text();
            box->clear();
        }
    });
    EXPECT_GT(boxes, 50);
    EXPECT_GT(limited, 40);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// Every figure cell of every line grid takes no place it would drop on Enter, as the amount boxes
// do: "1.12345" typed into the box over the cell keeps the places its column keeps (more for a
// rate), each further key signalled there; a column that keeps what is typed takes it all, up to
// the places it is stored with (an amount typed over its working-out: four, where 1.12345 was
// stored as 1.1235 without a word).
TEST_F(BoxRefusalsTest, AGridFigureCellRefusesAPlaceItWouldDrop)
{
    const QString typed = QStringLiteral("1.12345");
    KeyRefusalSpy refusals;
    QStringList faults;
    int cells = 0, limited = 0;
    ForEveryWindow([&](const QString& name, QWidget* form, bool) {
        for (GridEntryEditor* lines : form->findChildren<GridEntryEditor*>()) {
            QLineEdit* box = lines->Box();
            ShowPagesOf(lines->Grid());
            if (!lines->Grid()->isVisible())
                continue;
            for (int c = 0; c < int(lines->Columns().size()); ++c) {
                const GridEntryEditor::Column& column = lines->Columns()[size_t(c)];
                if (column.Type != GridEntryEditor::Column::Kind::Numeric || column.WidthTwips == 0)
                    continue;
                lines->BeginAt(1, c);
                QApplication::processEvents();
                if (!box->isVisible() || box->isReadOnly() || lines->Grid()->Col() != c)
                    continue;
                ++cells;
                box->selectAll();
                refusals.Clear();
                QTest::keyClicks(box, typed);
                const QString took = box->text();
                const int places = column.Decimals < 0 ? column.MaxDecimals
                                                       : std::max(column.Decimals, column.MaxDecimals);
                // A column of whole numbers refuses the point itself and every digit typed on after it.
                const QString expected = places < 0 ? typed
                    : places == 0                   ? typed.section(u'.', 0, 0)
                                                    : typed.left(2 + places);
                const int refused = int(typed.size() - expected.size());
                if (refused > 0)
                    ++limited;
                const QString where = name + u'/' + lines->Grid()->TextMatrix(0, c);
                if (took != expected || refusals.Count() != refused
                    || (refused > 0 && (refusals.Last() != box || !refusals.AllMarked())))
                    faults << where + QStringLiteral(": took ") + took
                            + QStringLiteral(", signalled %1 times").arg(refusals.Count());
                box->setText(lines->Grid()->TextMatrix(1, c));
                lines->HideBox();
                dialogs->Clear();
            }
        }
    });
    EXPECT_GT(cells, 20);
    EXPECT_GT(limited, 15);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// The boxes of a window that hold whole numbers: those kept with no decimal place, and those
// of a master field stored as a whole number.
std::vector<QLineEdit*> WholeNumberBoxes(QWidget* form)
{
    std::vector<QLineEdit*> boxes;
    for (QLineEdit* box : form->findChildren<QLineEdit*>())
        if (IsAmountBox(box) && PlacesKept(box) == 0)
            boxes.push_back(box);
    if (const auto* master = qobject_cast<const TableMasterForm*>(form))
        for (const FieldBinding& f : master->Fields())
            if (auto* box = qobject_cast<QLineEdit*>(f.Widget); box && f.Type == FieldBinding::Kind::Integer
                && std::find(boxes.begin(), boxes.end(), box) == boxes.end())
                boxes.push_back(box);
    return boxes;
}

// What a whole-number box keeps of a figure typed with places: the digits before the point. The
// point and every digit typed on after it are refused, each with the box's signal.
struct WholeTyping {
    const char* Typed;
    const char* Kept;
    int Refused;
};
const WholeTyping WholeTypings[] = {
    { "5.", "5", 1 },
    { "0.8", "0", 2 },
    { "12.5", "12", 2 },
    { "1.25", "1", 3 },
};

// Every box and line grid column of every window that holds whole numbers refuses the decimal
// point where it is typed, and the digits typed on after it, with the box's signal: "12.5" stays
// "12" and "0.8" stays "0", and leaving the box keeps no larger figure ("0.8" was stored as 8 and
// "12.5" as 125, the digits after the refused point joining the whole number).
TEST_F(BoxRefusalsTest, AWholeNumberBoxRefusesTheDecimalPoint)
{
    KeyRefusalSpy refusals;
    QStringList faults;
    int boxes = 0, columns = 0;
    ForEveryWindow([&](const QString& name, QWidget* form, bool) {
        for (QLineEdit* box : WholeNumberBoxes(form)) {
            if (!Typable(box))
                continue;
            box->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            if (!box->hasFocus())
                continue; // a box only its window's own keys reach
            ++boxes;
            const QString before = box->text();
            for (const WholeTyping& t : WholeTypings) {
                if (!box->hasFocus()) {
                    box->setFocus(Qt::TabFocusReason);
                    QApplication::processEvents();
                }
                box->selectAll();
                refusals.Clear();
                dialogs->Clear();
                QTest::keyClicks(box, QString::fromLatin1(t.Typed));
                QApplication::processEvents();
                const QString took = box->text();
                if (refusals.Count() != t.Refused || refusals.Last() != box || !refusals.AllMarked()
                    || took != QLatin1String(t.Kept)) {
                    faults << Where(name, box) + QStringLiteral(": '%1' made ").arg(t.Typed) + took
                            + QStringLiteral(", signalled %1 times").arg(refusals.Count());
                    continue;
                }
                // Left, the box keeps no larger figure than the whole number it took.
                QTest::keyClick(box, Qt::Key_Tab);
                QApplication::processEvents();
                const auto left = Rounding::Decimal::FromText(box->text().trimmed());
                const auto kept = Rounding::Decimal::FromText(QString::fromLatin1(t.Kept));
                if (left && kept && left->Minus(*kept).ToDouble() > 0)
                    faults << Where(name, box) + QStringLiteral(": '%1' left as ").arg(t.Typed) + box->text();
            }
            box->setText(before);
        }
        for (GridEntryEditor* lines : form->findChildren<GridEntryEditor*>())
            for (int c = 0; c < int(lines->Columns().size()); ++c) {
                const GridEntryEditor::Column& col = lines->Columns()[size_t(c)];
                if (col.Type != GridEntryEditor::Column::Kind::Numeric || col.Decimals != 0
                    || col.MaxDecimals > 0 || lines->Grid()->ColWidth(c) <= 0)
                    continue;
                ShowPagesOf(lines->Grid());
                lines->BeginAt(1, c);
                QApplication::processEvents();
                if (!lines->Box()->hasFocus() || lines->Grid()->Col() != c)
                    continue; // the lines not open to typing yet
                ++columns;
                for (const WholeTyping& t : WholeTypings) {
                    lines->Box()->selectAll();
                    refusals.Clear();
                    dialogs->Clear();
                    QTest::keyClicks(lines->Box(), QString::fromLatin1(t.Typed));
                    if (refusals.Count() != t.Refused || refusals.Last() != lines->Box()
                        || lines->Box()->text() != QLatin1String(t.Kept))
                        faults << name + u'/' + lines->Grid()->TextMatrix(0, c)
                                + QStringLiteral(": '%1' made ").arg(t.Typed) + lines->Box()->text()
                                + QStringLiteral(", signalled %1 times").arg(refusals.Count());
                }
                QTest::keyClick(lines->Box(), Qt::Key_Escape);
            }
    });
    EXPECT_GT(boxes, 8);
    EXPECT_GT(columns, 1);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// A bill's total takes only the figures that stand: while an amount box the total follows holds
// a figure below 0 the box refuses (a minus typed before a TDS or discount), the total is what it
// was before the minus; mended, the figure counts as if typed afresh. Every kind of every bill window.
TEST_F(BoxRefusalsTest, ARefusedFigureLeavesTheBillTotalAsItStood)
{
    QStringList faults;
    int boxes = 0;
    ForEveryWindow(
        [&](const QString& name, QWidget* form, bool) {
            auto* bill = qobject_cast<BillEntryWindow*>(form);
            if (!bill || !bill->TotalBox())
                return;
            for (QLineEdit* box : bill->TotalAmounts()) {
                if (!IsAmountBox(box) || KeepsSign(box) || !Typable(box))
                    continue;
                box->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                if (!box->hasFocus())
                    continue;
                ++boxes;
                box->selectAll();
                QTest::keyClicks(box, QStringLiteral("7"));
                const QString stood = bill->TotalBox()->text();
                QTest::keyClick(box, Qt::Key_Home);
                QTest::keyClicks(box, QStringLiteral("-"));
                if (box->text() != QStringLiteral("-7") || bill->TotalBox()->text() != stood)
                    faults << Where(name, box) + QStringLiteral(": holding ") + box->text()
                            + QStringLiteral(" the total went from ") + stood + QStringLiteral(" to ")
                            + bill->TotalBox()->text();
                QTest::keyClick(box, Qt::Key_Backspace);
                QTest::keyClicks(box, QStringLiteral("8"));
                const QString mended = bill->TotalBox()->text();
                box->selectAll();
                QTest::keyClicks(box, QStringLiteral("87"));
                if (mended != bill->TotalBox()->text())
                    faults << Where(name, box) + QStringLiteral(": mended, the total was ") + mended
                            + QStringLiteral(", typed afresh ") + bill->TotalBox()->text();
                box->selectAll();
                QTest::keyClicks(box, QStringLiteral("0"));
            }
        },
        WindowWalk::EveryMenuItem);
    EXPECT_GE(boxes, 8);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// The keys that type a date into a date box: its digits in the short date form's order.
QString DigitsOf(const QDate& date)
{
    return QLocale::c()
        .toString(date, Settings::ShortDateFormat())
        .remove(QRegularExpression(QStringLiteral("[^0-9]")));
}

// Every date box of every window declares the rule it takes dates by, named. Typed, a text that is
// no date (31/02) is refused as Tab leaves the box, in words naming the box, the text kept and
// the keys back in the box; a date outside the range its rule gives (most: the company's year) is
// refused the same way with its document's own words.
TEST_F(BoxRefusalsTest, EveryDateBoxTakesOnlyTheDatesItsRuleGives)
{
    QStringList faults;
    int typed = 0;
    ForEveryWindow([&](const QString& name, QWidget* form, bool) {
        for (DatePicker* box : form->findChildren<DatePicker*>()) {
            const QString where = Where(name, box);
            if (!box->DateRule() || box->DateRule()->Name.isEmpty()) {
                faults << where + QStringLiteral(": no rule declared");
                continue;
            }
            ShowPagesOf(box);
            if (!box->isVisible() || !box->isEnabled())
                continue;
            QDateEdit* editor = box->Editor();
            const QDate before = box->Value();
            box->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            if (!box->isAncestorOf(QApplication::focusWidget()))
                continue; // a box its window's own keys bring the focus to
            ++typed;
            auto type = [&](const QString& digits) {
                dialogs->Clear();
                QTest::keyClicks(QApplication::focusWidget(), digits);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QApplication::processEvents();
                return dialogs->Texts();
            };
            const QString year = QString::number(before.isValid() ? before.year() : 2026);
            const QString invalid = QStringLiteral("Invalid ") + box->DateRule()->Name
                + QStringLiteral(" (31/02/") + year + QStringLiteral(")...");
            QStringList told = type(QStringLiteral("3102") + year);
            if (told != QStringList { invalid })
                faults << where + QStringLiteral(": 31/02 told ") + told.join(u'|');
            else if (!editor->hasFocus() || !box->TypedRefusal().contains(QStringLiteral("31/02")))
                faults << where + QStringLiteral(": 31/02 left the box or its text");
            QTest::keyClick(editor, Qt::Key_Escape);
            if (box->DateRule()->Range) {
                const QDate after = box->DateRule()->Range().second.addDays(1);
                if (!editor->hasFocus())
                    box->setFocus(Qt::TabFocusReason);
                told = type(DigitsOf(after));
                if (told != QStringList { box->DateRule()->OutOfRange })
                    faults << where + QStringLiteral(": a day after the range told ") + told.join(u'|');
                else if (!editor->hasFocus() || box->Value() != after)
                    faults << where + QStringLiteral(": the day after the range left the box");
            }
            box->SetValue(before);
        }
    });
    EXPECT_GT(typed, 100);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// A box that filters its keys: its own check turns a letter away (the amount, rate and quantity
// boxes, and any other made so). The boxes of dates and lists are their owners' to judge.
bool FiltersKeys(const QLineEdit* box)
{
    if (qobject_cast<QAbstractSpinBox*>(box->parent()) || qobject_cast<QComboBox*>(box->parent()))
        return false;
    QString letter = QStringLiteral("a");
    int at = 1;
    return box->validator() && box->validator()->validate(letter, at) == QValidator::Invalid;
}

// Every box that filters its keys, on whichever page of its window, is typed into, and a key it
// refuses is typed in the middle of its text (a letter, a second point, a sign after the first
// figure, a blank): each is signalled once, on that box, with no message, and the text and the
// cursor stay as they were.
TEST_F(BoxRefusalsTest, AKeyABoxRefusesIsSignalledOnceAndChangesNothing)
{
    struct Probe {
        const char* Typed;
        const char* Key;
    };
    const Probe probes[] = { { "125", "x" }, { "1.25", "." }, { "125", "-" }, { "125", " " } };
    KeyRefusalSpy refusals;
    QStringList faults;
    int boxes = 0;
    ForEveryWindow([&](const QString& name, QWidget* form, bool) {
        for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
            if (!FiltersKeys(box) || !Typable(box))
                continue;
            box->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            if (!box->hasFocus())
                continue; // a box only its window's own keys reach
            ++boxes;
            const QString before = box->text();
            for (const Probe& p : probes) {
                box->selectAll();
                QTest::keyClicks(box, QString::fromLatin1(p.Typed));
                QTest::keyClick(box, Qt::Key_Left);
                const QString text = box->text();
                const int cursor = box->cursorPosition();
                refusals.Clear();
                dialogs->Clear();
                QTest::keyClicks(box, QString::fromLatin1(p.Key));
                QApplication::processEvents();
                const QString where = Where(name, box) + QStringLiteral(" '") + QString::fromLatin1(p.Key)
                    + QStringLiteral("' in ") + text;
                if (refusals.Count() != 1 || refusals.Last() != box || !refusals.AllMarked())
                    faults << where + QStringLiteral(": signalled %1 times").arg(refusals.Count());
                else if (box->text() != text || box->cursorPosition() != cursor)
                    faults << where + QStringLiteral(": became ") + box->text()
                            + QStringLiteral(" at %1").arg(box->cursorPosition());
                else if (!dialogs->Texts().isEmpty())
                    faults << where + QStringLiteral(": told ") + dialogs->Texts().join(u'|');
            }
            box->setText(before);
        }
    });
    EXPECT_GT(boxes, 50);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// Every date box of every window: a key the date refuses, typed after the first digit of the day
// (a letter for a digit, "3l/12"), is signalled once on the box, changes neither the text nor the
// cursor, and the digit after it goes on in the day.
TEST_F(BoxRefusalsTest, AKeyADateBoxRefusesIsSignalledOnceAndChangesNothing)
{
    KeyRefusalSpy refusals;
    QStringList faults;
    int typed = 0;
    ForEveryWindow([&](const QString& name, QWidget* form, bool) {
        for (DatePicker* box : form->findChildren<DatePicker*>()) {
            ShowPagesOf(box);
            if (!box->isVisible() || !box->isEnabled())
                continue;
            const QDate before = box->Value();
            box->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            if (!box->isAncestorOf(QApplication::focusWidget()))
                continue; // a box its window's own keys bring the focus to
            ++typed;
            QDateEdit* editor = box->Editor();
            QLineEdit* line = editor->findChild<QLineEdit*>();
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
            const QString text = line->text();
            const int cursor = line->cursorPosition();
            for (const QString& key : { QStringLiteral("l"), QStringLiteral("O") }) {
                refusals.Clear();
                dialogs->Clear();
                QTest::keyClicks(QApplication::focusWidget(), key);
                QApplication::processEvents();
                const QString where = Where(name, box) + QStringLiteral(" '") + key + u'\'';
                if (refusals.Count() != 1 || refusals.Last() != editor || !refusals.AllMarked())
                    faults << where + QStringLiteral(": signalled %1 times").arg(refusals.Count());
                else if (line->text() != text || line->cursorPosition() != cursor)
                    faults << where + QStringLiteral(": became ") + line->text()
                            + QStringLiteral(" at %1").arg(line->cursorPosition());
                else if (!dialogs->Texts().isEmpty())
                    faults << where + QStringLiteral(": told ") + dialogs->Texts().join(u'|');
            }
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
            if (!line->text().startsWith(QStringLiteral("31")))
                faults << Where(name, box) + QStringLiteral(": the day went on as ") + line->text();
            QTest::keyClick(editor, Qt::Key_Escape);
            box->SetValue(before);
        }
    });
    EXPECT_GT(typed, 100);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// A line grid's date column is typed through the date box over its cell, or takes only a real
// date typed as text: no stored date column gets free text.
TEST_F(BoxRefusalsTest, EveryDateColumnOfALineGridTakesOnlyDates)
{
    QStringList faults;
    int dateColumns = 0;
    ForEveryWindow([&](const QString& name, QWidget* form, bool) {
        for (const GridEntryEditor* lines : form->findChildren<GridEntryEditor*>())
            for (const GridEntryEditor::Column& c : lines->Columns()) {
                static const QRegularExpression date(QStringLiteral("(^|[^a-z])(date|dt)([^a-z]|$)"),
                    QRegularExpression::CaseInsensitiveOption);
                if (!date.match(c.Title).hasMatch())
                    continue;
                if (c.Type == GridEntryEditor::Column::Kind::Computed
                    || c.Type == GridEntryEditor::Column::Kind::Code)
                    continue; // worked out by the window, never typed
                ++dateColumns;
                if (c.Type != GridEntryEditor::Column::Kind::Date && !c.DateText)
                    faults << name + u'/' + c.Title;
            }
    });
    EXPECT_GT(dateColumns, 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

} // namespace
