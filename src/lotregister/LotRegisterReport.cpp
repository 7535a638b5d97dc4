/*
 * Holds the two constant descriptions a lot register window is built from and answers the
 * questions that depend on them. Register and IssueReceive each hand out one static object, so a
 * window can keep a reference to it for its whole life. ReportFile and ChoiceList read the
 * description they are called on, while PaltiList and SubHeader are static and work from their
 * arguments alone. Lists are read from the database at each call; nothing is kept between calls.
 */
#include "lotregister/LotRegisterReport.h"

#include "platform/Formats.h"

const QString LotRegisterReport::DetailQuestion = QStringLiteral("Detail = Yes / Summary = No ?");
const QString LotRegisterReport::DetailTitle = QStringLiteral("Detail / Summary");
const QString LotRegisterReport::InvalidEntry = QStringLiteral("Invalid Entry...");

const LotRegisterReport& LotRegisterReport::Register()
{
    // The values are matched to the struct's members by position: name, caption, query, then the
    // files for Party Wise detail, Party Wise summary, Lot Wise, Item Wise and Date Wise. They are
    // all strings, so reordering the members would still compile and open the wrong report.
    static const LotRegisterReport r { QStringLiteral("frmDygIIFmt1LotRegisterReport"),
        QStringLiteral("Lot Register Report"), LotRegisterFill::RegisterQuery, QStringLiteral("118.rpt"),
        QStringLiteral("119.rpt"), QStringLiteral("120.rpt"), QStringLiteral("121.rpt"),
        QStringLiteral("123.rpt"), true };
    return r;
}

const LotRegisterReport& LotRegisterReport::IssueReceive()
{
    static const LotRegisterReport r { QStringLiteral("frmLotIssueReceiveRegister"),
        QStringLiteral("Lot Issue Receive Register"), LotRegisterFill::IssueReceiveQuery,
        QStringLiteral("186.rpt"), QStringLiteral("187.rpt"), QStringLiteral("188.rpt"),
        QStringLiteral("189.rpt"), QStringLiteral("190.rpt"), false };
    return r;
}

QString LotRegisterReport::ReportFile(Sorting sorting, bool detail) const
{
    // Only Party Wise looks at `detail`. For the lot register, Party Wise with false gives
    // 119.rpt, while Item Wise gives 121.rpt with either value.
    switch (sorting) {
    case Sorting::PartyWise:
        return detail ? PartyDetailFile : PartySummaryFile;
    case Sorting::LotWise:
        return LotWiseFile;
    case Sorting::ItemWise:
        return ItemWiseFile;
    case Sorting::DateWise:
        break;
    }
    return DateWiseFile;
}

QStringList LotRegisterReport::ChoiceList(const Database& db, LotRegisterFill::Choice choice) const
{
    // The query's name goes into the statement's text: one of the two registers' own only.
    if (Query != LotRegisterFill::RegisterQuery && Query != LotRegisterFill::IssueReceiveQuery)
        throw DbError(1, QStringLiteral("Not a lot register query: ") + Query);
    QString sql;
    switch (choice) {
    case LotRegisterFill::Choice::Party:
        sql = QStringLiteral("SELECT DISTINCT PartyName FROM ") + Query
            + QStringLiteral(" ORDER BY PartyName");
        break;
    case LotRegisterFill::Choice::PartyGroup:
        sql = QStringLiteral("SELECT DISTINCT GrpName FROM ") + Query + QStringLiteral(" ORDER BY GrpName");
        break;
    case LotRegisterFill::Choice::LotNo:
        // Reads the table itself and not the register's query, so both registers offer the same
        // lot numbers.
        sql = QStringLiteral("SELECT DISTINCT LotNo FROM tbl_DygIIFmt1LotRegInTrn ORDER BY LotNo");
        break;
    case LotRegisterFill::Choice::DesignNo:
        sql = QStringLiteral("SELECT DISTINCT InDesignNo FROM ") + Query
            + QStringLiteral(" ORDER BY InDesignNo");
        break;
    }
    QStringList out;
    Statement st = db.Query(sql);
    while (st.Step()) {
        const QString name = st.Column(0).ToText();
        // DISTINCT can still leave a row with an empty name, which in the list would look the same
        // as a box left blank.
        if (!name.isEmpty())
            out << name;
    }
    return out;
}

QStringList LotRegisterReport::PaltiList(const Database& db, const QString& lotNo)
{
    QStringList out;
    if (lotNo.isEmpty())
        return out;
    // The lot number comes from a box the user can type in, so it is bound as a parameter. A query
    // name cannot be bound, which is why ChoiceList checks it against the known two before joining
    // it to the text.
    Statement st = db.Query(
        QStringLiteral("SELECT LotPaltiNo FROM tbl_DygIIFmt1LotRegInTrn WHERE LotNo = ? ORDER BY LotPaltiNo"),
        lotNo);
    while (st.Step())
        out << st.Column(0).ToText();
    return out;
}

QString LotRegisterReport::SubHeader(
    const QString& choiceText, const QDate& from, const QDate& to, LotRegisterFill::Rounds rounds)
{
    QString state;
    switch (rounds) {
    case LotRegisterFill::Rounds::Pending:
        state = QStringLiteral("  (Pending Lots)");
        break;
    case LotRegisterFill::Rounds::Cleared:
        state = QStringLiteral("  (Cleared Lots)");
        break;
    case LotRegisterFill::Rounds::Both:
        state = QStringLiteral("  (Both Pending and Cleared Lots)");
        break;
    }
    // With the choice "ABC" and Pending this gives "ABC (From", the two dates, and ")  (Pending
    // Lots)". A blank choice leaves the text starting with the space before "(From".
    return choiceText + QStringLiteral(" (From ") + Formats::FormatShortDate(from) + QStringLiteral(" to ")
        + Formats::FormatShortDate(to) + u')' + state;
}
