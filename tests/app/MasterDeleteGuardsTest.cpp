#include "AppTestSupport.h"

#include "ShowActive.h"

#include "app/RegisterWindows.h"
#include "common/FormHelpers.h"
#include "common/TableMasterForm.h"
#include "db/References.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <map>

namespace {

using P = MasterFormProtocol;

// Each master window the program registers, and each column declared to hold its master's code:
// a row naming a record refuses the record's delete through the window's own Delete, the
// refusal naming the kind of document that holds it, and nothing is written.
class MasterDeleteGuardsTest : public AppTest {
protected:
    // Every table's rows but the in-use flags: what a refused delete leaves as it was.
    QByteArray Digest() const
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        QStringList names;
        {
            Statement st
                = Db().Query(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' "
                                            "AND name <> 'tbl_TempTablesInUse' ORDER BY name"));
            while (st.Step())
                names << st.Column(0).ToText();
        }
        for (const QString& name : names) {
            Statement rows = Db().Query(QStringLiteral("SELECT * FROM main.\"%1\" ORDER BY rowid").arg(name));
            while (rows.Step())
                for (int i = 0; i < rows.ColumnCount(); ++i)
                    hash.addData((rows.Column(i).ToText() + u'|').toUtf8());
        }
        return hash.result();
    }
    // A row of `table` with `values`, every other NOT NULL column without a default given one of
    // its own; answers its rowid.
    int64_t Insert(const QString& table, const FieldValues& values)
    {
        QStringList names, marks;
        std::vector<Value> bound;
        for (auto it = values.begin(); it != values.end(); ++it) {
            names << QuotedIdentifier(it.key());
            marks << QStringLiteral("?");
            bound.push_back(it.value());
        }
        Statement info = Db().Query(
            QStringLiteral("SELECT name, \"notnull\", dflt_value, type FROM pragma_table_info(?)"), table);
        while (info.Step()) {
            const QString name = info.Column(0).ToText();
            if (values.contains(name) || info.Column(1).ToInt() == 0 || !info.Column(2).IsNull())
                continue;
            names << QuotedIdentifier(name);
            marks << QStringLiteral("?");
            ++filler_;
            bound.push_back(info.Column(3).ToText().contains(QStringLiteral("TEXT"), Qt::CaseInsensitive)
                    ? Value(QStringLiteral("X%1").arg(filler_))
                    : Value(filler_));
        }
        info = Statement();
        Statement st = Db().Prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                        .arg(QuotedIdentifier(table), names.join(u','), marks.join(u',')));
        for (size_t i = 0; i < bound.size(); ++i)
            st.Bind(int(i) + 1, bound[i]);
        st.Exec();
        return Db().Scalar(QStringLiteral("SELECT last_insert_rowid()")).ToInt();
    }
    // The registered windows that keep a master table, by the master their table is declared as.
    std::map<References::Master, QString> MasterWindows()
    {
        std::map<References::Master, QString> windows;
        const ModalsCancelled cancelled;
        for (const QString& name : Forms::FactoryNames()) {
            QPointer<QWidget> form;
            GuardUi(name, [&] { form = Forms::GetByName(name); });
            if (const auto* master = qobject_cast<TableMasterForm*>(form.data())) {
                const QString table = master->Definition().Table;
                const auto kind = References::MasterOfTable(table);
                // A window that keeps rows other documents name by code has its table declared.
                EXPECT_TRUE(kind || master->Definition().Guards.empty()) << name.toStdString();
                if (kind)
                    windows[*kind] = name;
            }
            Forms::UnloadAllForms();
            QApplication::processEvents();
        }
        return windows;
    }
    int64_t filler_ = 900000;
};

TEST_F(MasterDeleteGuardsTest, EveryDeclaredColumnRefusesTheDeleteThroughTheWindow)
{
    RegisterWindows();
    const std::map<References::Master, QString> windows = MasterWindows();
    // The account, item, group and code-and-name masters at least; the test finds the rest.
    EXPECT_GE(windows.size(), 12U);
    int cases = 0;
    for (const auto& [kind, window] : windows) {
        const References::MasterDef& m = References::Of(kind);
        SCOPED_TRACE(window.toStdString());
        // One record of the master, above every reserved code.
        const bool text = m.Kind == References::Master::Group || m.Kind == References::Master::MainGroup;
        const Value code = text ? Value(QStringLiteral("GX")) : Value(int64_t(150));
        QPointer<QWidget> form;
        GuardUi(window, [&] {
            form = Forms::GetByName(window);
            ShowChild(form);
        });
        auto* f = qobject_cast<TableMasterForm*>(form.data());
        ASSERT_TRUE(f);
        // The window finds it by its own key, which a program card keeps beside its number.
        FieldValues record { { m.CodeColumn, code }, { f->Definition().KeyColumn, code } };
        if (!record.contains(f->Definition().NameColumn))
            record.insert(f->Definition().NameColumn, QStringLiteral("HELD RECORD"));
        Insert(m.Table, record);
        f->Protocol().ReOpenRecSet();
        ASSERT_TRUE(ShowActive(FrameOf(f)));
        // The window's guards are the declaration's.
        EXPECT_EQ(f->Definition().Guards.size(), References::DeleteGuards(kind).size());
        for (const References::Column& c : m.HeldBy) {
            if (!c.Guards())
                continue;
            SCOPED_TRACE(QString(c.Table + u'.' + c.Name).toStdString());
            ++cases;
            // A placeholder passes over the condition: the row that counts is another document's.
            const int64_t row = Insert(c.Table, { { c.Name, code } });
            f->FindRecord(code.ToText());
            ASSERT_EQ(f->Protocol().CurrentKey().ToText(), code.ToText());
            const QByteArray before = Digest();
            dialogs->Clear();
            dialogs->AgreeToEverything(true);
            QTest::mouseClick(f->Protocol().cmd[P::Delete], Qt::LeftButton);
            QApplication::processEvents();
            const QStringList texts = dialogs->Texts();
            ASSERT_FALSE(texts.isEmpty());
            EXPECT_TRUE(texts.last().startsWith(QStringLiteral("Deletion Denied...")))
                << texts.last().toStdString();
            EXPECT_EQ(dialogs->LastMessage().Icon, MsgIcon::Critical);
            // The box names the kind of document that holds the record, on a line of its own.
            EXPECT_TRUE(texts.last().split(QStringLiteral("\r\n")).contains(c.Message()))
                << texts.last().toStdString();
            EXPECT_EQ(Digest(), before);
            Db().Execute(
                QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(QuotedIdentifier(c.Table)), row);
        }
        // Held by nothing, the record goes.
        f->FindRecord(code.ToText());
        dialogs->Clear();
        dialogs->AgreeToEverything(true);
        QTest::mouseClick(f->Protocol().cmd[P::Delete], Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(Db().Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?")
                                  .arg(QuotedIdentifier(m.Table), QuotedIdentifier(m.CodeColumn)),
                          code)
                      .ToInt(),
            0)
            << dialogs->Texts().join(u'|').toStdString();
        Forms::UnloadAllForms();
        QApplication::processEvents();
    }
    EXPECT_GT(cases, 100);
}

} // namespace
