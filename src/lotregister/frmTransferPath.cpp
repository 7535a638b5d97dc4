/*
 * Lets the user find a company folder and hands its company to the dispatch entry for billing. The
 * starting folder, a change of drive and an activated directory all go through SetPath, which
 * keeps path_, the directory list and the text box in step. Typing in the box does not move the
 * list. ConfirmPath looks up what the box holds and closes the dialog only when the company list
 * has a match.
 */
#include "lotregister/frmTransferPath.h"

#include "common/FormHelpers.h"
#include "db/CompanyFiles.h"
#include "db/ProgramState.h"
#include "lotregister/DispatchBilling.h"
#include "lotregister/frmDygIIFmt1InvoiceEntry.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Paths.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

const QString frmTransferPath::Caption = QStringLiteral("Make Bill To Another Company (Path)");

frmTransferPath::frmTransferPath(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTransferPath"));
    setWindowTitle(Caption);
    setModal(true);

    auto* frame = new QGroupBox(QStringLiteral("Select Company Path"), this);
    Drive1 = new QComboBox(frame);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Dir1 = new QListWidget(frame);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    txtTransferPath = new QLineEdit(frame);
    txtTransferPath->setObjectName(QStringLiteral("txtTransferPath"));
    cmdConfirmPath = new QPushButton(QStringLiteral("&Confirm"), this);
    cmdConfirmPath->setObjectName(QStringLiteral("cmdConfirmPath"));
    cmdConfirmPath->setAutoDefault(true);

    auto* driveLabel = new QLabel(QStringLiteral("Drive :"), frame);
    driveLabel->setBuddy(Drive1);
    auto* pathLabel = new QLabel(QStringLiteral("Path :"), frame);
    pathLabel->setBuddy(txtTransferPath);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(driveLabel, 0, 0, Qt::AlignRight);
    grid->addWidget(Drive1, 0, 1);
    grid->addWidget(Dir1, 1, 0, 1, 2);
    grid->addWidget(pathLabel, 2, 0, Qt::AlignRight);
    grid->addWidget(txtTransferPath, 2, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdConfirmPath);
    auto* page = new QVBoxLayout(this);
    page->addWidget(frame, 1);
    page->addLayout(buttons);
    resize(480, 380);

    // The volumes mounted here stand for the drives; the list starts in the program folder.
    const QString start = Paths::ProgramFolder();
    // The root of the volume holding the program folder, used to preselect its drive. With a
    // volume mounted at /home and the program in /home/app, /home is preselected and not /.
    const QString startRoot = QStorageInfo(start).rootPath();
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid())
            continue;
        Drive1->addItem(v.rootPath(), v.rootPath());
        if (v.rootPath() == startRoot)
            Drive1->setCurrentIndex(Drive1->count() - 1);
    }
    // Falls back to the root when the program folder cannot be read. If that fails too, path_
    // stays empty and the list blank.
    if (!SetPath(start))
        SetPath(QDir::rootPath());

    // The activated signal comes from the user's choice only, so the setCurrentIndex calls in this
    // class do not run DriveChanged again.
    Connect(Drive1, &QComboBox::activated, this, [this](int index) { DriveChanged(index); });
    Connect(Dir1, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The name is copied out first because SetPath clears the list, which deletes the item.
        const QString name = item->data(Qt::UserRole).toString();
        // For ".." in /data/books this gives /data/books/.., which SetPath reduces to /data. A
        // folder that cannot be read leaves the list where it is, without a message.
        SetPath(QDir(path_).absoluteFilePath(name));
    });
    Connect(cmdConfirmPath, &QPushButton::clicked, this, [this] { ConfirmPath(); });
    Dir1->setFocus();
}

bool frmTransferPath::SetPath(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isDir() || !info.isReadable())
        return false;
    // Set before FillDirectories, which reads it. Nothing is changed until the folder has passed
    // the test above.
    path_ = QDir::cleanPath(info.absoluteFilePath());
    FillDirectories();
    txtTransferPath->setText(QDir::toNativeSeparators(path_));
    return true;
}

void frmTransferPath::FillDirectories()
{
    Dir1->clear();
    QDir dir(path_);
    // A root has no parent, so it gets no ".." row.
    if (!dir.isRoot()) {
        auto* up = new QListWidgetItem(QStringLiteral(".."), Dir1);
        up->setData(Qt::UserRole, QStringLiteral(".."));
    }
    // The dot entries are filtered out because ".." was added by hand above, which keeps it first
    // whatever the sort order.
    for (const QString& name :
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QListWidgetItem(name, Dir1);
        item->setData(Qt::UserRole, name);
    }
    if (Dir1->count() > 0)
        Dir1->setCurrentRow(0);
}

void frmTransferPath::DriveChanged(int index)
{
    const QString root = Drive1->itemData(index).toString();
    if (SetPath(root))
        return;
    MsgBox(QStringLiteral("The drive %1 cannot be read.").arg(QDir::toNativeSeparators(root)));
    // The drive shown follows the list, which stays where it was.
    for (int i = 0; i < Drive1->count(); ++i)
        if (Drive1->itemData(i).toString() == QStorageInfo(path_).rootPath())
            Drive1->setCurrentIndex(i);
}

void frmTransferPath::ConfirmPath()
{
    GuardUi(Caption, [this] {
        const Database list = CompanyListOrOpen();
        const auto company = DispatchBilling::BillingCompanyOfPath(list, txtTransferPath->text().trimmed());
        if (!company) {
            // The dialog stays open after this message, so another folder can be tried.
            MsgBox(DispatchBilling::NoDataFile, MsgButtons::Ok, MsgIcon::Critical,
                DispatchBilling::TransferTitle);
            return;
        }
        // The entry is filled before accept(), so a caller waiting on the dialog finds the company
        // set. Anything thrown earlier skips both.
        Forms::Get<frmDygIIFmt1InvoiceEntry>().SetBillingCompany(company->FolderName, company->CompanyName);
        accept();
    });
}
