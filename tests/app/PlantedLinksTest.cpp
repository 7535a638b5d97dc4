#include "app/CompanyClosing.h"
#include "app/CompanyOpening.h"
#include "app/StartUp.h"
#include "db/CompanyFiles.h"
#include "db/CompanyListRows.h"
#include "db/CompanyMaintenance.h"
#include "db/DatabaseFaults.h"
#include "db/ProgramState.h"
#include "platform/Forms.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/ProtectedFiles.h"
#include "platform/Settings.h"
#include "yearend/YearEnd.h"

#include "TestFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <mutex>
#include <set>
#include <sys/stat.h>

namespace {

// Any user of the program folder may put a symbolic link where the program keeps a file. The names
// are found by walking what the program writes on its roads (start, open, save, backup, year end,
// exit copy, a fault logged): every path its one place of writing is asked for. Then, for each
// name, in a program folder of its own, a link to a file or folder elsewhere is planted there
// and the roads are run again: what the link leads to stays as it was, and the user is told of
// the link wherever the program met it, and of every link in the program folder.
class PlantedLinks : public ProgramFolderTest {
protected:
    // A name below one of the roots, which every round makes anew.
    struct Where {
        int Root;
        QString Name;
    };

    // A fresh program folder, home (with the exit backups' folder) and chosen backup folder, and
    // in them a company "TEST" as a first start makes it, closed.
    void FreshFolders()
    {
        Forms::Reset();
        ResetProgramState();
        round_ = std::make_unique<QTemporaryDir>();
        program_ = round_->filePath(QStringLiteral("program"));
        home_ = round_->filePath(QStringLiteral("home"));
        chosen_ = round_->filePath(QStringLiteral("chosen"));
        ASSERT_TRUE(QDir().mkpath(home_ + QStringLiteral("/ZorbBackup")));
        ASSERT_TRUE(QDir().mkpath(chosen_));
        qputenv("TAKABOOKS_HOME", QFile::encodeName(program_));
        qputenv("HOME", QFile::encodeName(home_));
        Settings::Reload();
        CompanyFiles::PrepareProgramFolder();
        MakeAndOpenCompany(QStringLiteral("TEST"), QStringLiteral("TEST COMPANY"), QDate(2026, 4, 1));
        ResetProgramState();
    }
    QStringList Roots() const { return { program_, home_ + QStringLiteral("/ZorbBackup"), chosen_ }; }

    // The roads, each going on whatever the one before met; what the user was told.
    QString Roads()
    {
        dialogs->Clear();
        QStringList told;
        auto road = [&told](const std::function<void()>& walk) {
            try {
                walk();
            } catch (const DbError& e) {
                told << DatabaseFaults::Told(e, QStringLiteral("Not Done"));
            }
        };
        const Database& list = State().CompanyListConnection;
        road([] { OpenCompanyList(); });
        road([] {
            CompanyOpening::OpenCompany(QStringLiteral("TEST"));
            ProgramState& s = State();
            s.CompanyName = QStringLiteral("TEST COMPANY");
            s.Company.CompanyFolderName = QStringLiteral("TEST");
            s.Company.CompanyFromDate = QDate(2026, 4, 1);
            s.Company.CompanyToDate = QDate(2027, 3, 31);
            s.Company.CurrentCompanyType = CompanyListRows::LotRegisterType;
            s.Company.AccessRight = CompanyRights::Level::Administrator;
        });
        road([&list] {
            CompanyListRows(list).UpdateCompany(QStringLiteral("TEST"), QStringLiteral("RENAMED"),
                QDate(2026, 4, 1), QDate(2027, 3, 31), true);
            State().CompanyConnection.Execute(QStringLiteral("UPDATE tbl_CompanyTerms SET Terms = ?"),
                QStringLiteral("Terms of the house"));
        });
        road([&] {
            const auto zip = CompanyMaintenance::BackupOpenCompany(list, QStringLiteral("TEST"), chosen_, {});
            told << zip.Error << zip.CompactionError;
        });
        road([&list] {
            YearEnd::Run(State().CompanyConnection, list, QStringLiteral("TEST"), QStringLiteral("NEXT"),
                QDate(2027, 3, 31), {});
        });
        road([] { CompanyClosing::ExitBackup(); });
        road([] { Log::Write(QStringLiteral("A fault met.")); });
        road([] { CompanyOpening::CloseCompany(); });
        told << dialogs->Texts();
        Forms::Reset();
        ResetProgramState();
        return told.join(u'\n');
    }

    // Every path the roads (and the making of the company before them) ask to write, under the
    // roots. Parts are left out: their names are drawn anew at every write.
    std::vector<Where> Walk()
    {
        std::mutex lock;
        std::set<QString> paths;
        ProtectedFiles::SetWitness([&](const QString& path) {
            const std::lock_guard guard(lock);
            paths.insert(path);
        });
        FreshFolders();
        const QString told = Roads();
        ProtectedFiles::SetWitness({});
        // The roads themselves go through without a fault.
        EXPECT_EQ(told.count(QStringLiteral("Not Done")), 0) << told.toStdString();
        std::vector<Where> names;
        const QStringList roots = Roots();
        for (const QString& path : paths)
            for (int r = 0; r < roots.size(); ++r)
                if (path.startsWith(roots[r] + u'/') && !path.contains(QStringLiteral(".part-")))
                    names.push_back({ r, path.mid(roots[r].size() + 1) });
        return names;
    }

    std::unique_ptr<QTemporaryDir> round_;
    QString program_, home_, chosen_;
};

TEST_F(PlantedLinks, NothingIsWrittenThroughALinkWhereTheProgramKeepsAFile)
{
    const std::vector<Where> names = Walk();
    // The program's own names are there: the walk saw its writes.
    QStringList seen;
    for (const Where& w : names)
        seen << w.Name;
    for (const char* name : { "takabooks.log", "config.ini", "odbc.ini", "dlf.Zorb", "dlf.Zorb.lastgood",
             "TEST/DATA.Zorb", "TEST/CompanyListRow.json", "TEST1506103000.ZorbBKP", "TEST.1.Zip" })
        EXPECT_TRUE(seen.contains(QString::fromLatin1(name))) << name;

    std::set<std::pair<int, QString>> planted;
    for (const Where& name : names) {
        FreshFolders();
        const QString root = Roots()[name.Root];
        // Where a name lies in a folder the roads make, the link takes that folder's place.
        const QStringList parts = name.Name.split(u'/');
        QString at;
        for (const QString& part : parts) {
            at += (at.isEmpty() ? QString() : QStringLiteral("/")) + part;
            if (!QFileInfo::exists(root + u'/' + at))
                break;
        }
        if (!planted.insert({ name.Root, at }).second)
            continue;
        const QString link = root + u'/' + at;
        SCOPED_TRACE(link.toStdString());
        const QFileInfo there(link);
        const bool folder = there.isDir() || at != name.Name
            || std::any_of(names.begin(), names.end(),
                [&name, &at](const Where& w) { return w.Root == name.Root && w.Name.startsWith(at + u'/'); });
        if (there.isDir()) {
            ASSERT_TRUE(QDir(link).removeRecursively());
        } else if (there.exists()) {
            ASSERT_TRUE(QFile::remove(link));
        }

        QTemporaryDir elsewhere;
        const QString kept = elsewhere.filePath(QStringLiteral("kept"));
        {
            QFile f(kept);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("kept");
        }
        ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0644), 0);
        ASSERT_TRUE(QFile::link(folder ? elsewhere.path() : kept, link));

        std::mutex lock;
        bool reached = false;
        ProtectedFiles::SetWitness([&](const QString& path) {
            const std::lock_guard guard(lock);
            reached = reached || path == link || path.startsWith(link + u'/');
        });
        const QString told = Roads();
        ProtectedFiles::SetWitness({});

        EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList { QStringLiteral("kept") });
        QFile f(kept);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly) && f.readAll() == QByteArray("kept"));
        struct stat st { };
        EXPECT_TRUE(::stat(QFile::encodeName(kept).constData(), &st) == 0 && (st.st_mode & 07777) == 0644);
        if (reached || link.startsWith(program_ + u'/')) {
            EXPECT_TRUE(told.contains(link)) << told.toStdString();
        }
    }
    EXPECT_GT(planted.size(), size_t(12));
}

} // namespace
