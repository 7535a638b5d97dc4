#pragma once

#include "common/PlainTextPrintout.h"
#include "db/CompanyContext.h"
#include "platform/Money.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class Database;

// The sale bills written for a dot-matrix printer: 79 columns, pages of 59 counted lines ended
// by a bare form feed. Each bill gets a 20-line heading with the company and the party, one
// framed line per bill line, blank lines down to the 30th line of the page, then its discount,
// add/less, totals, amount in words, due date, terms and signature.
class PlainTextInvoice {
public:
    // One row of qry_Invoice as the printout reads it.
    struct Line {
        int64_t SerialNo = 0;
        QString BVNo;
        QDate Date;
        QString Name, Add1, Add2, Add3;
        QString Item;
        double Pieces = 0;
        double Quantity = 0;
        double Rate = 0;
        Money Amount;
        QString ChlNo;
        QDate ChlDt;
        QString OrdNo;
        QDate OrdDt;
        std::optional<QString> Agent; // none without an agent
        QDate DueDate;
        Money DisAmt;
        Money AddLess;
        QString AddLessNarration;
        Money InvoiceAmt;
        QString AmountInWords;
    };

    // What the heading and the bill end print of the open company.
    struct Company {
        QString Name; // as the status bar shows it
        QString Add1, Add2, City;
        QString CSTNo;
        QString GSTNo;
        QDate GSTDated;
        static Company Of(const CompanyContext& context, const QString& name);
    };

    static constexpr int Width = 79;
    // A bill's lines are followed by blank lines down to this counted line of the page.
    static constexpr int LastBlankLine = 30;

    // The bills whose serial lies between the two values, in serial order, each bill's lines in
    // their order.
    static std::vector<Line> Read(const Database& db, double fromSerial, double toSerial);
    // The whole printout, with the lines it could not write as stored.
    static PlainTextPrintout Printout(const std::vector<Line>& rows, const Company& company);
    static QByteArray Text(const std::vector<Line>& rows, const Company& company);
    // The bills of the range of the company written into its folder and opened in the viewer; a
    // range without bills gets "No Records Found...". False when nothing was shown; the user has
    // been told why.
    static bool GetDosPrint(const Database& db, const CompanyContext& company, const QString& companyName,
        double fromSerial, double toSerial);

    // The pieces of a line, exposed for the tests of the layout.
    // "|", the text, and "|" at column 79.
    static QString Framed(const QString& inner);
    // A line that starts with its "|", closed by "|" at column 79.
    static QString Closed(QString line);
    static QString BillLine(const Line& row);
    static QString BlankBillLine();
    static QString Dashes(int count) { return QString(count, u'-'); }

private:
    explicit PlainTextInvoice(const Company& company, PlainTextPrintout& out);
    // The bill's heading: 20 counted lines.
    void GetDosPrintPageHeader(const Line& first);
    // After a bill's last line: blank lines, discount, add/less, totals and the bill's foot.
    void BillEnd(const Line& last, const QString& quantityTotal);
    void Print(const QString& line);

    const Company& company_;
    PlainTextPrintout& out_;
};
