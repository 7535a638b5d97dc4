#pragma once

#include <QLineEdit>
#include <QString>
#include <QWidget>

// Stand-ins for the windows a bill window opens from elsewhere in the program.
namespace BillStandIns {

// The on-line ledger, as a drill-down opener: its tag and its grid.
class frmOnlineReport : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    frmOnlineReport();
    QString Tag;
    QLineEdit* MSHFlexGrid1 = new QLineEdit(this);
};

// The sale and purchase book window: the report kind it was loaded for, and how often it was.
class frmSalePurchaseBookReport : public QWidget {
public:
    frmSalePurchaseBookReport();
    QString KindAtLoad;
    static inline int Loads = 0;
};

} // namespace BillStandIns
