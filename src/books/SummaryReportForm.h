#pragma once

#include "books/SummarySelection.h"
#include "common/ReportRunner.h"

#include <QWidget>

class DataCombo;
class DatePicker;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// What the four sale and purchase summary windows share: the period, the book box (bill-wise
// summaries) or the items' choice (item-wise ones), all or chosen parties, the orders, and one
// report run over the summary's saved query. A choice of names counts for one run, and only when
// it was made from this window since its last run, each list on its own.
class SummaryReportForm : public QWidget {
    Q_OBJECT
public:
    QLabel* lblTitle;
    QGroupBox* FrameDate;
    DatePicker *dtFrom, *dtTo;
    QGroupBox* FrameBook = nullptr;
    DataCombo* dbcBook = nullptr;
    QGroupBox* FrameParties;
    QRadioButton* optAllParty;
    QPushButton* cmdSelectiveParty;
    QGroupBox* FrameItems = nullptr;
    QRadioButton* optAllItem = nullptr;
    QPushButton* cmdSelectiveItem = nullptr;
    QGroupBox* FrameSorting;
    QRadioButton *optInvoiceDateWise, *optInvoiceNoWise, *optPartyWise, *optItemWise = nullptr;
    QGroupBox* FrameOnline = nullptr;
    QPushButton* cmdOnline = nullptr;
    QPushButton *cmdReport, *cmdExit;

    ReportRunner Runner;
    // "YES" once a selection dialog was opened from this window; emptied by every run.
    QString SelectionDialogUsed;

    const SummarySelection::Kind& Kind() const { return *kind_; }
    SummarySelection::Order CurrentOrder() const;
    void FillBookList();
    // The dialog of the parties or the items, as the buttons open it.
    void ChooseParties();
    void ChooseItems();
    bool ValidateReport();
    void Report();

protected:
    // `mainHeader`: the purchase summaries' formula 2 ("" for none).
    SummaryReportForm(SummarySelection::Book book, const QString& caption, const QString& title,
        const QString& mainHeader, const QString& sortingCaption);

private:
    void BuildLayout(const QString& sortingCaption);
    SummarySelection::ListChoice Parties(const ChosenNames& chosen) const;
    SummarySelection::ListChoice Items(const ChosenNames& chosen) const;

    const SummarySelection::Kind* kind_;
    QString mainHeader_;
    bool partiesChosen_ = false;
    bool itemsChosen_ = false;
};
