#pragma once

#include "bills/MultiBillList.h"

#include <QWidget>
#include <cstdint>
#include <vector>

class DatePicker;
class QGroupBox;
class QListWidget;
class QPushButton;

// Lists the sale bills of a period, each once, so that several can be chosen and previewed
// together (through frmInvocieMulti).
class frmMultiBillPrinting : public QWidget {
    Q_OBJECT
public:
    frmMultiBillPrinting();

    static const QString Caption;

    QGroupBox* Frame1;
    DatePicker* dtFrom;
    DatePicker* dtTo;
    QGroupBox* Frame2;
    QListWidget* List1;
    QPushButton* cmdReport;
    QPushButton* cmdExit;

    // Refills the list from the two dates; the selection goes.
    void FillList();
    // The chosen bill numbers into SelectedItems (from element 1) and SelectedItemCount; answers
    // the chosen bills' serials in list order.
    std::vector<int64_t> GetSelectiveData();
    // "&Print": the chosen bills previewed together; nothing chosen is told and prints nothing. A
    // chosen bill no longer as listed (deleted at another workstation, its serial drawn again by
    // another bill) prints none: the record is said to be changed by another user and the bills
    // are listed again, those chosen that still stand chosen still.
    void Print();

private:
    // The bills as listed, in the list's order.
    std::vector<MultiBillList::Bill> listed_;
};
