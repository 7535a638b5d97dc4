#pragma once

#include <QString>
#include <QTableView>
#include <QWidget>

// Stand-ins for the windows a voucher window opens from elsewhere in the program.
namespace VoucherStandIns {

// The on-line ledger, as a drill-down opener: its tag and the grid that takes the focus back.
class frmOnlineReport : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    frmOnlineReport();
    QString Tag;
    QTableView* MSHFlexGrid1 = new QTableView(this);
};

class frmSearchPanel : public QWidget {
    Q_OBJECT
public:
    frmSearchPanel();
};

} // namespace VoucherStandIns
