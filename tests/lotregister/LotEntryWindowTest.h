#pragma once

#include "LookupRecorder.h"
#include "LotTestData.h"
#include "RacedForm.h"
#include "ShowActive.h"
#include "TestFixtures.h"
#include "common/Lookup.h"
#include "common/MasterFormProtocol.h"
#include "db/ProgramState.h"
#include "platform/Database.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <utility>

// The fixture of a lot register entry window: a company with the lookups recorded, the window
// shown and active, and the keys a user types into its line grid.
template <typename Form> class LotEntryWindowTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Lookup::Reset();
        RecordLookups(opened);
    }
    void TearDown() override
    {
        form_.reset();
        Lookup::Reset();
        Forms::ClearFactories();
        CompanyTest::TearDown();
    }
    template <typename W = Form> W* Open()
    {
        auto* w = new W();
        form_.reset(w);
        EXPECT_TRUE(ShowActive(w));
        return w;
    }
    void Click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Its user presses Enter once the window has the keys (again, after a list or a preview).
    void Enter(QWidget* w)
    {
        EXPECT_TRUE(Wait::ActiveAgain(w));
        QTest::keyClick(w, Qt::Key_Return);
    }
    // Enter in the grid's edit box.
    void Enter() { Enter(form_->txtGridTextBox); }
    // Types into the grid's edit box and presses Enter.
    void Type(const QString& text) { TypeInto(form_->txtGridTextBox, text); }
    // The same in the taka grid's edit box of the windows that have one.
    void Type2(const QString& text) { TypeInto(form_->txtGridTextBox2, text); }
    void TypeInto(QLineEdit* box, const QString& text)
    {
        box->clear();
        EXPECT_TRUE(Wait::ActiveAgain(box));
        QTest::keyClicks(box, text);
        Enter(box);
    }
    QString Cell(int r, int c) const { return form_->MSHFlexGrid1->TextMatrix(r, c); }
    // A whole line of pieces (cut, pics, design number), item 1, as the keyboard leaves it.
    void FillLine(int row, const char* lot, const char* palti, const char* pics)
    {
        FlexGrid* g = form_->MSHFlexGrid1;
        if (g->Rows() <= row)
            g->SetRows(row + 1);
        const QStringList cells { QString::number(row), "1", "GREY POPLIN", lot, "1.00", pics, "D", "10.00",
            QStringLiteral("%1.00").arg(QString::fromLatin1(pics).toInt() * 10), palti, "" };
        for (int c = 0; c < cells.size(); ++c)
            g->SetTextMatrix(row, c, cells[c]);
    }
    // A whole line of a finish window (lot received, lot register out) into its grid, as its
    // editing leaves it.
    template <typename Line> void PutFinishLine(int row, const Line& l)
    {
        FlexGrid* g = form_->MSHFlexGrid1;
        if (g->Rows() <= row)
            g->SetRows(row + 1);
        const QString cells[] = { QString::number(row), l.LotNo, l.ItemCode, l.ItemName, l.JobCode, l.JobName,
            l.JobRate, l.Over, l.FinishPics, l.WFinishPics, l.DamagePics, l.TakaDetails, l.GreyMtrs,
            l.GreyRate, l.GreyAmt, l.JobAmt, l.Takas, l.LotPaltiNo, l.TakaDetailsForPrint, l.Remarks };
        for (int c = 0; c < int(std::size(cells)); ++c)
            g->SetTextMatrix(row, c, cells[c]);
    }
    // Enter in the grid opens the item list, whose row `code`, `name` is chosen; the fixture of
    // each window names the list.
    void ChooseItem(const char* code = "1", const char* name = "GREY POPLIN")
    {
        Enter();
        ASSERT_EQ(opened.last(), itemList);
        Lookup::Deliver(itemList, { QString::fromLatin1(code), QString::fromLatin1(name), {} });
    }
    // A round's row of a lot list as the lookup dialog hands it over: item 1, GREY POPLIN, with
    // its palti, rate, pieces (in the column `picsColumn`) and balance.
    static Lookup::Choice RoundChoice(const char* lot, const char* palti, const char* rate,
        const char* picsColumn, const char* pics, double balance)
    {
        Lookup::Choice c { QStringLiteral("1"), QString::fromLatin1(lot), {} };
        c.Columns.insert(QStringLiteral("LotNo"), Value(QString::fromLatin1(lot)));
        c.Columns.insert(QStringLiteral("ItemCode"), Value(1));
        c.Columns.insert(QStringLiteral("ItemName"), Value(QStringLiteral("GREY POPLIN")));
        c.Columns.insert(QString::fromLatin1(picsColumn), Value(QString::fromLatin1(pics)));
        c.Columns.insert(QStringLiteral("Rate"), Value(QString::fromLatin1(rate)));
        c.Columns.insert(QStringLiteral("P"), Value(QString::fromLatin1(palti)));
        c.Columns.insert(QStringLiteral("BalPics"), Value(balance));
        return c;
    }
    // Enter past the last line, No to another: the grid's box goes and Save takes the focus, the
    // totals showing the `takas`, `mtrs` and `amount` of the lines.
    void EndTheLinesOnSave(const char* takas, const char* mtrs, const char* amount)
    {
        using P = MasterFormProtocol;
        Enter();
        dialogs->Answer(MsgResult::No);
        Enter();
        EXPECT_FALSE(form_->txtGridTextBox->isVisible());
        EXPECT_TRUE(form_->Protocol().cmd[P::Save]->hasFocus());
        EXPECT_EQ(form_->txtTotTakas->text(), QString::fromLatin1(takas));
        EXPECT_EQ(form_->txtTotMtrs->text(), QString::fromLatin1(mtrs));
        EXPECT_EQ(form_->txtTotAmt->text(), QString::fromLatin1(amount));
    }
    // Enter on Save stores the new entry under serial `srNo` and gives the focus to New.
    void SaveWithEnter(const char* srNo)
    {
        using P = MasterFormProtocol;
        P& p = form_->Protocol();
        QTest::keyClick(p.cmd[P::Save], Qt::Key_Return);
        EXPECT_EQ(form_->txtSrNo->text(), QString::fromLatin1(srNo));
        EXPECT_TRUE(p.cmd[P::New]->hasFocus());
    }
    int Col() const { return form_->MSHFlexGrid1->Col(); }
    int Lines() const { return form_->MSHFlexGrid1->Rows() - 1; }
    // Every row of the tables, to compare before and after a write that failed.
    QStringList TableRows(std::initializer_list<const char*> tables)
    {
        return ::TableRows(Db(), tables, "SrNo, rowid");
    }
    // Every row of the window's tables; the fixture of each window names them.
    virtual QStringList Tables() { return {}; }
    // The party of a new entry, chosen as its lookup returns it; each window's fixture says how.
    virtual void ChooseParty() { }
    // Enter from the challan number (`typed` into it first) goes to the date, then to the party's
    // button, whose Enter opens the party list `partyKind`; the party is chosen from it.
    void EnterThroughTheHead(const QString& typed, const QString& partyKind)
    {
        form_->txtChallanNo->setFocus();
        QTest::keyClicks(form_->txtChallanNo, typed);
        QTest::keyClick(form_->txtChallanNo, Qt::Key_Return);
        EXPECT_TRUE(form_->dtChallanDt->Editor()->hasFocus());
        QTest::keyClick(form_->dtChallanDt->Editor(), Qt::Key_Return);
        ASSERT_TRUE(form_->cmdGetPartyName->hasFocus());
        QTest::keyClick(form_->cmdGetPartyName, Qt::Key_Return);
        EXPECT_EQ(opened, QStringList { partyKind });
        ChooseParty();
    }
    // With "Read" access (after `first`, if any) Update and Delete of the entry shown are each
    // refused.
    void ExpectUpdateAndDeleteRefusedWithReadAccess(const std::function<void()>& first = nullptr)
    {
        using P = MasterFormProtocol;
        P& p = form_->Protocol();
        State().Company.AccessRight = CompanyRights::Level::Read;
        dialogs->Clear();
        if (first)
            first();
        Click(p.cmd[P::Update]);
        Click(p.cmd[P::Delete]);
        EXPECT_EQ(dialogs->Texts(), QStringList(2, QStringLiteral("Not Allowed With Read Only Access...")));
    }
    // The same, and Save of a new entry, whose party is chosen and first line put in by
    // `fillLine`, is refused too.
    void ExpectWritesRefusedWithReadAccess(
        const std::function<void()>& fillLine, const std::function<void()>& first = nullptr)
    {
        using P = MasterFormProtocol;
        P& p = form_->Protocol();
        ExpectUpdateAndDeleteRefusedWithReadAccess(first);
        dialogs->Clear();
        Click(p.cmd[P::New]);
        ChooseParty();
        fillLine();
        Click(p.cmd[P::Save]);
        EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("Not Allowed With Read Only Access...") });
    }
    // Closing a window just opened, with a challan number typed, asks first about the new entry
    // (the default No keeps it open).
    void ExpectClosingAsksFirst()
    {
        QTest::keyClicks(form_->txtChallanNo, QStringLiteral("X"));
        EXPECT_FALSE(form_->close());
        EXPECT_EQ(dialogs->LastMessage().Text,
            QStringLiteral("This Entry Has Not Been Saved. Want To Continue Without Saving...?"));
        EXPECT_EQ(dialogs->LastMessage().Title, QStringLiteral("Save Current Record"));
        EXPECT_EQ(form_->txtChallanNo->text(), QStringLiteral("X"));
        // Typed away again, the entry is as it was shown.
        QTest::keyClick(form_->txtChallanNo, Qt::Key_Backspace);
    }
    // A drill-down to a serial not stored says so under the window's `title`.
    void ExpectNoSuchSerial(const char* serial, const QString& title)
    {
        dialogs->Clear();
        form_->FindRecordFromOnLine(QString::fromLatin1(serial));
        EXPECT_EQ(dialogs->Texts(), QStringList { QStringLiteral("This SrNo. Does Not Exists...") });
        EXPECT_EQ(dialogs->LastMessage().Title, title);
    }
    // A drill-down with an empty serial closes the window; a typed entry is asked about first.
    void ExpectAnEmptySerialCloses()
    {
        dialogs->Answer(MsgResult::No);
        form_->FindRecordFromOnLine(QString());
        EXPECT_TRUE(form_->isVisible());
        dialogs->Answer(MsgResult::Yes);
        form_->FindRecordFromOnLine(QString());
        EXPECT_FALSE(form_->isVisible());
    }
    // Once `registerWindows` has run, the menu and the shortcut list find the window by its
    // `name`, with its `caption` where given.
    void ExpectOpenedByName(void (*registerWindows)(), const char* name, const QString& caption = {})
    {
        form_.reset();
        registerWindows();
        QWidget* w = Forms::GetByName(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w, &Forms::Get<Form>());
        if (!caption.isEmpty()) {
            EXPECT_EQ(w->windowTitle(), caption);
        }
        Forms::Reset();
    }
    // Writes of that kind ("INSERT", "DELETE") into the table fail from now on as a full disk
    // would, where `when` holds ("WHEN NEW.RowNo = 2", or always).
    void FailWrites(const char* write, const char* table, const char* when = "")
    {
        Db().Execute(
            QStringLiteral("CREATE TEMP TRIGGER tr_fail_%1 BEFORE %2 ON %3 %4 BEGIN SELECT RAISE(ABORT, "
                           "'disk full'); END")
                .arg(QString::fromLatin1(write).toLower(), QString::fromLatin1(write),
                    QString::fromLatin1(table), QString::fromLatin1(when)));
    }
    // With the inserts failing: the drill-down to entry 1 asks before it drops the entry being
    // typed; then Update, and Delete failing in `deleteTable`, each tell the error and leave
    // every row as it was, entry 1 still shown.
    void ExpectUpdateAndDeleteOfEntry1Fail(const char* deleteTable, const QStringList& before)
    {
        using P = MasterFormProtocol;
        P& p = form_->Protocol();
        dialogs->Answer(MsgResult::Yes);
        form_->FindRecordFromOnLine(QStringLiteral("1"));
        EXPECT_EQ(dialogs->LastMessage().Text,
            QStringLiteral("This Entry Has Not Been Saved. Want To Continue Without Saving...?"));
        dialogs->Answer(MsgResult::Yes);
        Click(p.cmd[P::Update]);
        EXPECT_TRUE(dialogs->LastMessage().Text.startsWith(
            QStringLiteral("The Entry Was Not Updated: The Company Database Reported An Error...")))
            << dialogs->LastMessage().Text.toStdString();
        EXPECT_EQ(Tables(), before);

        FailWrites("DELETE", deleteTable);
        dialogs->Answer(MsgResult::Yes);
        Click(p.cmd[P::Delete]);
        EXPECT_TRUE(dialogs->LastMessage().Text.startsWith(
            QStringLiteral("The Entry Was Not Deleted: The Company Database Reported An Error...")))
            << dialogs->LastMessage().Text.toStdString();
        EXPECT_EQ(Tables(), before);
        EXPECT_EQ(form_->txtSrNo->text(), QStringLiteral("1"));
    }
    // With the inserts into `failing` failing where `when` holds, a new entry that `type` fills
    // leaves every row as it was and the key box empty; so do the update and delete of entry 1
    // (stored before).
    void ExpectSaveUpdateAndDeleteFail(
        const char* failing, const char* when, const std::function<void()>& type)
    {
        using P = MasterFormProtocol;
        const QStringList before = Tables();
        FailWrites("INSERT", failing, when);
        type();
        Click(form_->Protocol().cmd[P::Save]);
        EXPECT_TRUE(dialogs->LastMessage().Text.startsWith(
            QStringLiteral("The Entry Was Not Saved: The Company Database Reported An Error...")))
            << dialogs->LastMessage().Text.toStdString();
        EXPECT_EQ(Tables(), before);
        EXPECT_EQ(form_->txtSrNo->text(), QString());
        ExpectUpdateAndDeleteOfEntry1Fail(failing, before);
    }
    // A register of pieces with entry 1 stored: a new entry of two lines whose second line's
    // row fails to be written leaves every row as it was, and so do the update and delete of
    // entry 1.
    void ExpectSaveUpdateAndDeleteFailHalfWay(const char* lines)
    {
        ExpectSaveUpdateAndDeleteFail(lines, "WHEN NEW.RowNo = 2", [this] {
            ChooseParty();
            FillLine(1, "300", "1", "5");
            FillLine(2, "301", "1", "6");
        });
    }
    // Reports and Search both show the window of that name.
    void ExpectReportsAndSearchShow(const char* name)
    {
        using P = MasterFormProtocol;
        P& p = form_->Protocol();
        auto* reports = new QWidget;
        Forms::RegisterFactory(QString::fromLatin1(name), [reports] { return reports; });
        Click(p.cmd[P::Reports]);
        EXPECT_TRUE(reports->isVisible());
        reports->hide();
        Click(p.cmd[P::Search]);
        EXPECT_TRUE(reports->isVisible());
        delete reports;
        Forms::ClearFactories();
    }
    // A new entry of the head below and the lines `fill` puts in is saved, then changed by
    // `change` and updated: every row of the window's tables after the save and after the update.
    std::pair<QStringList, QStringList> SavedThenUpdated(
        const std::function<void()>& fill, const std::function<void()>& change)
    {
        using P = MasterFormProtocol;
        P& p = form_->Protocol();
        form_->txtChallanNo->setText(QStringLiteral("CH-7"));
        form_->dtChallanDt->SetValue(QDate(2026, 6, 12));
        form_->txtRemarks->setText(QStringLiteral(" by hand "));
        ChooseParty();
        fill();
        Click(p.cmd[P::Save]);
        const QStringList saved = Tables();
        change();
        dialogs->Answer(MsgResult::Yes);
        Click(p.cmd[P::Update]);
        return { saved, Tables() };
    }
    int64_t Count(const char* table)
    {
        return Db().Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).ToInt();
    }

    QStringList opened;
    QString itemList;
    std::unique_ptr<Form> form_;
};
