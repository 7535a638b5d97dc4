#pragma once

#include "lotregister/LotRegisterReportForm.h"

// "Lot Register Report": the lots received from parties with their dispatches, returns,
// balance and shortage, over qry_DygIIFmt1LotRegisterReport and report files 118 to 123.
class frmDygIIFmt1LotRegisterReport : public LotRegisterReportForm {
    Q_OBJECT
public:
    frmDygIIFmt1LotRegisterReport();
};
