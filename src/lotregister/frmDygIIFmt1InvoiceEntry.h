#pragma once

#include "common/EntryFormMembers.h"
#include "common/GridEntryEditor.h"
#include "common/Lookup.h"
#include "lotregister/Dispatch.h"
#include "lotregister/FinishEntryForm.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The lot register out: dispatches of processed lots back to their parties, one challan of one
// firm each, with its lines (one per lot round) and taka rows.
class frmDygIIFmt1InvoiceEntry : public FinishEntryForm, public DocumentFormMembers<Dispatch> {
    Q_OBJECT
public:
    frmDygIIFmt1InvoiceEntry();

    // The head, footer and grids are FinishEntryForm's.
    QCheckBox* chkPrintBig;
    QLineEdit* txtBillDetail;
    QPushButton* cmdClearBillDetails;
    // Shown under the bill details when the bill they tell of was deleted in another company.
    QLabel* lblBillGone;

    // "Make Bill To Another Company".
    QGroupBox* fraMakeBill;
    QLineEdit* txtCompanyName;
    QLineEdit* txtTransferToAnotherCmpPath;
    QPushButton* cmdSelectTransferPath;
    QPushButton* cmdSelectTransferFolder; // the folder picker
    QPushButton* cmdClearTransferPath;
    QPushButton* cmdTransferUtilityToAnotherCmp;
    QPushButton* cmdPrintBill;

    QPushButton* cmdInvoice; // "Pr&int"
    QPushButton* cmdMakeBill;

    // The next challan number of the firm just chosen (the box holds its prefix).
    void AutoChallanNo();
    // "Pr&int": the challan of the shown dispatch on its firm's letterhead.
    void PrintChallan();

    // "&Make Bill": the shown dispatch as a new credit bill of the sale bill window, completed and
    // saved there; the dispatch records the bill when that bill is saved.
    void MakeBill();
    // "Make Bill" of the frame: the bill written straight into the billing company.
    void MakeBillInOtherCompany();
    // "Print Bill": the bill of the dispatch's challan in the billing company.
    void PrintBillInOtherCompany();
    // The billing company chosen from the company list: its folder (the only source of the path
    // the bill is written to) and its name, shown in the frame.
    void SetBillingCompany(const QString& folderName, const QString& companyName);
    const QString& BillingFolder() const { return billingFolder_; }
    void BillingCompanyChosen(const Lookup::Choice& choice);

    // The lookup dialog's answer of the firm list.
    void FirmChosen(const Lookup::Choice& choice);

    // The fields and both grids as a dispatch.
    Dispatch Document() const override;
    // The same with the stamp of the stored rows it was shown from: what a bill is made of.
    Dispatch Shown() const;

    // MasterFormHost
    void ClearForNew() override;
    void ClearGone() override;
    void ShowRecord(const Value& key) override;
    void AfterSave() override;
    void ButtonsChanged(bool addState) override;
    QWidget* FirstField() override;
    void ShowReports() override;

private:
    void KeyBoxSet() override;
    // The bill details, and beside them `gone` when their bill was deleted in another company.
    void ShowBillDetails(const QString& text, const QString& gone = {});
    bool HasUnsavedInput() const override;

    QString billingFolder_;
};
