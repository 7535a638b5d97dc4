#pragma once

#include "yearend/MergeMasters.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

// "Merge Accounts" and its sister windows (by MergeKind): one master record merged into another
// after the guards, the offered backup and the question.
class frmMerge : public QWidget {
    Q_OBJECT
public:
    frmMerge();

    QLineEdit* txtExistingCode;
    QLineEdit* txtExistingName;
    QLineEdit* txtReplaceCode;
    QLineEdit* txtReplaceName;
    QPushButton* cmdExisting;
    QPushButton* cmdReplace;
    QPushButton* cmdMerge;
    QPushButton* cmdExit;

    MergeMasters::Kind Kind() const { return kind_; }
    bool ValidateRecord();
    // Sets MergeSide and shows the lookup of the kind.
    void GetCodeAndName(const QString& side);
    void StartMerge();

private:
    MergeMasters::Kind kind_ = MergeMasters::Kind::Accounts;
    QString validationMessage_;
};
