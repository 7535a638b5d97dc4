/*
 * Turns the rows of qry_Invoice into framed plain-text bills on a fixed grid of columns.
 * GetDosPrint reads the rows, stops with a message when there are none, and hands the finished
 * printout on to be written and shown. Printout sees a new bill wherever the serial changes, so
 * the rows must arrive sorted by serial, as Read delivers them. For each bill it calls
 * GetDosPrintPageHeader, then BillLine per row, then BillEnd, while the line count of the shared
 * PlainTextPrintout decides the blank filling and the forced page break.
 */
#include "bills/PlainTextInvoice.h"

#include "common/PlainTextPrintout.h"
#include "db/DatabaseFaults.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/Formats.h"
#include "platform/Rounding.h"

namespace {

// Columns of the bill lines' fields and frame.
constexpr int ColPieces = 32, ColQuantity = 40, ColRate = 53, ColAmount = 66, ColCaption = 52, ColColon = 65,
              ColValue = 67, ColTotalQuantity = 40;
// The bill end's totals start on a new page when fewer than three lines are left.
constexpr int LastLineForTotals = 56;
// Quantities are summed as whole millionths, so that the total is exact.
constexpr int QuantityDecimals = 6;

// An invalid date prints as nothing; 5 March 2024 prints as 05-03-24.
QString ShortText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd-MM-yy")) : QString();
}

void At(QString& line, int column, const QString& text)
{
    PlainTextPrintout::AtColumn(line, column, text);
}

// "Caption" at 52, ":" at 65 and the value at 67, after the left part of a framed line.
QString Captioned(const QString& left, const QString& caption, const QString& value)
{
    // The left part has room for 50 characters: the bar takes column 1 and the caption starts at
    // 52. The value has 12, columns 67 to 78, before the closing bar at 79, so callers cut their
    // texts to these lengths.
    QString l = QStringLiteral("|") + left;
    At(l, ColCaption, caption);
    At(l, ColColon, QStringLiteral(":"));
    At(l, ColValue, value);
    return PlainTextInvoice::Closed(l);
}

// A framed line with a caption after the "|" and an amount at column 67.
QString AmountLine(const QString& caption, Money amount)
{
    QString l = QStringLiteral("|") + caption;
    At(l, ColValue, PlainTextPrintout::NumberField(amount, 12));
    return PlainTextInvoice::Closed(l);
}

int RoundHalfEven(double value)
{
    return int(Rounding::Round(value, 0));
}

} // namespace

PlainTextInvoice::Company PlainTextInvoice::Company::Of(const CompanyContext& c, const QString& name)
{
    return { name, c.CurrentCompanyAdd1, c.CurrentCompanyAdd2, c.CurrentCompanyCity, c.CompanyCSTNo,
        c.CompanyGSTNo, c.CompanyGSTDated };
}

// Both limits are included. Each row repeats its bill's heading and closing fields beside the
// line's own, so Printout can take the heading from a bill's first row and the end from its last.
std::vector<PlainTextInvoice::Line> PlainTextInvoice::Read(
    const Database& db, double fromSerial, double toSerial)
{
    std::vector<Line> rows;
    Statement st = db.Query(QStringLiteral("SELECT * FROM qry_Invoice WHERE SerialNo >= ? AND SerialNo <= ? "
                                           "ORDER BY SerialNo, RowNo"),
        fromSerial, toSerial);
    while (st.Step()) {
        Line r;
        r.SerialNo = st.GetInt(QStringLiteral("SerialNo"));
        r.BVNo = st.GetText(QStringLiteral("BVNo"));
        r.Date = st.GetDate(QStringLiteral("Date"));
        r.Name = st.GetText(QStringLiteral("Name"));
        r.Add1 = st.GetText(QStringLiteral("Add1"));
        r.Add2 = st.GetText(QStringLiteral("Add2"));
        r.Add3 = st.GetText(QStringLiteral("Add3"));
        r.Item = st.GetText(QStringLiteral("Item"));
        r.Pieces = st.GetDouble(QStringLiteral("Pieces"));
        r.Quantity = st.GetDouble(QStringLiteral("Quantity"));
        r.Rate = st.GetDouble(QStringLiteral("Rate"));
        r.Amount = st.GetMoney(QStringLiteral("Amount"));
        r.ChlNo = st.GetText(QStringLiteral("ChlNo"));
        r.ChlDt = st.GetDate(QStringLiteral("ChlDt"));
        r.OrdNo = st.GetText(QStringLiteral("OrdNo"));
        r.OrdDt = st.GetDate(QStringLiteral("OrdDt"));
        if (!st.IsNull(QStringLiteral("Agent")))
            r.Agent = st.GetText(QStringLiteral("Agent"));
        r.DueDate = st.GetDate(QStringLiteral("DueDate"));
        r.DisAmt = st.GetMoney(QStringLiteral("DisAmt"));
        r.AddLess = st.GetMoney(QStringLiteral("AddLess"));
        r.AddLessNarration = st.GetText(QStringLiteral("AddLessNarration"));
        r.InvoiceAmt = st.GetMoney(QStringLiteral("InvoiceAmt"));
        r.AmountInWords = st.GetText(QStringLiteral("AmountInWords"));
        rows.push_back(std::move(r));
    }
    return rows;
}

QString PlainTextInvoice::Framed(const QString& inner)
{
    return Closed(QStringLiteral("|") + inner);
}

QString PlainTextInvoice::Closed(QString line)
{
    At(line, Width, QStringLiteral("|"));
    return line;
}

QString PlainTextInvoice::BillLine(const Line& row)
{
    // The fields fill the grid without overlap: the item is cut to 29 characters and ends by
    // column 30, pieces take 33 to 38, quantity 41 to 52, rate 54 to 65 and amount 67 to 78, each
    // after its bar. A wider field would run into the next bar.
    QString l = QStringLiteral("|") + row.Item.left(29);
    At(l, ColPieces, QStringLiteral("|") + PlainTextPrintout::NumberField(row.Pieces, 6));
    At(l, ColQuantity, QStringLiteral("|") + PlainTextPrintout::NumberField(row.Quantity, 12));
    At(l, ColRate, QStringLiteral("|") + PlainTextPrintout::RateField(row.Rate, 12));
    At(l, ColAmount, QStringLiteral("|") + PlainTextPrintout::NumberField(row.Amount, 12));
    return Closed(l);
}

QString PlainTextInvoice::BlankBillLine()
{
    QString l = QStringLiteral("|");
    for (int c : { ColPieces, ColQuantity, ColRate, ColAmount })
        At(l, c, QStringLiteral("|"));
    return Closed(l);
}

PlainTextInvoice::PlainTextInvoice(const Company& company, PlainTextPrintout& out)
    : company_(company)
    , out_(out)
{
}

void PlainTextInvoice::Print(const QString& line)
{
    out_.PrintLine(line);
}

void PlainTextInvoice::GetDosPrintPageHeader(const Line& r)
{
    Print(QString(QChar(PlainTextPrintout::EndCondensed)));
    QString l;
    At(l, 16, QStringLiteral("INVOICE"));
    Print(l);
    l.clear();
    At(l, 15, QStringLiteral("---------"));
    Print(l);

    // The name in condensed print, placed by the old program's own sum.
    const int nameLength = int(company_.Name.size());
    l = QString(QChar(PlainTextPrintout::Condensed));
    // 79 less twice the name's length is odd, so the first halving ends in .5 and is rounded to
    // the even number: 20 letters give 19.5, then 20, then column 10; 21 give 18.5, then 18, then
    // column 9.
    At(l, RoundHalfEven(RoundHalfEven((Width - 2 * nameLength) / 2.0) / 2.0), company_.Name);
    Print(l);
    Print(Dashes(Width));
    for (const QString& text : { company_.Add1, company_.Add2, company_.City }) {
        const QString t = text.trimmed();
        l.clear();
        // Centred on the trimmed text: 20 letters leave 59 columns, half is 29.5, and the text
        // starts at column 30. An empty address part still prints its line, which keeps the
        // heading's length fixed.
        At(l, RoundHalfEven((Width - int(t.size())) / 2.0), t);
        Print(l);
    }
    Print(QString());
    Print(Dashes(Width));

    Print(Captioned(QString(), QStringLiteral("Invoice No."), r.BVNo.left(12)));
    Print(Captioned(QStringLiteral("Mrs,"), QStringLiteral("Invoice Dt"), ShortText(r.Date)));
    Print(Captioned(r.Name.left(50), QStringLiteral("Challan No."), r.ChlNo.left(12)));
    Print(Captioned(
        r.Add1.left(50), QStringLiteral("Challan Dt"), r.ChlNo.isEmpty() ? QString() : ShortText(r.ChlDt)));
    Print(Captioned(r.Add2.left(50), QStringLiteral("Order No."), r.OrdNo.left(12)));
    Print(Captioned(
        r.Add3.left(50), QStringLiteral("Order Date"), r.OrdNo.isEmpty() ? QString() : ShortText(r.OrdDt)));
    Print(Captioned(QString(), QStringLiteral("Agent"), r.Agent ? r.Agent->left(12) : QString()));
    Print(Framed(Dashes(Width - 2)));
    l = QStringLiteral("|Description ");
    At(l, ColPieces, QStringLiteral("| Pieces"));
    At(l, ColQuantity, QStringLiteral("| Quantity"));
    At(l, ColRate, QStringLiteral("|    Rate"));
    At(l, ColAmount, QStringLiteral("|     Amount"));
    Print(Closed(l));
    Print(Framed(Dashes(Width - 2)));
}

void PlainTextInvoice::BillEnd(const Line& r, const QString& quantityTotal)
{
    while (out_.LineCount() < LastBlankLine)
        Print(BlankBillLine());
    // A zero discount or add/less still takes its line, as a blank bill line, so the totals fall
    // at the same height either way.
    Print(r.DisAmt.IsZero() ? BlankBillLine() : AmountLine(QStringLiteral("Discount : "), r.DisAmt));
    Print(r.AddLess.IsZero() ? BlankBillLine()
                             : AmountLine(r.AddLessNarration.left(29) + QStringLiteral(" :"), r.AddLess));
    // Keeps the totals together with the rules above and below them: at a count of 56 the three
    // lines take 57 to 59, at 57 they would not fit.
    if (out_.LineCount() > LastLineForTotals)
        out_.ForcePageBreak();
    Print(Framed(Dashes(Width - 2)));
    QString l = QStringLiteral("|Totals : ");
    At(l, ColTotalQuantity, quantityTotal);
    At(l, ColValue, PlainTextPrintout::NumberField(r.InvoiceAmt, 12));
    Print(Closed(l));
    Print(Framed(Dashes(Width - 2)));
    Print(Framed(QStringLiteral("Rupees : ") + r.AmountInWords));
    Print(Framed(QStringLiteral("Due Date : ") + Formats::FormatShortDate(r.DueDate)));
    // Printed with the CST number only, although it shows the TIN.
    if (!company_.CSTNo.isEmpty())
        Print(Framed(QStringLiteral("TIN No. : ") + company_.GSTNo + QStringLiteral("  Dated : ")
            + Formats::FormatShortDate(company_.GSTDated)));
    Print(Framed(Dashes(Width - 2)));
    Print(Framed(QStringLiteral("Terms & Conditions :")));
    Print(Framed(Dashes(20)));
    // Between the bars there are 77 columns, so longer terms are split over two entries, the
    // second one indented. The last term names the company's city.
    const QString terms[] = {
        QStringLiteral(" (1) NO DYEING GUARANTEE ON ANY KIND OF FABRICS."),
        QStringLiteral(" (2) INTEREST @ 36% PER ANNUM WILL BE CHARGED AFTER DUE DATE. WE RESERVE THE"),
        QStringLiteral("     RIGHT TO BEFORE DUE DATE AT ANY TIME."),
        QStringLiteral(" (3) ANY COMPLAINTS FOR THE GOODS SHOULD BE MADE WITHIN 3 DAYS, AFTER THAT NO"),
        QStringLiteral("     COMPLAINTS WILL BE ENTERETAINED."),
        QStringLiteral(" (4) WE ARE NOT RESPONSIBLE FOR ANY LOSS OR DAMAGE DURING TRANSPORTATION."),
        QStringLiteral(" (5) PAYMENTS TO BE MADE BY A/C. PAYEES CHEQUE / DRAFT ONLY."),
        QStringLiteral(" (6) SUBJECT TO ") + company_.City.trimmed().toUpper()
            + QStringLiteral(" JURISDICTION ONLY."),
    };
    for (const QString& term : terms)
        Print(Framed(term));
    Print(Framed(Dashes(Width - 2)));
    Print(Framed(QString()));
    const QString forLine = QStringLiteral("For ") + company_.Name;
    l = QStringLiteral("|");
    // Set flush right, with one blank before the bar: "For ABC" has 7 characters, starts at column
    // 71 and ends at 77. The 20 characters of the signatory line start at 58 and end at 77 as
    // well.
    At(l, 78 - int(forLine.size()), forLine);
    Print(Closed(l));
    Print(Framed(QString()));
    Print(Framed(QString()));
    l = QStringLiteral("|");
    At(l, 58, QStringLiteral("Authorised Signatory"));
    Print(Closed(l));
    Print(Framed(Dashes(Width - 2)));
}

PlainTextPrintout PlainTextInvoice::Printout(const std::vector<Line>& rows, const Company& company)
{
    PlainTextPrintout out({}, PlainTextPrintout::PageForm::Bare);
    PlainTextInvoice invoice(company, out);
    __int128 quantity = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Line& r = rows[i];
        // Serials 5, 5, 6 give headings at the first and third row and ends at the second and
        // third; a bill of one row gets both in one pass.
        if (i == 0 || rows[i - 1].SerialNo != r.SerialNo) {
            invoice.GetDosPrintPageHeader(r);
            quantity = 0;
        }
        invoice.Print(BillLine(r));
        // Each quantity becomes a whole number of millionths before it is added, 12.5 as 12500000,
        // so no binary fraction error builds up over the lines.
        quantity
            += Rounding::Decimal::FromDouble(r.Quantity).ScaledTo(QuantityDecimals, Rounding::Mode::HalfEven);
        if (i + 1 == rows.size() || rows[i + 1].SerialNo != r.SerialNo) {
            // A bill whose last line fills the page gets its end on the next one.
            Rounding::Decimal total;
            // Digits holds the magnitude and Negative the sign. Three lines of 0.335 sum to
            // 1005000, which stands for 1.005 and prints as 1.01, since a half goes away from
            // zero.
            total.Negative = quantity < 0;
            total.Digits = quantity < 0 ? -quantity : quantity;
            total.Exponent = -QuantityDecimals;
            const QString text = total.ToFixed(2, Rounding::Mode::HalfAwayFromZero);
            invoice.BillEnd(r, PlainTextPrintout::FigureField(text, 12));
        }
    }
    return out;
}

QByteArray PlainTextInvoice::Text(const std::vector<Line>& rows, const Company& company)
{
    return Printout(rows, company).Bytes();
}

bool PlainTextInvoice::GetDosPrint(const Database& db, const CompanyContext& company,
    const QString& companyName, double fromSerial, double toSerial)
{
    std::vector<Line> rows;
    // Only the read is guarded: a DbError is told to the user and ends the job before any page is
    // built.
    try {
        rows = Read(db, fromSerial, toSerial);
    } catch (const DbError& e) {
        DatabaseFaults::Tell(e, DatabaseFaults::PrintNotMade, {}, {}, { db.Path(), companyName });
        return false;
    }
    if (rows.empty()) {
        MsgBox(PlainTextPrintout::NoRecordsMessage, MsgButtons::Ok, MsgIcon::Critical,
            QStringLiteral("Reports"));
        return false;
    }
    return PlainTextPrintout::WriteAndShow(company.CompanyFolderName,
        Printout(rows, Company::Of(company, companyName)), QStringLiteral("Reports"));
}
