#pragma once

#include <QDialog>

class QComboBox;
class QListWidget;
class QLineEdit;
class QPushButton;

// "Make Bill To Another Company (Path)": picks a company folder by volume and directory for the
// lot dispatch entry's billing company. Modal: the caller waits until it closes. Only a company
// folder of the company list is accepted; its row fills both billing boxes of the entry.
class frmTransferPath : public QDialog {
    Q_OBJECT
public:
    explicit frmTransferPath(QWidget* parent = nullptr);

    static const QString Caption;

    QComboBox* Drive1; // the mounted volumes
    QListWidget* Dir1; // ".." and the folders of the current one
    QLineEdit* txtTransferPath;
    QPushButton* cmdConfirmPath;

    // The directory list's current folder.
    const QString& CurrentPath() const { return path_; }
    // The directory list moved to a folder; false (and the list as it was) when it cannot be read.
    bool SetPath(const QString& path);
    // A change of drive: the directory list goes to its root, or the reason is shown.
    void DriveChanged(int index);
    // "&Confirm".
    void ConfirmPath();

private:
    void FillDirectories();
    QString path_;
};
