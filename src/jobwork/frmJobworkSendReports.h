#pragma once

#include "jobwork/JobworkRegisterWindow.h"

// The register of the job-work send documents, by order, particular and type.
class frmJobworkSendReports : public JobworkRegisterWindow {
    Q_OBJECT
public:
    frmJobworkSendReports();
};
