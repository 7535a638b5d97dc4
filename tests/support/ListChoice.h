#pragma once

#include "common/frmHelp.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"

#include <QApplication>
#include <QLineEdit>
#include <QString>

// A row of a lookup kind's list chosen through the lookup dialog as Enter on it chooses it: the
// row whose first column is `name`, else the `nth` row; through the list as it opens, or
// (`typed`) with the first letter of that row typed into the dialog's filter box first. The
// dialog is closed afterwards; false when its list holds no such row.
inline bool ChooseFromList(const QString& kind, bool typed, const QString& name = {}, int nth = 1)
{
    frmHelp::Open(kind);
    QApplication::processEvents();
    if (!Forms::IsLoaded<frmHelp>())
        return false;
    frmHelp& h = Forms::Get<frmHelp>();
    auto rowOf = [&](const QString& first) {
        int n = 0;
        for (int r = 1; r < h.MSHFlexGrid1->Rows(); ++r)
            if (first.isEmpty() ? ++n == nth : h.MSHFlexGrid1->TextMatrix(r, 0) == first)
                return h.MSHFlexGrid1->TextMatrix(r, 0).isEmpty() ? 0 : r;
        return 0;
    };
    int row = rowOf(name);
    if (row > 0 && typed) {
        const QString first = h.MSHFlexGrid1->TextMatrix(row, 0);
        h.txt1->setText(first.left(1));
        QApplication::processEvents();
        row = rowOf(first);
    }
    if (row > 0) {
        h.MSHFlexGrid1->SetCurrentCell(row, 0);
        h.GetNameFromGrid();
    }
    QApplication::processEvents();
    if (Forms::IsLoaded<frmHelp>())
        Forms::Unload<frmHelp>();
    QApplication::processEvents();
    return row > 0;
}
