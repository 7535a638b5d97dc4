#include "AppTestSupport.h"

#include "ShownChild.h"
#include "app/CompanyOpening.h"
#include "app/CompanySettings.h"
#include "app/RegisterWindows.h"
#include "bills/SaleBill.h"
#include "common/FormHelpers.h"
#include "common/MasterFormProtocol.h"
#include "common/TempTableClaim.h"
#include "db/CompanyFiles.h"
#include "db/LedgerRows.h"
#include "db/ProgramState.h"
#include "lotregister/LotRegisterFill.h"
#include "lotregister/MonthEndPurge.h"
#include "masters/GroupSequence.h"
#include "platform/Paths.h"
#include "vouchers/BillSettlement.h"
#include "vouchers/CashBankVoucher.h"
#include "vouchers/JournalVoucher.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <map>

namespace {

// Every table of a database but the in-use flags, each as the text of its rows, and the
// structure: what a refused write must leave as it was.
std::map<QString, QString> Content(const Database& db)
{
    std::map<QString, QString> tables;
    QStringList names;
    {
        Statement st
            = db.Query(QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = 'table' "
                                      "AND name <> 'tbl_TempTablesInUse' ORDER BY name"));
        while (st.Step()) {
            names << st.GetText(QStringLiteral("name"));
            tables[QStringLiteral("structure")] += st.GetText(QStringLiteral("sql"));
        }
    }
    for (const QString& name : names) {
        Statement st = db.Query(QStringLiteral("SELECT * FROM main.\"%1\" ORDER BY rowid").arg(name));
        QString& rows = tables[name];
        while (st.Step()) {
            for (int i = 0; i < st.ColumnCount(); ++i)
                rows += st.Column(i).ToText() + u'|';
            rows += u'\n';
        }
    }
    return tables;
}

// The tables whose content differs.
QStringList Changed(const std::map<QString, QString>& before, const std::map<QString, QString>& after)
{
    QStringList changed;
    for (const auto& [name, rows] : after)
        if (!before.count(name) || before.at(name) != rows)
            changed << name;
    for (const auto& [name, rows] : before)
        if (!after.count(name))
            changed << name;
    return changed;
}

class ReadAccessTest : public AppTest {
protected:
    struct Snapshot {
        std::map<QString, QString> Company, List;
    };
    Snapshot Take() const { return { Content(Db()), Content(State().CompanyListConnection) }; }
    void ExpectUnchanged(const Snapshot& before) const
    {
        EXPECT_EQ(Changed(before.Company, Content(Db())), QStringList {}) << "company tables written";
        EXPECT_EQ(Changed(before.List, Content(State().CompanyListConnection)), QStringList {})
            << "company list written";
    }
    static void ReadOnly(bool read)
    {
        State().Company.AccessRight = read ? CompanyRights::Level::Read : CompanyRights::Level::Administrator;
    }
};

// The writers below the windows refuse "Read" access themselves, whichever connection of the
// company or the company list they write through, and leave everything as it was.
TEST_F(ReadAccessTest, WritersBelowTheWindowsAreRefused)
{
    ASSERT_EQ(CompanyFiles::CreateCompanyFolder(QStringLiteral("OTHER")), QString());
    SaleBill stored;
    stored.Date = QDate(2026, 5, 1);
    stored.BVNo = QStringLiteral("1");
    ASSERT_EQ(stored.SaveNew(Db()), 1);
    struct Case {
        const char* Name;
        std::function<void(const Database&)> Write;
    };
    const Case cases[] = {
        { "ledger rows of a document",
            [](const Database& db) {
                LedgerRows::Row debit, credit;
                debit.SrNo = credit.SrNo = 1;
                debit.Type = credit.Type = LedgerRows::Types::Journal;
                debit.Date = credit.Date = QDate(2026, 5, 1);
                debit.AccCode = 1;
                credit.AccCode = 2;
                debit.Damt = credit.Camt = Money::Rupees(100);
                LedgerRows::PostDocument(db, { debit, credit });
            } },
        { "a sale bill",
            [](const Database& db) {
                SaleBill bill;
                bill.Date = QDate(2026, 5, 1);
                bill.BVNo = QStringLiteral("1");
                bill.SaveNew(db);
            } },
        { "a journal voucher",
            [](const Database& db) {
                JournalVoucher v;
                v.Date = QDate(2026, 5, 1);
                v.SaveNew(db);
            } },
        { "the month-end purge", [](const Database& db) { MonthEndPurge::Run(db, QDate(2026, 6, 30)); } },
        { "bills moved to another party",
            [](const Database& db) {
                CashBankVoucher::SettledBill bill;
                bill.SalPurSrNo = 1;
                bill.SalPurType = QStringLiteral("SAL");
                bill.InvoiceNo = QStringLiteral("1");
                BillSettlement::MoveBillsToParty(db, { bill }, 2);
            } },
        { "settled-bill lines repaired", [](const Database& db) { BillSettlement::RepairLines(db); } },
        { "the group order",
            [](const Database& db) {
                QStringList codes;
                for (const GroupSequence::Row& r : GroupSequence::Read(db))
                    codes.prepend(r.Code);
                GroupSequence::Save(db, codes);
            } },
        { "the company's settings in the list",
            [](const Database&) {
                CompanySettings::Changes changes;
                changes.Columns[QStringLiteral("City")] = Value(QStringLiteral("SURAT"));
                CompanySettings::Apply(State().CompanyListConnection, QString::fromLatin1(Folder), changes);
            } },
        { "another company of the list",
            [](const Database&) {
                const Database other
                    = CompanyFiles::OpenCompanyDatabase(Paths::CompanyDatabase(QStringLiteral("OTHER")));
                other.Execute(
                    QStringLiteral("INSERT INTO tbl_NarrationMaster (Code, Name) VALUES (99, 'COPIED')"));
            } },
    };
    const Database other = CompanyFiles::OpenCompanyDatabase(Paths::CompanyDatabase(QStringLiteral("OTHER")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Snapshot before = Take();
        const auto otherBefore = Content(other);
        ReadOnly(true);
        try {
            c.Write(Db());
            ADD_FAILURE() << "written with Read access";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.IsWriteRefused()) << e.Message().toStdString();
        }
        ReadOnly(false);
        ExpectUnchanged(before);
        EXPECT_EQ(Changed(otherBefore, Content(other)), QStringList {});
        EXPECT_FALSE(Db().InTransaction());
    }
}

// What a reader writes stays allowed: the opening of the company (its in-use flags and terms
// row), a report's in-use flag, and the report's own rows.
TEST_F(ReadAccessTest, AReaderOpensTheCompanyAndRunsReports)
{
    State().Company.CompanyTerms = QStringLiteral("Terms of the list");
    Db().Execute(QStringLiteral("UPDATE tbl_TempTablesInUse SET TempDygIIFmt1LotRegister = 'YES'"));
    ReadOnly(true);
    ASSERT_NO_THROW(CompanyOpening::OpenCompany(QString::fromLatin1(Folder)));
    ReadOnly(true); // the opening keeps the access it was given
    EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT Terms FROM tbl_CompanyTerms")).ToText(),
        QStringLiteral("Terms of the list"));
    TempTableClaim claim(Db(), LotRegisterFill::InUseColumn);
    ASSERT_TRUE(claim.Claim());
    EXPECT_FALSE(TempTableClaim::IsFree(Db(), LotRegisterFill::InUseColumn));
    {
        Transaction tx(Db());
        LotRegisterFill::Options all;
        all.State = LotRegisterFill::Rounds::Both;
        all.From = QDate(2026, 4, 1);
        all.To = QDate(2027, 3, 31);
        EXPECT_NO_THROW(LotRegisterFill::Run(Db(), all));
        tx.Commit();
    }
    claim.Release();
    EXPECT_TRUE(TempTableClaim::IsFree(Db(), LotRegisterFill::InUseColumn));
}

// A company with documents of every kind the windows show: parties, items, vouchers and sale
// bills, and lots received and dispatched.
class ReadAccessWindowsTest : public ReadAccessTest {
protected:
    // The window registered under `name`, shown in the main window's area; none when it did not
    // open (an error on the way is told under its name).
    static QPointer<QWidget> ShownByName(const QString& name)
    {
        QPointer<QWidget> form;
        GuardUi(name, [&] {
            form = Forms::GetByName(name);
            if (form) {
                EXPECT_TRUE(ShowChildActive(form)) << "the window never became active";
            }
        });
        return form;
    }
    void SetUp() override
    {
        ReadAccessTest::SetUp();
        FillWithEveryKind();
        RegisterWindows();
    }
};

// Every registered window, opened with "Read" access, has each of its buttons pressed twice over
// (a new entry, then a stored one) and every question answered Yes: nothing is written, every
// refusal is the information box under a title, and a window that closes says why.
TEST_F(ReadAccessWindowsTest, EveryWindowRefusesItsWrites)
{
    // Shown only while no company is open; its update has its own test.
    const QStringList notWithACompany { QStringLiteral("frmcompanymaster") };
    static const QStringList leaving { QStringLiteral("Exit"), QStringLiteral("Close"),
        QStringLiteral("Cancel") };
    // A modal dialog a button opens is closed at once, as if cancelled.
    ModalsCancelled cancelled;
    dialogs->AgreeToEverything(true);
    ReadOnly(true);
    const Snapshot before = Take();
    int windows = 0, pressed = 0, refusals = 0;
    for (const QString& name : Forms::FactoryNames()) {
        if (notWithACompany.contains(name))
            continue;
        SCOPED_TRACE(name.toStdString());
        dialogs->Clear();
        QPointer<QWidget> form = ShownByName(name);
        QApplication::processEvents();
        // A window that closes as it opens, or on a button, says why.
        auto gone = [&form] { return !form || !FrameOf(form)->isVisible(); };
        EXPECT_TRUE(!gone() || !dialogs->History().empty()) << "closed without a word as it opened";
        windows += form ? 1 : 0;
        for (int round = 0; round < 2 && form; ++round) {
            for (QPushButton* b : form->findChildren<QPushButton*>()) {
                const QString caption = b->text().remove(u'&').trimmed();
                if (!form || !b->isVisibleTo(form) || !b->isEnabled()
                    || leaving.contains(caption, Qt::CaseInsensitive))
                    continue;
                QPointer<QPushButton> button(b);
                const size_t told = dialogs->History().size();
                const bool shown = !gone();
                EXPECT_NO_THROW(button->click());
                QApplication::processEvents();
                ++pressed;
                if (shown && gone()) {
                    EXPECT_GT(dialogs->History().size(), told)
                        << "closed without a word by " << caption.toStdString();
                }
                if (!form)
                    break;
            }
        }
        for (const auto& shown : dialogs->History()) {
            if (shown.Type != ScriptedDialogs::Shown::Kind::Message)
                continue;
            const MessageRequest& m = shown.Message;
            EXPECT_FALSE(m.Text.contains(QStringLiteral("not authorized"), Qt::CaseInsensitive))
                << m.Text.toStdString();
            if (m.Text == ReadOnlyRefusal) {
                ++refusals;
                EXPECT_EQ(m.Icon, MsgIcon::Information);
                EXPECT_FALSE(m.Title.isEmpty());
            }
        }
        Forms::Reset();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible())
                top->close();
        QApplication::processEvents();
        ExpectUnchanged(before);
    }
    dialogs->AgreeToEverything(false);
    EXPECT_GT(refusals, 0);
    RecordProperty("Windows", windows);
    RecordProperty("Pressed", pressed);
    RecordProperty("Refusals", refusals);
}

// The same company with write access.
using StoredDocumentsWindowsTest = ReadAccessWindowsTest;

// Every registered window with a Delete, on a stored entry: once the delete is done and another
// entry shows, the keys are on New (or the first box), not on Delete, where one more Enter would
// ask to delete the entry shown now.
TEST_F(StoredDocumentsWindowsTest, AfterADeleteTheKeysAreOnNewOrTheFirstBox)
{
    using P = MasterFormProtocol;
    const ModalsCancelled cancelled;
    dialogs->AgreeToEverything(true);
    QStringList deleted, onDelete;
    for (const QString& name : Forms::FactoryNames()) {
        if (name == QStringLiteral("frmcompanymaster"))
            continue;
        SCOPED_TRACE(name.toStdString());
        QPointer<QWidget> form = ShownByName(name);
        QApplication::processEvents();
        auto* protocol = form ? form->findChild<P*>() : nullptr;
        QPushButton* del = protocol ? protocol->cmd[P::Delete] : nullptr;
        // A window that opens on a new entry shows its stored ones after Refresh.
        if (del && protocol->IsAddState() && protocol->cmd[P::Refresh]
            && protocol->cmd[P::Refresh]->isEnabled())
            protocol->cmd[P::Refresh]->click();
        if (del && form && del->isVisibleTo(form) && del->isEnabled() && !protocol->IsAddState()) {
            const Value shown = protocol->CurrentKey();
            del->setFocus();
            QTest::keyClick(del, Qt::Key_Return);
            QApplication::processEvents();
            // The window system gives the window the keys back a moment after the question.
            if (form)
                (void)Wait::KeysIn(form);
            if (form && protocol && !protocol->IsAddState() && !protocol->CurrentKey().IsNull()
                && protocol->CurrentKey().ToText() != shown.ToText()) {
                deleted << name;
                QWidget* keys = QApplication::focusWidget();
                const bool onNew = keys == protocol->cmd[P::New];
                const bool onABox = keys && form->isAncestorOf(keys) && !qobject_cast<QPushButton*>(keys);
                if (!onNew && !onABox)
                    onDelete << name + QStringLiteral(" -> ")
                            + (keys ? keys->objectName() : QStringLiteral("none"));
            }
        }
        Forms::Reset();
        QApplication::processEvents();
    }
    dialogs->AgreeToEverything(false);
    // The masters, the groups and the job bills at least.
    EXPECT_GE(deleted.size(), 3) << deleted.join(u' ').toStdString();
    EXPECT_TRUE(onDelete.isEmpty()) << onDelete.join(u'\n').toStdString();
}

} // namespace
