#include "app/CompanyList.h"

#include "TestFixtures.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "platform/Paths.h"

#include <QFileInfo>

namespace {

using CompanyListCreateTest = ProgramFolderTest;

// A shown row whose folder went missing since the list was last refreshed: the new company of
// that folder name is refused in words, and its folder goes again.
TEST_F(CompanyListCreateTest, ATakenFolderNameIsRefusedInWords)
{
    const Database list = CompanyFiles::OpenCompanyList();
    list.Execute(QStringLiteral("INSERT INTO tbl_CompanyMaster (CompanyName, FolderName, FolderExists) "
                                "VALUES ('GHOST CO', 'GHOST', 'YES')"));
    CompanyList::NewCompany company;
    company.Name = QStringLiteral("NEW CO");
    company.Folder = QStringLiteral("ghost");
    company.From = QDate(2026, 4, 1);
    company.To = QDate(2027, 3, 31);
    EXPECT_EQ(CompanyList::Create(list, company, true, QDate(2026, 4, 1)).toStdString(),
        "This Folder Name Already Exists...");
    EXPECT_FALSE(QFileInfo::exists(Paths::CompanyFolder(QStringLiteral("ghost"))));
    EXPECT_EQ(list.Scalar(QStringLiteral("SELECT CompanyName FROM tbl_CompanyMaster")).ToText(),
        QStringLiteral("GHOST CO"));
}

} // namespace
