/*
 * Turns a stored dispatch into a sale bill, either as a pre-filled bill for the open company or as
 * finished rows written straight into another company's database. Both ways first pass the shown
 * dispatch through StoredAsShown, so a bill is filled from stored rows and not from unsaved edits.
 * The first way writes nothing itself: it hands the bill a save step that records the bill on the
 * dispatch later. The second opens the billing company, matches party and items by name, and
 * writes bill, ledger rows and dispatch details under one commit. The remaining functions look up
 * billing companies and tell whether a bill made there can still be found.
 */
#include "lotregister/DispatchBilling.h"

#include "common/AmountInWords.h"
#include "common/DocumentNumbers.h"
#include "common/NumberText.h"
#include "db/CompanyFiles.h"
#include "db/CompanyListRows.h"
#include "db/DatabaseFaults.h"
#include "db/LedgerRows.h"
#include "db/OtherCompanyRights.h"
#include "platform/Formats.h"
#include "platform/Paths.h"
#include "platform/Recordset.h"
#include "platform/Rounding.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <variant>

namespace {

using Rounding::Mode;

// The in line of a lot in the open company: its design number and its challan's number, from the
// first row of the in register's report query; nothing when the lot has no in line.
struct LotIn {
    // Both texts are empty when their column is null, so a lot received without a number still
    // differs from a lot with no in line, which LotInOf answers with nothing.
    QString DesignNo;
    QString ChallanNo;
};

// A lot received on several challans answers with the lowest challan serial, and within it the
// lowest row. The join leaves out an in line that has no header row. Only the searched lot number
// is trimmed, not the stored one.
std::optional<LotIn> LotInOf(const Database& db, const QString& lotNo)
{
    // The first row of the in register's report query for the lot, read from its tables.
    Statement st = db.Query(QStringLiteral("SELECT t.DesignNo AS DesignNo, m.ChallanNo AS ChallanNo "
                                           "FROM tbl_DygIIFmt1LotRegInMan AS m "
                                           "JOIN tbl_DygIIFmt1LotRegInTrn AS t ON t.SrNo = m.SrNo "
                                           "WHERE t.LotNo = ? ORDER BY m.SrNo, t.RowNo LIMIT 1"),
        lotNo.trimmed());
    if (!st.Step())
        return std::nullopt;
    auto text = [&](const char* c) {
        const QString name = QString::fromLatin1(c);
        return st.IsNull(name) ? QString() : st.GetText(name);
    };
    return LotIn { text("DesignNo"), text("ChallanNo") };
}

// The code of the first row of a master with the name, matched as it stands (quotes and all).
std::optional<int64_t> CodeByName(const Database& db, const char* table, const QString& name)
{
    // The table name goes into the SQL text because a placeholder cannot stand for a table, so it
    // must be a literal from the code; the name, which is data, is bound. Of several rows with one
    // name the lowest rowid wins.
    const Value code = db.Scalar(QStringLiteral("SELECT Code FROM %1 WHERE Name = ? ORDER BY rowid LIMIT 1")
                                     .arg(QString::fromLatin1(table)),
        name);
    // Null stands for no such row as well as for a row without a code; the caller can use neither.
    if (code.IsNull())
        return std::nullopt;
    return code.ToInt();
}

// The dispatch as stored, when it still stands as `shown` was shown and `shown` holds no change
// not yet saved; otherwise the text that refuses the bill. Read inside the caller's transaction.
std::variant<Dispatch, QString> StoredAsShown(const Database& db, const Dispatch& shown)
{
    // The order of the checks decides the text. A dispatch changed elsewhere would also differ
    // from the window's, so the stamp is checked before the contents are compared; the other way
    // round the user would be told to save first when a refresh is needed.
    const std::optional<int64_t> serial = shown.StoredSerial();
    if (!serial)
        return DocumentStamp::SaveFirst;
    try {
        shown.Stored.Check(db, { *serial });
    } catch (const RecordChangedError&) {
        return RecordChangedError::Text;
    }
    std::optional<Dispatch> stored = Dispatch::Load(db, *serial);
    if (!stored)
        return RecordChangedError::Text;
    // The stamp only shows that nobody else touched the rows. This comparison finds what was typed
    // in the window and not saved, which the bill would otherwise silently leave out.
    if (!DocumentStamp::StoredAlike(db, *stored, shown))
        return DocumentStamp::SaveFirst;
    // The dereferenced optional is an lvalue, so without the move the dispatch and its lines would
    // be copied into the variant.
    return std::move(*stored);
}

} // namespace

const QString DispatchBilling::MakeBillTitle = QStringLiteral("Transfer Challan's Bill To Another Company");
const QString DispatchBilling::TransferTitle = QStringLiteral("Transfer Challan Bill To Another Company");
const QString DispatchBilling::PrintBillTitle = QStringLiteral("Make Bill In Company");
const QString DispatchBilling::ChallanBilledTitle = QStringLiteral("Make Challan's Bill");
const QString DispatchBilling::DoneTitle = QStringLiteral("Make Bill To Another Company");
const QString DispatchBilling::NoChallan
    = QStringLiteral("Please Enter Gray Rate And Then Proceed With Transfer...");
const QString DispatchBilling::NoDataFile
    = QStringLiteral("This Folder Does Not Consist The Required DataFile...\r\ndata.Zorb");
const QString DispatchBilling::Done = QStringLiteral("Successfully Make Bill...");

// The challan number stands as the bill number here. Firm "Alpha" with challan 12 gives "Company
// Name: AlphaBill No:12Bill Date:" and then the date.
QString DispatchBilling::BillDetailsText(const Dispatch& d)
{
    return QStringLiteral("Company Name: ") + d.FirmName + QStringLiteral("Bill No:") + d.ChallanNo
        + QStringLiteral("Bill Date:") + Formats::FormatShortDate(d.InvoiceDate);
}

// The bill number is passed in because the billing company may number its bills on its own, apart
// from the challan.
QString DispatchBilling::OtherBillDetailsText(const Dispatch& d, const QString& billNo)
{
    return QStringLiteral("Company Name: ") + d.FirmName + QStringLiteral(" Bill No:") + billNo
        + QStringLiteral(" Bill Date:") + Formats::FormatShortDate(d.InvoiceDate);
}

// Reads only: the in register is looked up for each line, and the one write is packed into
// SaveStep for the bill's save to run. The dispatch keeps its figures as text, so each is parsed
// on its way into the bill.
SaleBill::Prefill DispatchBilling::PrefillOf(
    const Database& db, const Dispatch& d, const QString& billDetails)
{
    SaleBill::Prefill p;
    p.PartyCode = LeadingWhole(d.PartyCode);
    p.PartyName = d.PartyName;
    p.ChallanNo = d.ChallanNo;
    p.ChallanDate = d.InvoiceDate;
    int row = 0;
    for (const Dispatch::Line& dl : d.Lines) {
        SaleBill::Line l;
        l.ItemCode = LeadingWhole(dl.ItemCode);
        l.ItemName = dl.ItemName;
        l.Description
            = db.Scalar(QStringLiteral("SELECT DesignNo FROM tbl_DygIIFmt1LotRegInTrn WHERE LotNo = ? "
                                       "ORDER BY rowid LIMIT 1"),
                    dl.LotNo.trimmed())
                  .ToText();
        // A lot without an in line is no error; its party challan number just stays at the line's
        // default.
        if (const auto in = LotInOf(db, dl.LotNo))
            l.PartyChallanNo = in->ChallanNo;
        l.Pieces = LeadingReal(dl.FinishPics);
        l.WFinishQty = LeadingReal(dl.WFinishPics);
        l.DamageQty = LeadingReal(dl.DamagePics);
        l.Quantity = LeadingReal(dl.FinishPics);
        l.Rate = LeadingReal(dl.JobRate);
        l.Amount = LeadingAmount(dl.JobAmt);
        l.RowNo = ++row;
        p.Lines.push_back(l);
    }
    // The step runs when the bill is saved, after this function has returned, so it holds its own
    // copies of serial, text and stamp and no reference to the dispatch. It uses the connection
    // passed to it, which keeps its write inside the bill's transaction. Without a serial there is
    // no row to write to, and SaveStep stays unset.
    if (const auto serial = d.StoredSerial())
        p.SaveStep = [srNo = *serial, billDetails, shown = d.Stored](const Database& db, int64_t bill) {
            // The bill shows the dispatch as it stood: one changed or deleted since gets no bill.
            shown.Check(db, { srNo });
            // An UPDATE that matches no row raises no error, so without this test a bill could be
            // saved that no dispatch tells of.
            if (!Dispatch::Exists(db, srNo))
                throw RecordChangedError();
            StoreBillDetails(db, QStringLiteral("main"), srNo, billDetails, bill, {});
        };
    return p;
}

DispatchBilling::Prefilled DispatchBilling::PrefillOfShown(const Database& db, const Dispatch& shown)
{
    Prefilled made;
    // One read: the dispatch checked and the bill filled from the same rows.
    Transaction read(db);
    std::variant<Dispatch, QString> stored = StoredAsShown(db, shown);
    if (const QString* refusal = std::get_if<QString>(&stored)) {
        made.Refusal = Message { *refusal, MsgIcon::Information, MakeBillTitle };
        return made;
    }
    // Refers into the variant, which must outlive every use of it below.
    const Dispatch& d = std::get<Dispatch>(stored);
    made.BillDetails = BillDetailsText(d);
    made.Bill = PrefillOf(db, d, made.BillDetails);
    read.Commit();
    return made;
}

// The three columns are written together so that text, serial and folder tell of the same bill. A
// null folder marks a bill of the dispatch's own company, and BillGoneText reports nothing for
// such a bill.
void DispatchBilling::StoreBillDetails(const Database& db, const QString& schema, int64_t dispatchSrNo,
    const QString& text, int64_t billSrNo, const QString& billFolder)
{
    // The schema is one of the two names this class gives, never typed. A bill of this company
    // names no folder: its delete empties what the dispatch tells of it.
    db.Execute(QStringLiteral("UPDATE %1.tbl_DygIIFmt1InvoiceMan SET BillDetails = ?, BillSrNo = ?, "
                              "BillFolder = ? WHERE SrNo = ?")
                   .arg(schema),
        text.trimmed(), billSrNo, billFolder.isEmpty() ? Value() : Value(billFolder), dispatchSrNo);
}

std::optional<DispatchBilling::BillingCompany> DispatchBilling::FindBillingCompany(
    const Database& list, const QString& folderName)
{
    const QString folder = folderName.trimmed();
    // The name becomes part of a path, so it must be a valid folder name and its folder must lie
    // inside the program folder before the list is asked.
    if (!Paths::IsValidFolderName(folder)
        || !Paths::IsInside(Paths::ProgramFolder(), Paths::CompanyFolder(folder)))
        return std::nullopt;
    const auto row = CompanyListRows(list).ShownCompany(folder);
    if (!row)
        return std::nullopt;
    return BillingCompany { row->Folder, row->Name, row->From, row->To };
}

std::optional<DispatchBilling::BillingCompany> DispatchBilling::BillingCompanyOfPath(
    const Database& list, const QString& path)
{
    const QFileInfo info(path);
    if (path.trimmed().isEmpty() || !info.isDir())
        return std::nullopt;
    // Only a folder right inside the program folder names a company.
    const QString parent = QFileInfo(info.canonicalFilePath()).absolutePath();
    // Both sides are canonical, with links resolved. A link placed in the program folder but
    // pointing elsewhere has its target's parent here and is turned down, as is a folder two
    // levels deep.
    if (parent != QFileInfo(Paths::ProgramFolder()).canonicalFilePath())
        return std::nullopt;
    const auto company = FindBillingCompany(list, info.fileName());
    // A listed company whose database file is absent counts as no company.
    if (!company || !QFileInfo::exists(Paths::CompanyDatabase(company->FolderName)))
        return std::nullopt;
    return company;
}

QString DispatchBilling::ShownPath(const QString& folderName)
{
    return QDir::toNativeSeparators(Paths::CompanyFolder(folderName.trimmed()));
}

// Checks that need no other database come first, then the billing company is opened, both files
// are locked, and everything the bill depends on is read. Each refusal made by a plain return
// comes before the first INSERT, so a refused bill has written nothing; keep new checks above that
// point.
DispatchBilling::Outcome DispatchBilling::MakeBillInOtherCompany(const Database& open,
    const CompanyContext& company, const QString& openName, const Database& list, const Dispatch& shown,
    const QString& billingFolder, const OtherCompanyRights::Ask& askRights)
{
    auto refuse = [](const QString& text, MsgIcon icon, const QString& title = TransferTitle) {
        Outcome o;
        o.Refusal = Message { text, icon, title };
        return o;
    };
    if (company.IsReadOnly())
        return refuse(QStringLiteral("Not Allowed With Read Only Access..."), MsgIcon::Information);
    if (billingFolder.trimmed().isEmpty())
        return refuse(QStringLiteral("Transfer Path Not Defined..."), MsgIcon::Critical);
    const std::optional<int64_t> dispatchSrNo = shown.StoredSerial();
    if (!dispatchSrNo)
        return refuse(
            QStringLiteral("Please Save This Challan Entry First And Then Proceed With Transfer..."),
            MsgIcon::Information);

    // Filled in before the commit but returned only after it. A failure on the way returns a fresh
    // Outcome from refuse, so a half-made serial or bill number never reaches the caller.
    Outcome made;
    try {
        const auto billing = FindBillingCompany(list, billingFolder);
        if (!billing || !QFileInfo::exists(Paths::CompanyDatabase(billing->FolderName)))
            return refuse(NoDataFile, MsgIcon::Critical);
        Database target;
        try {
            // Asking for rights may put up a password box. It happens before the transaction
            // starts, so neither file is locked while the user answers.
            OtherCompanyRights rights(list, company.CompanyFolderName, askRights);
            target = rights.OpenToWrite(billing->FolderName);
        } catch (const CompanyRefused& e) {
            return refuse(e.Reason(), MsgIcon::Critical);
        }
        const QString path = target.Path();

        // The dispatch's bill details are written through the billing company's connection, with
        // the open company's file attached, so that one commit lands both files or neither.
        const bool sameFile
            = QFileInfo(open.Path()).canonicalFilePath() == QFileInfo(path).canonicalFilePath();
        // When the billing company is the open one, its file is already main. Attached a second
        // time it would have two handles, and the first one's write lock would block the second.
        if (!sameFile)
            target.Attach(open.Path(), QStringLiteral("OpenCompany"));
        // Immediate takes the write lock now and not at the first INSERT. Otherwise two users
        // could both read 41 as the highest serial and both try to store 42; the same holds for
        // the bill number and the check for an existing challan.
        Transaction tx(target, Transaction::Kind::Immediate);

        // With both files locked for writing, the dispatch is read as stored (the open company's
        // own connection reads under that lock, before anything is written): the bill is of what
        // is stored, and only of what the window showed.
        std::variant<Dispatch, QString> stored = StoredAsShown(open, shown);
        if (const QString* refusal = std::get_if<QString>(&stored))
            return refuse(*refusal, MsgIcon::Information);
        const Dispatch& d = std::get<Dispatch>(stored);

        // What the open company tells of each line's lot.
        std::vector<std::optional<LotIn>> lots;
        // One entry per line, empty for a lot without an in line, so that lots[r] stays in step
        // with d.Lines[r].
        for (const Dispatch::Line& l : d.Lines)
            lots.push_back(LotInOf(open, l.LotNo));

        // Account codes belong to one company, so the dispatch's own party code means nothing
        // here; the name is the link. The address is taken from the billing company too.
        Statement party
            = target.Query(QStringLiteral("SELECT Code, Name, Add1, Add2, Add3 FROM tbl_AccountMaster "
                                          "WHERE Name = ? ORDER BY rowid LIMIT 1"),
                d.PartyName);
        if (!party.Step())
            return refuse(QStringLiteral("Party Name ") + d.PartyName
                    + QStringLiteral("Does Not Exist In This Another Company...\r\n"),
                MsgIcon::Critical);
        auto partyText = [&](const char* c) {
            const QString name = QString::fromLatin1(c);
            return party.IsNull(name) ? QString() : party.GetText(name);
        };
        const int64_t partyCode = party.GetInt(QStringLiteral("Code"));
        const QString deliveryName = partyText("Name"), add1 = partyText("Add1"), add2 = partyText("Add2"),
                      add3 = partyText("Add3");
        // Only one row was stepped, so the statement is still open. Replacing it ends the read
        // before the writes begin; the values needed were copied out above.
        party = Statement();

        // Runs parallel to d.Lines like lots. One unknown item refuses the whole bill, since
        // skipping it would shift the later codes onto the wrong lines.
        std::vector<int64_t> items;
        for (const Dispatch::Line& l : d.Lines) {
            const auto code = CodeByName(target, "tbl_ItemMaster", l.ItemName);
            if (!code)
                return refuse(QStringLiteral("Item Name ") + l.ItemName
                        + QStringLiteral("Does Not Exist In This Another Company...\r\n"),
                    MsgIcon::Critical);
            items.push_back(*code);
        }

        // Bill numbers are stored trimmed, as the sale bill stores them.
        QString billNo = d.ChallanNo.trimmed();
        // With any other setting the challan number is the bill number. With "NO" the number
        // follows the bill with the highest serial, which need not carry the highest number: after
        // 57 comes 58, after "A-12" comes 1.
        if (company.ChallanBillNoSame == QStringLiteral("NO")) {
            Statement last = target.Query(
                QStringLiteral("SELECT BVNo FROM tbl_SalMan ORDER BY SrNo DESC, rowid DESC LIMIT 1"));
            if (last.Step()) {
                const QString previous
                    = last.IsNull(QStringLiteral("BVNo")) ? QString() : last.GetText(QStringLiteral("BVNo"));
                // Its numeric value plus one ("A-12" counts as 0).
                const double next = LeadingNumber(previous).ToDouble() + 1;
                // Whole results are printed as plain digits; below 1e15 a double holds them
                // exactly and they fit a qint64. A fractional result such as 13.5 keeps its
                // fraction.
                billNo = next == std::floor(next) && std::abs(next) < 1e15 ? QString::number(qint64(next))
                                                                           : QString::number(next, 'g', 15);
            } else {
                billNo = QStringLiteral("1");
            }
        }
        const int64_t srNo = DocumentNumbers::NextSerial(target, QStringLiteral("tbl_SalMan"));

        const QString challanNo = d.ChallanNo.trimmed();
        // The challan number alone decides, without the party. FindBillInOtherCompany looks a bill
        // up the same way.
        if (!target.Scalar(QStringLiteral("SELECT BVNo FROM tbl_SalMan WHERE ChlNo = ? LIMIT 1"), challanNo)
                 .IsNull())
            return refuse(QStringLiteral("These Challan's Bill Already Exist In This Another Company...\r\n")
                    + d.ChallanNo + QStringLiteral(", "),
                MsgIcon::Information, ChallanBilledTitle);
        // The bill keeps the sale bill's own rules in that company.
        if (!d.InvoiceDate.isValid() || d.InvoiceDate < billing->FromDate || d.InvoiceDate > billing->ToDate)
            return refuse(QStringLiteral("Date (Bill) Out Of Range..."), MsgIcon::Information);
        // Needed for both ways of numbering: a challan number may already be in use as a bill
        // number, and the last number plus one may have been given to an earlier bill. The bill is
        // refused; no further number is tried.
        if (!target
                 .Scalar(QStringLiteral("SELECT 1 FROM tbl_SalMan WHERE BVNo = ? LIMIT 1"), billNo.trimmed())
                 .IsNull())
            return refuse(QStringLiteral("This Bill No. Already Exists..."), MsgIcon::Information);

        // Written "#0", as a format rounds: a half rupee up (1234.50 is 1235, as the line total
        // printed under it shows). Rounded once, from the sum of the amounts the lines store: the
        // total box shows it "#0.00", and rounding that again could give a rupee more (101.496 is
        // 101, not 102).
        const Money total = LeadingAmount(d.StoredTotals().JobAmt);
        const Money rounded = total.Rounded(0, Mode::HalfAwayFromZero);
        // Comes from the billing company's own terms, not from the open company.
        const Value companyFolder = target.Scalar(
            QStringLiteral("SELECT CompanyFolder FROM tbl_CompanyTerms ORDER BY rowid LIMIT 1"));
        const QDate date = d.InvoiceDate;
        // The values are bound by position, so columns, placeholders and arguments must change
        // together. The one date fills Date, OrdDt, LRDt and ChlDt, and the rounded total fills
        // both BasicAmt and InvoiceAmt. Lines of 100.25 and 200.50 keep their paise while the
        // header stores 301.
        target.Execute(
            QStringLiteral("INSERT INTO tbl_SalMan (SrNo, Type, Date, BVNo, AccCode, AgentCode, BookCode, "
                           "AmountInWords, "
                           "BasicAmt, InvoiceAmt, SalePurchaseTaxTypeCode, DiscountOption, OrdNo, LRNo, Tpt, "
                           "OrdDt, LRDt, "
                           "ChlNo, ChlDt, DueDays, DeliveryPartyName, DeliveryPartyAdd1, DeliveryPartyAdd2, "
                           "DeliveryPartyAdd3, GreyYarnSale, AddLessNarration, CompanyFolder) "
                           "VALUES (?, 'SAL', ?, ?, ?, 0, ?, ?, ?, ?, 11, 1, '', '', '', ?, ?, ?, ?, 0, ?, "
                           "?, ?, ?, 'Grey', "
                           "'0', ?)"),
            srNo, date, billNo, partyCode, SaleBill::SalesBook, AmountInWordsText(rounded), rounded, rounded,
            date, date, challanNo, date, deliveryName, add1, add2, add3, companyFolder);

        Statement line = target.Prepare(QStringLiteral(
            "INSERT INTO tbl_SalTrn (SrNo, Type, ItemCode, PartyChallanNo, Description, WFinishQty, "
            "DamageQty, "
            "Quantity, Pieces, Rate, Amount, RowNo) VALUES (?, 'SAL', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (size_t r = 0; r < d.Lines.size(); ++r) {
            const Dispatch::Line& l = d.Lines[r];
            // Without an in line both columns are stored as null.
            const Value challan = lots[r] ? Value(lots[r]->ChallanNo) : Value();
            const Value design = lots[r] ? Value(lots[r]->DesignNo) : Value();
            // Pieces are whole, as the bill window stores them.
            line.BindAll(srNo, items[r], challan, design,
                LeadingReal(l.WFinishPics) + LeadingReal(l.DamagePics), LeadingReal(l.DamagePics),
                LeadingReal(l.FinishPics), LeadingWhole(l.FinishPics, Mode::HalfEven), LeadingReal(l.JobRate),
                LeadingAmount(l.JobAmt), int64_t(r + 1));
            line.Exec();
            // SQLite accepts new bindings only on a statement that has been reset, so the next
            // line depends on this.
            line.Reset();
        }

        // The ledger agrees with the bill: its stored total and its number.
        LedgerRows::Row base;
        base.SrNo = srNo;
        base.Type = LedgerRows::Types::Sale;
        base.Date = date;
        base.InvoiceNo = billNo.trimmed();
        // Two rows mirror each other: party against sales book and sales book against party, each
        // naming the other as its reference. Damt of one and Camt of the other take the same
        // rounded amount, so the document balances; the unrounded total would part the ledger from
        // the bill's InvoiceAmt.
        LedgerRows::Row partyRow = base, bookRow = base;
        partyRow.AccCode = partyCode;
        partyRow.RefAccCode = SaleBill::SalesBook;
        partyRow.Damt = rounded;
        bookRow.AccCode = SaleBill::SalesBook;
        bookRow.RefAccCode = partyCode;
        bookRow.Camt = rounded;
        LedgerRows::PostDocument(target, { partyRow, bookRow });

        made.SrNo = srNo;
        made.BillNo = billNo;
        made.BillDetails = OtherBillDetailsText(d, billNo);
        // Goes through the billing company's connection, since the transaction is there; a write
        // through the open company's own connection would fall outside it and meet its lock. The
        // schema picks the file, and the folder is named only when the files differ.
        StoreBillDetails(target, sameFile ? QStringLiteral("main") : QStringLiteral("OpenCompany"),
            *dispatchSrNo, made.BillDetails, srNo, sameFile ? QString() : billing->FolderName);
        tx.Commit();
    } catch (const DbError& e) {
        // The transaction object has already gone out of scope uncommitted when a handler runs, so
        // neither the bill nor the dispatch's details remain.
        return refuse(
            DatabaseFaults::Told(e, QStringLiteral("The Bill Was Not Made"), {}, { open.Path(), openName }),
            DatabaseFaults::IconFor(e));
    } catch (const LedgerRows::UnbalancedDocument& e) {
        return refuse(e.Why(), MsgIcon::Critical);
    } catch (const MoneyRangeError& e) {
        return refuse(e.Message(), MsgIcon::Critical);
    } catch (const WholeRangeError& e) {
        return refuse(e.Message(), MsgIcon::Critical);
    }

    return made;
}

QString DispatchBilling::BillGoneText(const Database& list, const Dispatch& d)
{
    if (!d.BillSrNo || d.BillFolder.isEmpty() || d.BillDetails.trimmed().isEmpty())
        return {};
    try {
        const auto company = FindBillingCompany(list, d.BillFolder);
        if (!company)
            return {};
        const QFileInfo file(Paths::CompanyDatabase(company->FolderName));
        // A missing database file gives no words: that the company cannot be read does not show
        // that its bill was deleted.
        if (file.isSymLink() || !file.isFile())
            return {};
        const Database billing = Database::Open(file.filePath(), Database::Mode::ReadOnly, 0, {});
        // The bill made from the dispatch carries its challan number; a later bill that took the
        // serial of a deleted one does not.
        const bool stands
            = !billing
                   .Scalar(QStringLiteral("SELECT 1 FROM tbl_SalMan WHERE SrNo = ? AND Type = 'SAL' "
                                          "AND trim(ChlNo) = ? LIMIT 1"),
                       *d.BillSrNo, d.ChallanNo.trimmed())
                   .IsNull();
        // Say challan 12 was billed as serial 40, that bill was deleted, and serial 40 now belongs
        // to challan 15. No row has both serial 40 and challan 12, so the bill counts as gone.
        if (stands)
            return {};
        return QStringLiteral("Its Bill Has Been Deleted In %1...").arg(company->CompanyName.trimmed());
    } catch (const DbError&) {
        // A fault proves nothing about the bill, and these words only accompany the details, so it
        // stays silent and raises no box.
        return {};
    }
}

DispatchBilling::Found DispatchBilling::FindBillInOtherCompany(const Database& list, const Dispatch& d,
    const QString& billingFolder, const QString& openFolder, const OtherCompanyRights::Ask& askRights)
{
    Found found;
    // An unsaved dispatch or an unchosen company gives neither a refusal nor a serial, the same
    // answer as when no bill is found.
    if (!d.StoredSerial() || billingFolder.trimmed().isEmpty())
        return found;
    try {
        const auto company = FindBillingCompany(list, billingFolder);
        if (!company || !QFileInfo::exists(Paths::CompanyDatabase(company->FolderName))) {
            found.Refusal = Message { NoDataFile, MsgIcon::Critical, PrintBillTitle };
            return found;
        }
        OtherCompanyRights rights(list, openFolder, askRights, OtherCompanyRights::Work::Read);
        const QString path = rights.PathToRead(company->FolderName);
        const Database target = CompanyFiles::OpenCompanyDatabase(path, Database::Mode::ReadOnly);
        // Looks by challan number and not by the dispatch's BillSrNo, so a bill is found even if
        // the dispatch holds no details of it. Of several the lowest serial is taken.
        const Value srNo = target.Scalar(
            QStringLiteral("SELECT SrNo FROM tbl_SalMan WHERE ChlNo = ? ORDER BY SrNo, rowid LIMIT 1"),
            d.ChallanNo.trimmed());
        if (!srNo.IsNull())
            found.SrNo = srNo.ToInt();
    } catch (const CompanyRefused& e) {
        found.Refusal = Message { e.Reason(), MsgIcon::Critical, PrintBillTitle };
    } catch (const DbError& e) {
        found.Refusal = Message { DatabaseFaults::Told(e, DatabaseFaults::PrintNotMade),
            DatabaseFaults::IconFor(e), PrintBillTitle };
    }
    return found;
}
