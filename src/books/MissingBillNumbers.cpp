/*
 * Reads the sale bills, sorts them by number and compares each with the one before to collect the
 * gaps as number ranges. The ranges are counted before anything is written, so too many missing
 * numbers leave the table empty. Otherwise a single statement unfolds them into one row per
 * number.
 */
#include "books/MissingBillNumbers.h"

#include "platform/Rounding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <vector>

namespace MissingBillNumbers {

std::optional<int64_t> NumberOf(const QString& billNo)
{
    const QString text = billNo.trimmed();
    // Turns away signs and a leading point before the decimal parser sees them.
    if (text.isEmpty() || !text.front().isDigit())
        return std::nullopt;
    const std::optional<Rounding::Decimal> d = Rounding::Decimal::FromText(text);
    if (!d)
        return std::nullopt;
    // "12.5" becomes 12 and "13.5" becomes 14.
    const __int128 whole = d->ScaledTo(0, Rounding::Mode::HalfEven);
    // Half the range leaves room for the sums and differences that Fill makes with these numbers.
    if (whole > __int128(INT64_MAX / 2))
        return std::nullopt;
    return int64_t(whole);
}

Result Fill(const Database& db)
{
    db.Execute(QStringLiteral("DELETE FROM tbl_TempMissingBillNo"));

    struct Bill {
        Rounding::Decimal Exact;
        int64_t Number;
        QString Date;
    };
    std::vector<Bill> bills;
    Statement read = db.Query(QStringLiteral("SELECT BVNo, Date FROM tbl_SalMan WHERE Type = 'SAL'"));
    while (read.Step()) {
        const QString no = read.Column(0).ToText();
        if (const std::optional<int64_t> n = NumberOf(no))
            bills.push_back({ *Rounding::Decimal::FromText(no.trimmed()), *n, read.Column(1).ToText() });
    }
    // In the order of the numbers' values; equal ones by date.
    std::stable_sort(bills.begin(), bills.end(), [](const Bill& a, const Bill& b) {
        const __int128 x = a.Exact.ScaledTo(6, Rounding::Mode::HalfEven);
        const __int128 y = b.Exact.ScaledTo(6, Rounding::Mode::HalfEven);
        return x != y ? x < y : a.Date < b.Date;
    });

    Result r;
    QJsonArray gaps;
    int64_t widest = -1;
    for (size_t i = 1; i < bills.size(); ++i) {
        const Bill& a = bills[i - 1];
        const Bill& b = bills[i];
        // Bills 12 and 15 give 2, for 13 and 14. Neighbours give 0 and equal numbers -1; both are
        // skipped.
        const int64_t missing = b.Number - a.Number - 1;
        if (missing <= 0)
            continue;
        r.Rows += missing;
        // Of several equally wide gaps the first is kept.
        if (missing > widest) {
            widest = missing;
            r.GapFrom = a.Number + 1;
            r.GapTo = b.Number - 1;
        }
        gaps.append(QJsonArray { qint64(a.Number + 1), qint64(b.Number - 1), a.Date, b.Date });
    }
    if (r.Rows > MaxRows) {
        r.TooMany = true;
        r.Rows = 0;
        return r;
    }
    // A range 13 to 14 becomes two rows, each with the dates of the bills around the gap; an empty
    // date is stored as null.
    if (gaps.isEmpty())
        return r;
    // Every gap in one statement.
    db.Execute(
        QStringLiteral("WITH RECURSIVE gap(n, last, f, t) AS ("
                       "SELECT json_extract(value, '$[0]'), json_extract(value, '$[1]'), "
                       "json_extract(value, '$[2]'), json_extract(value, '$[3]') FROM json_each(?) "
                       "UNION ALL SELECT n + 1, last, f, t FROM gap WHERE n < last) "
                       "INSERT INTO tbl_TempMissingBillNo (TempTableRowNo, MissingBillNo, ShouldBeFromDate, "
                       "ShouldBeToDate) SELECT n, n, nullif(f, ''), nullif(t, '') FROM gap ORDER BY n"),
        QString::fromUtf8(QJsonDocument(gaps).toJson(QJsonDocument::Compact)));
    return r;
}

QString TooManyMessage(const Result& r)
{
    return QStringLiteral("The Bill Nos. From %1 To %2 Are Missing: Too Many To List. "
                          "Please Check The Bill Nos...")
        .arg(r.GapFrom)
        .arg(r.GapTo);
}

} // namespace MissingBillNumbers
