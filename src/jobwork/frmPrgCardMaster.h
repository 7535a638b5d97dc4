#pragma once

#include "common/TableMasterForm.h"

class PhotoFrame;
class QGroupBox;
class QLabel;
class QLineEdit;

// The program card master: embroidery program cards with their photo, kept in Images, and the
// card's print.
class frmPrgCardMaster : public TableMasterForm {
    Q_OBJECT
public:
    frmPrgCardMaster();

    QLineEdit* txtSrNo;
    QLineEdit* txtDesignNo;
    QLineEdit* txtPcs;
    QLineEdit* txtStitches;
    QLineEdit* txtCut;
    QLineEdit* txtNiddle;
    QLineEdit* txtBottomPaper;
    QLineEdit* txtBobinEnd;
    QGroupBox* fraHead;
    QLineEdit* txtFabrics;
    QLineEdit* txtHead[10] {}; // txt2 to txt9 at their numbers
    QLineEdit* txtRemarks;
    QLineEdit* txtLocation; // the shown photo's path
    QLineEdit* txtImageNo; // the stored photo's name of the card on show
    PhotoFrame* Photo;

    // The search's choice: the card of that program number, when there is one.
    void FindRecord(const QString& programNo);
    void CardPrint();
    void ShowFullPicture();

    // MasterFormHost
    void ClearForNew() override;
    Value WriteNew(const Database& db) override;
    void WriteUpdate(const Database& db, const Value& key) override;
    void WriteFailed() override;
    void AfterSave() override;
    void AfterUpdate() override;

protected:
    void ExtraRules(QStringList& failed) override;
    void RowShown(const FieldValues& row) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Before a write: the photo stored and the names the row gets.
    void PhotoToRow();

    QString imageNoBefore_;
    QString locationBefore_;
    bool photoToRow_ = false; // the boxes hold the names of a write under way
};
