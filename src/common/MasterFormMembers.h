#pragma once

#include "common/MasterFormProtocol.h"

// The shared members of a window that the master form protocol runs: each is the protocol's
// own. The window makes the protocol into protocol_ before it is asked anything.
class MasterFormMembers {
public:
    MasterFormProtocol& Protocol() { return *protocol_; }

    void AddRecord() { protocol_->AddRecord(); }
    void SaveRecord() { protocol_->SaveRecord(); }
    void UpdateRecord() { protocol_->UpdateRecord(); }
    void DeleteRecord() { protocol_->DeleteRecord(); }
    bool ValidateRecord() { return protocol_->ValidateRecord(); }
    bool VerifyTable() { return protocol_->VerifyTable(); }
    void LoadRecord() { protocol_->LoadRecord(); }
    void NavigateRecordSet() { protocol_->NavigateRecordSet(); }
    QString ConfirmNotSaved() { return protocol_->ConfirmNotSaved(); }

protected:
    // The key of the row shown: the protocol's, else the one in the key box (a row just saved).
    Value ShownKey(const QString& keyBox) const
    {
        return protocol_->CurrentKey().IsNull() ? Value(keyBox.trimmed()) : protocol_->CurrentKey();
    }

    MasterFormProtocol* protocol_ = nullptr;
};
