/*
 * Builds the stock ledger window by giving the base form its captions and adding four pairs of
 * option buttons to the base's Options layout. The details pair decides which report file is
 * named. The details, sorting and new-page pairs together decide whether the From date can be
 * edited, checked again after each click on one of them.
 */
#include "stores/frmItemLedgerReports.h"

#include "common/GuardedSlots.h"
#include "common/WindowParts.h"
#include "platform/DatePicker.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A frame of its own holding a pair of options.
QGroupBox* Pair(QWidget* parent, const QString& title, const char* name, QRadioButton*& first,
    const QString& one, const char* oneName, QRadioButton*& second, const QString& two, const char* twoName)
{
    // Radio buttons exclude each other among the children of one parent, so each pair needs its
    // own frame; with a shared parent, choosing in one pair would clear the others.
    auto* frame = Named(new QGroupBox(title, parent), name);
    first = Named(new QRadioButton(one, frame), oneName);
    second = Named(new QRadioButton(two, frame), twoName);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(first);
    row->addWidget(second);
    row->addStretch();
    return frame;
}

} // namespace

frmItemLedgerReports::frmItemLedgerReports()
    : ItemLedgerReportForm({ "frmItemLedgerReports", QStringLiteral("Items Stock Report"),
        QStringLiteral("-:Select Date:-"), QStringLiteral("-:Item Selective:-"),
        QStringLiteral("&All Item Wise"), QStringLiteral("Item Stock Reports"), true })
{
    auto* rows = new QGridLayout;
    rows->addWidget(
        Pair(this, QStringLiteral("-:Report De&tails:-"), "FrameDetails", optDetailYes, QStringLiteral("Yes"),
            "optDetailYes", optDetailNo, QStringLiteral("No"), "optDetailNo"),
        0, 0);
    rows->addWidget(Pair(this, QStringLiteral("-:Select Sorting:-"), "FrameSorting", optItemWise,
                        QStringLiteral("&Item Wise"), "optItemWise", optDateWise,
                        QStringLiteral("&Date Wise"), "optDateWise"),
        0, 1);
    rows->addWidget(
        Pair(this, QStringLiteral("-:Item Wise &New Page:-"), "FrameNewPage", optNewPageYes,
            QStringLiteral("Yes"), "optNewPageYes", optNewPageNo, QStringLiteral("No"), "optNewPageNo"),
        1, 0);
    rows->addWidget(
        Pair(this, QStringLiteral("-:&Group Wise:-"), "FrameGroup", optGroupYes, QStringLiteral("Yes (All)"),
            "optGroupYes", optGroupNo, QStringLiteral("No"), "optGroupNo"),
        1, 1);
    Options->addLayout(rows);
    // The buttons under these choices come after them.
    SetTabChain({ optDetailYes, optDetailNo, optItemWise, optDateWise, optNewPageYes, optNewPageNo,
        optGroupYes, optGroupNo, cmdReport, cmdOnline, cmdExit });

    // Opening: no groups, item-wise, with details, no new pages.
    optGroupNo->setChecked(true);
    optItemWise->setChecked(true);
    optDetailYes->setChecked(true);
    optNewPageNo->setChecked(true);
    // clicked comes from the user and not from setChecked, so the opening choices above do not run
    // this. The group pair is left out because the rule does not read it.
    for (QRadioButton* o :
        { optItemWise, optDateWise, optDetailYes, optDetailNo, optNewPageYes, optNewPageNo })
        Connect(o, &QRadioButton::clicked, this, [this] { EnableDisableFromDate(); });
}

void frmItemLedgerReports::EnableDisableFromDate()
{
    // Date Wise, No details and No new pages must all hold to disable the date; changing one of
    // them enables it again.
    dtFrom->setEnabled(!(optDateWise->isChecked() && optDetailNo->isChecked() && optNewPageNo->isChecked()));
}

QString frmItemLedgerReports::ReportFile() const
{
    // The other three pairs have no say in the file.
    return optDetailYes->isChecked() ? QStringLiteral("68.rpt") : QStringLiteral("71.rpt");
}
