/*
 * Checks and totals a design card, and stores it as one header row and numbered lines under a
 * shared serial, or reads it back the same way. The cells are held as text and read as numbers
 * where an amount or total is worked out or a row is written. WriteNew and WriteUpdate both hand
 * WriteRows to the document store, along with the stamp that Load took of the rows. Neither runs
 * the checks, so the caller has to act on GridMessages and HeaderMessages before writing.
 */
#include "jobwork/DesignCard.h"

#include "common/DocumentNumbers.h"
#include "common/NumberText.h"
#include "common/PictureStore.h"
#include "db/DocumentStore.h"
#include "platform/Recordset.h"

#include <QDir>

const QString DesignCard::Title = QStringLiteral("Invoice Entry");
const QString DesignCard::LineTitle = QStringLiteral("Design Card");
const QString DesignCard::PictureFolder = QStringLiteral("Designs");

namespace {

QString RowText(int row)
{
    return QStringLiteral("  Row No. = ") + QString::number(row);
}

const DocumentStore DesignCards { { { { QStringLiteral("tbl_DesignCardMan"), { QStringLiteral("SrNo") } },
    { QStringLiteral("tbl_DesignCardTrn"), { QStringLiteral("SrNo") } } } } };

} // namespace

QString DesignCard::LineAmount(const QString& rate, const QString& cut)
{
    // The product is rounded once, at the end, and a half goes away from zero: a rate of 0.25 and
    // a cut of 0.5 make 0.125, shown as 0.13, and -0.125 becomes -0.13.
    return LeadingNumber(rate).Times(LeadingNumber(cut)).ToFixed(2, Rounding::Mode::HalfAwayFromZero);
}

std::optional<QString> DesignCard::RateCell(const QString& typed)
{
    // Blank is settled before the numeric test, as a rate of zero rather than a refusal.
    if (typed.trimmed().isEmpty())
        return QStringLiteral("0.00");
    if (!IsNumericText(typed))
        return std::nullopt;
    return FormatTwoDecimals(typed);
}

QString DesignCard::TotalStitches() const
{
    // A total too long to show is refused like a line's number, never wrapped round.
    __int128 sum = 0;
    for (const Line& l : Lines)
        sum += LeadingWhole(l.Stitches);
    // Eighteen nines fit in 64 bits, so the cast below loses nothing. Two lines of
    // 600000000000000000 make 1200000000000000000, which int64_t could still hold but which passes
    // this limit and throws.
    constexpr int64_t longest = 999999999999999999; // MaxWholeDigits nines
    if (sum > longest || sum < -longest)
        throw WholeRangeError();
    return QString::number(qlonglong(sum));
}

QString DesignCard::TotalCost() const
{
    Money sum;
    // The amount cells are added as they stand, not worked out again from rate and cut, so an
    // amount typed over counts as typed.
    for (const Line& l : Lines)
        sum += LeadingAmount(l.Amount);
    return sum.Format(2);
}

// Gathers the messages of all lines instead of stopping at the first. A third line without a
// program number and a rate gives two messages, both ending in row 3.
QStringList DesignCard::GridMessages(int currentLine) const
{
    QStringList out;
    int row = 0;
    for (const Line& l : Lines) {
        ++row;
        if (l.ProgramNo.trimmed().isEmpty())
            out << QStringLiteral("Design No. Not Entered...") + RowText(row);
        if (l.Stitches.trimmed().isEmpty())
            out << QStringLiteral("Stitches Not Entered...") + RowText(row);
        if (l.Rate.trimmed().isEmpty())
            out << QStringLiteral("Rate Not Entered...") + RowText(row);
        if (l.Amount.trimmed().isEmpty())
            out << QStringLiteral("Amount Not Entered...") + RowText(row);
        // Cut is looked at only here; an empty one gets no message above.
        out << NegativeRefusals(
            { { QStringLiteral("Stitches"), l.Stitches }, { QStringLiteral("Cut"), l.Cut },
                { QStringLiteral("Rate"), l.Rate }, { QStringLiteral("Amount"), l.Amount } },
            RowText(row));
    }
    if (currentLine >= 0 && size_t(currentLine) < Lines.size()) {
        const QString current = Lines[size_t(currentLine)].ProgramNo.trimmed();
        // Only the line under the cursor is compared with the others, trimmed and without regard
        // to case. With A1, a1, B2 and A1 and the cursor on the first, the message comes twice;
        // with the cursor on B2 it does not come.
        for (size_t i = 0; i < Lines.size(); ++i)
            if (int(i) != currentLine && !current.isEmpty()
                && Lines[i].ProgramNo.trimmed().compare(current, Qt::CaseInsensitive) == 0)
                out << QStringLiteral("This Design No. Already Exists (In the Grid)...");
    }
    return out;
}

bool DesignCard::DesignNoTaken(const Database& db, const QString& designNo, const QString& serial)
{
    bool ok = false;
    const qlonglong n = serial.trimmed().toLongLong(&ok);
    // A serial that is no number, such as the empty one of a new card, excludes nothing: any card
    // with this design number counts. A stored card leaves its own row out below, or it would be
    // refused for keeping its own number.
    if (!ok)
        return !db.Scalar(QStringLiteral("SELECT 1 FROM tbl_DesignCardMan WHERE DesignNo = ?"),
                      designNo.trimmed())
                    .IsNull();
    return !db.Scalar(QStringLiteral("SELECT 1 FROM tbl_DesignCardMan WHERE DesignNo = ? AND SrNo <> ?"),
                  designNo.trimmed(), int64_t(n))
                .IsNull();
}

QStringList DesignCard::HeaderMessages(const Database& db) const
{
    if (DesignNo.trimmed().isEmpty())
        return { QStringLiteral("Design No. Not Entered...") };
    if (DesignNoTaken(db, DesignNo, SrNo))
        return { QStringLiteral("This Design No. Already Exists...") };
    return {};
}

int64_t DesignCard::WriteNew(const Database& db)
{
    const int64_t serial = DesignCards.SaveNew(
        db,
        [](const Database& d) { return DocumentNumbers::NextSerial(d, QStringLiteral("tbl_DesignCardMan")); },
        { [this](const Database& d, int64_t s) { WriteRows(d, s); } }, Stored);
    // Set only after SaveNew returns: if that throws, the card keeps the serial text it had, and a
    // new one is still checked as new by DesignNoTaken.
    SrNo = QString::number(serial);
    return serial;
}

void DesignCard::WriteUpdate(const Database& db, int64_t srNo)
{
    // WriteRows only inserts, so the serial's former rows have to be gone by the time it runs.
    DesignCards.Rewrite(db, srNo, { [this](const Database& d, int64_t s) { WriteRows(d, s); } }, Stored);
}

void DesignCard::WriteDelete(const Database& db, int64_t srNo, const DocumentStamp& loaded)
{
    DesignCards.Delete(db, srNo, loaded);
}

void DesignCard::WriteRows(const Database& db, int64_t srNo) const
{
    // One trimmed name feeds both columns, so the stored path agrees with the name. Load reads
    // back the name alone; the path is worked out afresh on each write.
    const QString photo = ImagePath.trimmed();
    db.Execute(
        QStringLiteral("INSERT INTO tbl_DesignCardMan (SrNo, DesignNo, Remarks, ImagePath, ImageFullPath) "
                       "VALUES (?, ?, ?, ?, ?)"),
        srNo, DesignNo.trimmed(), Remarks.trimmed(), photo, FullPathOf(photo));
    Statement line = db.Prepare(
        QStringLiteral("INSERT INTO tbl_DesignCardTrn (SrNo, RowNo, DesignNo, Stitches, Cut, Rate, Amount, "
                       "ImageFullPath) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    int row = 0;
    for (const Line& l : Lines) {
        // RowNo starts at 1 and follows the grid order, which Load sorts by. Stitches go in as
        // text, cut and rate as reals.
        line.BindAll(srNo, int64_t(++row), l.ProgramNo.trimmed(), l.Stitches.trimmed(), LeadingReal(l.Cut),
            LeadingReal(l.Rate), LeadingAmount(l.Amount), l.Photo.trimmed());
        line.Exec();
        // The statement is prepared once for all lines; SQLite takes new bindings only after a
        // reset.
        line.Reset();
    }
}

std::optional<DesignCard> DesignCard::Load(const Database& db, int64_t srNo)
{
    // One read: the stamp is of the rows shown.
    Transaction read(db);
    Statement head = db.Query(
        QStringLiteral("SELECT DesignNo, Remarks, ImagePath FROM tbl_DesignCardMan WHERE SrNo = ?"), srNo);
    if (!head.Step())
        return std::nullopt;
    DesignCard c;
    c.SrNo = QString::number(srNo);
    c.DesignNo = head.Column(0).ToText();
    c.Remarks = head.Column(1).ToText();
    c.ImagePath = head.Column(2).ToText();
    Statement st = db.Query(QStringLiteral("SELECT DesignNo, Stitches, Cut, Rate, Amount, ImageFullPath "
                                           "FROM tbl_DesignCardTrn WHERE SrNo = ? ORDER BY RowNo"),
        srNo);
    while (st.Step()) {
        Line l;
        l.ProgramNo = st.Column(0).ToText();
        l.Stitches = st.Column(1).ToText();
        l.Cut = PlainNumber(Rounding::Decimal::FromDouble(st.Column(2).ToDouble()));
        // "#0.00", with any further digit stored (an amount is typed as it stands): a card
        // updated as loaded keeps what it held.
        l.Rate = FormatAtLeast(st.Column(3).ToDouble(), 2);
        l.Amount = FormatAtLeast(st.Column(4).ToMoney(), 2);
        l.Photo = st.Column(5).ToText();
        c.Lines.push_back(l);
    }
    // Taken before the commit: a later stamp could cover another workstation's change that was not
    // loaded, and an update would then overwrite it unnoticed.
    c.Stored = DesignCards.Stamp(db, srNo);
    read.Commit();
    return c;
}

std::vector<Value> DesignCard::Serials(const Database& db)
{
    return DocumentNumbers::StoredSerialKeys(db, QStringLiteral("tbl_DesignCardMan"));
}

QString DesignCard::FullPathOf(const QString& imagePath)
{
    const QString name = imagePath.trimmed();
    // Without this a card with no photo would get the folder itself as its picture's path.
    if (name.isEmpty())
        return {};
    return QDir::toNativeSeparators(PictureStore(PictureFolder).Folder() + u'/' + name);
}
