#pragma once

#include "masters/CodeNameMasterForm.h"

// "Narration Master": standard texts that the entry windows copy into their narration,
// description, number, transporter and remarks fields. The same text may be stored twice.
class frmNarrationMaster : public CodeNameMasterForm {
    Q_OBJECT
public:
    frmNarrationMaster();
    // The tree button stays disabled: there is no tree of narrations.
    void FindTreeRecord() { }
};
