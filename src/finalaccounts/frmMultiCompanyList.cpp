/*
 * Offers the candidate companies as a checkable list and writes the ticked ones back as the open
 * company's list. The constructor calls FillList, which keeps each folder name in its row's user
 * data, and SaveRecord reads the folders back from there. Save unloads the window only when
 * SaveRecord reports success, so a refused save leaves the ticks on screen.
 */
#include "finalaccounts/frmMultiCompanyList.h"

#include "common/FormHelpers.h"
#include "common/WindowParts.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "finalaccounts/MultiTrialBalance.h"
#include "platform/Forms.h"
#include "platform/Twips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString MultiCompanyListTitle = QStringLiteral("Multi-Company List");
}

frmMultiCompanyList::frmMultiCompanyList()
{
    setObjectName(QStringLiteral("frmMultiCompanyList"));
    setWindowTitle(MultiCompanyListTitle);
    lstCompanies = Named(new QListWidget(this), "lstCompanies");
    lstCompanies->setMinimumSize(Twips(6000), Twips(3000));
    cmdSave = EnterButton(this, QStringLiteral("&Save"), "cmdSave");
    cmdExit = EnterButton(this, QStringLiteral("E&xit"), "cmdExit");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitleLabel(this, MultiCompanyListTitle));
    layout->addWidget(lstCompanies, 1);
    layout->addLayout(buttons);
    setTabOrder(lstCompanies, cmdSave);
    setTabOrder(cmdSave, cmdExit);

    GuardUi(MultiCompanyListTitle, [this] { FillList(); });
    Connect(cmdSave, &QPushButton::clicked, this, [this] {
        if (SaveRecord())
            Forms::Unload(this);
    });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
}

void frmMultiCompanyList::FillList()
{
    const ProgramState& s = State();
    // The program's company list connection is used while it is open; otherwise one is opened for
    // this read alone.
    const Database list
        = s.CompanyListConnection.IsOpen() ? s.CompanyListConnection : CompanyFiles::OpenCompanyList();
    // Emptied first, so that filling again does not double the rows.
    lstCompanies->clear();
    for (const MultiTrialBalance::Candidate& c :
        MultiTrialBalance::Candidates(s.CompanyConnection, list, s.Company.CompanyFolderName)) {
        auto* item
            = new QListWidgetItem(c.FolderName + QStringLiteral("  -  ") + c.CompanyName, lstCompanies);
        // The shown text joins folder and company name, so the bare folder is kept beside it for
        // SaveRecord.
        item->setData(Qt::UserRole, c.FolderName);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(c.Listed ? Qt::Checked : Qt::Unchecked);
    }
    if (lstCompanies->count() > 0)
        lstCompanies->setCurrentRow(0);
}

bool frmMultiCompanyList::SaveRecord()
{
    if (!CheckWriteAccess(MultiCompanyListTitle))
        return false;
    // With no row ticked the list goes out empty, and the multi-company trial balance window then
    // closes itself as having no list.
    QStringList folders;
    for (int i = 0; i < lstCompanies->count(); ++i)
        if (lstCompanies->item(i)->checkState() == Qt::Checked)
            folders << lstCompanies->item(i)->data(Qt::UserRole).toString();
    bool saved = false;
    GuardUi(MultiCompanyListTitle, [&] {
        MultiTrialBalance::SaveList(State().CompanyConnection, folders);
        // Reached only once SaveList has come back, so a save cut short leaves the result false.
        saved = true;
    });
    return saved;
}
