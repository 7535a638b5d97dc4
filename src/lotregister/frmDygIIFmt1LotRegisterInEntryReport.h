#pragma once

#include "lotregister/LotEntryReports.h"
#include "lotregister/LotReportWindow.h"

#include <QWidget>

class DataCombo;
class QGroupBox;
class QLineEdit;
class QListView;
class QRadioButton;
class QStringListModel;

// The lot register in lines as they were typed, one line per lot (report file 122): the lots
// chosen from a list narrowed by their beginning (or all but them), one party or all, a period
// of challan dates and one of four orders. "&Editing Entry" lists the same choices in the
// on-line grid, from which a challan opens in the lot register in entry.
class frmDygIIFmt1LotRegisterInEntryReport : public LotReportWindow {
    Q_OBJECT
public:
    frmDygIIFmt1LotRegisterInEntryReport();

    QGroupBox* FrameLots;
    QLineEdit* txt1;
    QListView* List1; // several lots may be chosen
    QStringListModel* List1Items;
    QGroupBox* FrameReportOn;
    QRadioButton *optSelected, *optNotSelected;
    QGroupBox* FrameSort;
    QRadioButton *optPartyWise, *optDateWise, *optLotNoWise, *optItemWise;
    QGroupBox* FrameParty;
    DataCombo* dbcParty;

    // "YES" while at least one lot of the list as it stands is chosen.
    QString LotsChosen;

    // Refills the lot list for the filter text and forgets the chosen lots.
    void FillList();
    QStringList ListedLots() const;
    // The chosen lots into the shared selection results.
    void ReturnSelectedItems();
    // The lot clause of the chosen lots.
    QString GetSelectiveData() const;

    LotEntryReports::InSort Sort() const;
    QString Party() const;
    // The selection formula of the current choices.
    QString SelectionFormula() const;

    void Report() override;
    OnLineQuery Lines() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetSelectionMode();
};
