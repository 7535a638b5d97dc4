#pragma once

#include "jobwork/JobworkRegisterWindow.h"

// The register of the job-work receive documents, by order, particular and type.
class frmJobworkReceiveReports : public JobworkRegisterWindow {
    Q_OBJECT
public:
    frmJobworkReceiveReports();
};
